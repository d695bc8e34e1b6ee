#pragma once

#include "resources.h"

#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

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
        TestObject tc;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        return QTest::qExec(&tc, argc, argv);                              \
    }
