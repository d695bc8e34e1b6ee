/*
 * Builds each dialog on first request and returns that same one while it exists. The start,
 * Ethernet and serial dialogs are passed to their wiring_ callback right after construction, so a
 * callback set later misses a dialog already built.
 */
#include "window_dialogs.h"

#include "about.h"
#include "create.h"
#include "ethnert_setting.h"
#include "settings_dialog.h"

namespace fieldsmith {

WindowDialogs::WindowDialogs(const DiscoverySettings &discovery, QWidget *window)
    : discovery_(discovery)
    , window_(window)
{
}

WindowDialogs::~WindowDialogs()
{
    // The window deletes its children itself; going first here keeps the order the same either way.
    delete ethernet_.data();
    delete start_.data();
}

Create *WindowDialogs::start()
{
    if (!start_) {
        start_ = new Create(discovery_, window_);
        // start_ is already assigned here, so a callback that calls start() gets this dialog
        // instead of building a second.
        if (wiring_.start)
            wiring_.start(*start_);
    }
    return start_;
}

EthnertSetting *WindowDialogs::ethernet()
{
    if (!ethernet_) {
        ethernet_ = new EthnertSetting(discovery_, window_);
        if (wiring_.ethernet)
            wiring_.ethernet(*ethernet_);
    }
    return ethernet_;
}

About *WindowDialogs::about()
{
    if (!about_)
        about_ = std::make_unique<About>();
    return about_.get();
}

SettingsDialog *WindowDialogs::serial()
{
    if (!serial_) {
        serial_ = std::make_unique<SettingsDialog>();
        if (wiring_.serial)
            wiring_.serial(*serial_);
    }
    return serial_.get();
}

// Reads the members directly, since the accessors would build what is missing; with only about_
// and serial_ built, the list holds those two.
QList<QObject *> WindowDialogs::built() const
{
    QList<QObject *> dialogs;
    for (QObject *dialog : std::initializer_list<QObject *>{about_.get(), start_.data(), serial_.get(), ethernet_.data()})
        if (dialog)
            dialogs.append(dialog);
    return dialogs;
}

} // namespace fieldsmith
