#pragma once

#include "design.h"
#include "design_history.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class SENSOR_SETTING;

namespace fieldsmith {

class AreaEditingController;
class DeviceTypeSetting;
struct Records;

// Where a design that replaces the whole current one comes from; it decides what the history and
// the origin (what "unsaved" compares with, and what the file field names) do.
enum class DesignSource {
    New,        // File > New: one step of the history; no file, nothing unsaved
    File,       // Open, Open Project: one step; the file is the origin
    Sensor,     // Read All: one step; the sensor (its URL, the time of the read) is the origin
    Restore,    // the user's design back after a checking read: no step, the origin as it was
    Generated,  // areas from the vehicle: one step; the origin as it was
    History,    // an Undo or Redo of a whole replacement: the history has already moved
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
        // Where the design now comes from, and whether it differs from what came.
        std::function<void(const DesignOrigin &, bool unsaved)> showOrigin;
    };

    DesignEntry(Records &records, DeviceTypeSetting &deviceType, Views views);

    // `name` names the file for DesignSource::File and the sensor's URL for DesignSource::Sensor;
    // it is ignored otherwise.
    void replace(const Design &design, DesignSource source, const QString &name = QString());

    // The design the window holds now.
    Design current() const;

    // The one answer to "is there unsaved work?": the design differs from the one last opened,
    // saved, created or read.
    bool unsaved() const { return history_.unsaved(current()); }
    const DesignOrigin &origin() const { return history_.origin(); }
    // The design now stands as written to `fileName`.
    void saved(const QString &fileName);
    // The file just opened was damaged so; an Undo back to its design brings the note back.
    void noteDamage(const ProjectReadReport &damage) { history_.noteDamage(damage); }
    // What the window starts with counts as created: nothing unsaved, no history.
    void startFromCurrent();

    // Undo and Redo of the current group, when what lies there is a whole replacement: true when
    // one was undone or redone (the group's own steps are AREA_TABLE's).
    bool undoReplacement();
    bool redoReplacement();
    const DesignHistory &history() const { return history_; }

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
    DesignHistory history_;
    std::vector<std::function<void(DesignSource)>> listeners_;
};

// What File > New leaves of `design` for `deviceType`: areas, shapes and area parameters go, the
// case channels stay; the parameters go back to their defaults but for words 16 to 19.
Design newDesignFrom(const Design &design, int deviceType);

} // namespace fieldsmith
