#pragma once

#include "resources.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace fieldsmith {
// A window or dialog built by a test searches for sensors on loopback, never on the network:
// unless the test run names a target, the searches go to `sink`, a free port that ignores them.
inline void searchOnLoopback(QUdpSocket *sink)
{
    if (!qEnvironmentVariableIsEmpty("FIELDSMITH_DISCOVERY_TARGET"))
        return;
    sink->bind(QHostAddress(QHostAddress::LocalHost), 0);
    qputenv("FIELDSMITH_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(sink->localPort()));
}

// Every test program keeps its settings in a folder of its own, so programs running side by side
// never read what another one wrote.
inline void settingsIn(const QTemporaryDir &folder)
{
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder.path());
}
} // namespace fieldsmith

// Like QTEST_MAIN, but never touches the user's settings or files and always runs headless.
#define FIELDSMITH_TEST_MAIN(TestObject)                                   \
    int main(int argc, char *argv[])                                       \
    {                                                                      \
        QStandardPaths::setTestModeEnabled(true);                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                       \
        QApplication app(argc, argv);                                      \
        QCoreApplication::setOrganizationName(QStringLiteral("fieldsmith-tests")); \
        fieldsmith::initResources();                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                           \
        QUdpSocket discoverySink;                                          \
        QTemporaryDir settingsFolder;                                      \
        fieldsmith::settingsIn(settingsFolder);                            \
        fieldsmith::searchOnLoopback(&discoverySink);                      \
        TestObject tc;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        return QTest::qExec(&tc, argc, argv);                              \
    }
