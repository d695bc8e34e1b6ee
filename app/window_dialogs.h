#pragma once

#include "discovery.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class About;
class QObject;
class QWidget;
class SettingsDialog;

namespace fieldsmith {

class Create;
class EthnertSetting;

// The main window's dialogs, each built the first time it is asked for, so that none of them (nor
// the serial port enumeration and the network search they start) stands between the start of the
// program and the window's first paint. A dialog once built is kept until the window goes.
//
// The start and Ethernet dialogs are the window's children; About and the serial settings are
// windows of their own. Every dialog is handed to its wiring right after it is built, before the
// caller sees it, and is built in the language the program shows at that moment.
class WindowDialogs {
public:
    struct Wiring {
        std::function<void(Create &)> start;
        std::function<void(EthnertSetting &)> ethernet;
        std::function<void(SettingsDialog &)> serial;
    };

    // `window` is the parent of the start and Ethernet dialogs; both search for sensors at
    // `discovery` as they are built.
    WindowDialogs(const DiscoverySettings &discovery, QWidget *window);
    ~WindowDialogs();
    WindowDialogs(const WindowDialogs &) = delete;
    WindowDialogs &operator=(const WindowDialogs &) = delete;

    void setWiring(Wiring wiring) { wiring_ = std::move(wiring); }

    Create *start();
    EthnertSetting *ethernet();
    About *about();
    SettingsDialog *serial();

    // The dialogs built so far, in the order they take a new language: About, start, serial
    // settings, Ethernet.
    QList<QObject *> built() const;

private:
    DiscoverySettings discovery_;
    QWidget *window_;
    Wiring wiring_;
    // The window's children go with the window; the two below are ours.
    QPointer<Create> start_;
    QPointer<EthnertSetting> ethernet_;
    std::unique_ptr<About> about_;
    std::unique_ptr<SettingsDialog> serial_;
};

} // namespace fieldsmith
