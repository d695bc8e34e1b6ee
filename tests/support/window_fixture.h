#pragma once

#include "connection_controller.h"
#include "create.h"
#include "discovery_search.h"
#include "link_config.h"
#include "main_window.h"
#include "records.h"
#include "recording_prompts.h"

#include <QString>
#include <QTest>

#include <memory>

namespace fieldsmith {

// The main window as main() builds it, on records of its own. A prompts recorder is installed
// before the window and removed after it, so no box can ever wait for a click; a test that scripts
// answers may put its own on top while the fixture lives. The window goes before its records.
struct WindowFixture {
    explicit WindowFixture(const DiscoverySettings &discovery = discoverySettingsFromEnvironment())
        : records(std::make_unique<Records>())
        , window(std::make_unique<MainWindow>(*records, discovery))
    {
    }

    // Tests that reach into the form include the generated "ui_mainwindow.h" (and for the pages
    // "ui_output_page.h") themselves, so the build generates it for them.
    Ui::MainWindow *form() const { return window->form(); }
    // The page of output 0 to 2, built if it is not yet.
    Ui::OutputPage *page(int output) const { return window->outputPage(output); }

    // Connects as a user does from the start dialog, over Ethernet in `mode` ("MODE: TCP" or
    // "MODE: UDP"), to the sensor at 127.0.0.1:`port`; true once the window is connected.
    bool connectEthernet(quint16 port, const QString &mode = QStringLiteral("MODE: TCP"), int waitMs = 20000)
    {
        ConnectionController *connection = window->connection();
        NetworkEndpoints endpoints;
        endpoints.sensorPort = port;
        connection->setEndpoints(endpoints);
        emit window->startDialog()->OpenEthernetMode(mode);
        emit window->startDialog()->OpenEthernetSignal(QStringLiteral("127.0.0.1"));
        return QTest::qWaitFor(
            [connection] { return connection->state() == ConnectionController::State::Connected; }, waitMs);
    }

    RecordingPrompts prompts;
    std::unique_ptr<Records> records;
    std::unique_ptr<MainWindow> window;
};

} // namespace fieldsmith
