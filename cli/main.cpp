// fieldsmith-cli: the design tool's link, project files and geometry without a window.
#include "cli_app.h"
#include "version.h"

#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // A file-size limit then fails the write with EFBIG, which is reported like a full disk,
    // instead of killing the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The report's fonts need the GUI library, never a display; everything else runs on the core.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("fieldsmith-cli"));
    QCoreApplication::setApplicationVersion(QLatin1String(fieldsmith::ProgramVersion));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return fieldsmith::runCli(arguments, out, err, isatty(STDERR_FILENO) == 1);
}
