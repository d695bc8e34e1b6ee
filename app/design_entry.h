#pragma once

#include "design.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class SENSOR_SETTING;

namespace fieldsmith {

class AreaEditingController;
class DeviceTypeSetting;
struct Records;

// Where a design that replaces the whole current one comes from; it decides what the undo
// histories, the modified mark and the file indicator do.
enum class DesignSource {
    New,      // File > New: histories kept, not modified, no file
    File,     // Open, Open Project: every group snapshotted (which marks the design modified), the file named
    Sensor,   // Read All: one undo step per replaced group brings it back; the modified mark as it was
    Restore,  // the user's design back after a checking read: no undo entries, the modified mark as it was
    Generated,  // areas from the vehicle: one undo step per replaced group brings it back; modified
};

// The one road by which a whole design enters the window. Every view of the design is refreshed
// here, in one written order; no caller refreshes an editor by hand.
class DesignEntry {
public:
    struct Views {
        AreaEditingController *areaEditing = nullptr;
        SENSOR_SETTING *sensorSetting = nullptr;
        // The scene, the view, the link's scan clamp and the zoom slider for another device type.
        std::function<void(int)> applyDeviceType;
        std::function<void()> showFingerprint;
        // The file the design now belongs to; empty for none.
        std::function<void(const QString &)> showFile;
    };

    DesignEntry(Records &records, DeviceTypeSetting &deviceType, Views views);

    // `fileName` names the file for DesignSource::File and is ignored otherwise.
    void replace(const Design &design, DesignSource source, const QString &fileName = QString());

    // The design the window holds now.
    Design current() const;

    // Receives the name of each step as it runs.
    void setStepTrace(std::function<void(const QString &)> trace) { trace_ = std::move(trace); }

    // Told after every replacement, once all views show the new design.
    void addReplacedListener(std::function<void(DesignSource)> listener)
    {
        listeners_.push_back(std::move(listener));
    }

private:
    void step(const char *name, const std::function<void()> &run);

    Records &records_;
    DeviceTypeSetting &deviceType_;
    Views views_;
    std::function<void(const QString &)> trace_;
    std::vector<std::function<void(DesignSource)>> listeners_;
};

// What File > New leaves of `design` for `deviceType`: areas, shapes and area parameters go, the
// case channels stay; the parameters go back to their defaults but for words 16 to 19.
Design newDesignFrom(const Design &design, int deviceType);

} // namespace fieldsmith
