/*
 * Reads the command line, settles where the search for sensors goes, then builds the main window
 * over the records and runs the event loop, whose result becomes the exit code. Discovery settings
 * that cannot be resolved end the run with code 2 before a window exists.
 */
#include "create.h"
#include "discovery.h"
#include "link_config.h"
#include "connection_controller.h"
#include "device_type_setting.h"
#include "main_window.h"
#include "message_box_prompts.h"
#include "records.h"
#include "resources.h"

#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QLatin1String(fieldsmith::ProgramVersion));

    // Where the search for sensors goes: --discovery-target, else FIELDSMITH_DISCOVERY_TARGET,
    // else the broadcast of the local network.
    QCommandLineParser parser;
    const QCommandLineOption discoveryTarget(
        QStringLiteral("discovery-target"),
        QStringLiteral("Send the search for sensors to HOST:PORT (default 255.255.255.255:1900)."),
        QStringLiteral("HOST:PORT"));
    parser.addOption(discoveryTarget);
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Start with the built-in demo sensor on 127.0.0.1."));
    parser.addOption(demo);
    parser.addHelpOption();
    // Exits the program by itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);
    fieldsmith::DiscoverySettings discovery;
    QString error;
    if (!fieldsmith::resolveDiscoverySettings(parser.value(discoveryTarget),
                                              qEnvironmentVariable("FIELDSMITH_DISCOVERY_TARGET"), &discovery,
                                              &error)) {
        std::fprintf(stderr, "fieldsmith: %s\n", qPrintable(error));
        return 2;
    }

    fieldsmith::initResources();
    fieldsmith::MessageBoxPrompts messageBoxes;
    fieldsmith::setPrompts(&messageBoxes);

    // The records outlive the window that works on them.
    auto records = std::make_unique<fieldsmith::Records>();
    // Set outside the inner block, whose end destroys the window while the records and the message
    // boxes still exist.
    int result = 0;
    {
        MainWindow window(*records, discovery);
        window.setDemoRequested(parser.isSet(demo));
        window.show();
        if (window.demoRequested())
            QTimer::singleShot(0, &window, [&window] {
                // Runs from the event loop, after show() has returned; the window as context drops
                // the call if it is destroyed first.
                window.connection()->startDemo(window.deviceType().type());
            });
        else
            window.showStartDialogAfterFirstPaint();
        result = app.exec();
    }
    // Done before messageBoxes, a local whose address was handed over, is destroyed on return.
    fieldsmith::setPrompts(nullptr);
    return result;
}
