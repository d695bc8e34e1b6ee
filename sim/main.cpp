/*
 * Runs the emulator as a console program: parse the options, prepare signal handling, start the
 * emulator, serve from the event loop, then save the state. SIGINT and SIGTERM reach the loop as a
 * byte through a socket pair, so shutdown runs as ordinary code. The exit status is 2 for a bad
 * command line, 1 for a failure while running and 0 otherwise.
 */
#include "emulator_options.h"
#include "sensor_emulator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace fieldsmith::sim;

namespace {
// The handler writes to end 1 and the event loop reads from end 0. It is global because a signal
// handler gets no context argument.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Nothing but a write is safe here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// The flush matters when stdout is a pipe: the endpoint lines would otherwise sit in the buffer
// while the program goes on serving.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit then fails the state's write with its reason instead of ending us unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const ParsedOptions parsed = parseEmulatorOptions(arguments);
    if (!parsed.error.isEmpty()) {
        print(stderr, QStringLiteral("fieldsmith-emulator: %1\n\n%2").arg(parsed.error, emulatorUsage()));
        return 2;
    }
    if (parsed.help) {
        print(stdout, emulatorUsage());
        return 0;
    }
    // Better refused now than found out at exit, when the memory could no longer be saved.
    const QString &state = parsed.options.stateFile;
    // Only the folder has to exist, not the file itself. A bare name such as mem.bin resolves to
    // the current directory.
    if (!state.isEmpty() && !QFileInfo(QFileInfo(state).absolutePath()).isDir()) {
        print(stderr, QStringLiteral("fieldsmith-emulator: the folder of --state %1 does not exist\n\n%2")
                          .arg(state, emulatorUsage()));
        return 2;
    }

    // The pair must exist before the handlers are installed, because the handler writes to it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        print(stderr, QStringLiteral("fieldsmith-emulator: cannot set up signal handling\n"));
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    // A signal that arrives during startup is not lost: its byte waits in the socket until the
    // event loop runs.
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });

    SensorEmulator emulator(parsed.options);
    QString error;
    if (!emulator.start(&error)) {
        print(stderr, QStringLiteral("fieldsmith-emulator: %1\n").arg(error));
        return 1;
    }
    print(stdout, emulator.endpointLines().join(QLatin1Char('\n')) + QLatin1Char('\n'));

    app.exec();
    // Reached once the loop has quit, so the memory is saved after serving has ended.
    if (!emulator.saveState(&error)) {
        print(stderr, QStringLiteral("fieldsmith-emulator: %1\n").arg(error));
        return 1;
    }
    return 0;
}
