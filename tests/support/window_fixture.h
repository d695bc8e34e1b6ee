#pragma once

#include "discovery_search.h"
#include "main_window.h"
#include "records.h"
#include "recording_prompts.h"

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

    // Tests that reach into the form include the generated "ui_mainwindow.h" themselves, so the
    // build generates it for them.
    Ui::MainWindow *form() const { return window->form(); }

    RecordingPrompts prompts;
    std::unique_ptr<Records> records;
    std::unique_ptr<MainWindow> window;
};

} // namespace fieldsmith
