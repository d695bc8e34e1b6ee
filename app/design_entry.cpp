/*
 * Carries a whole design into the window and keeps the history and the saved mark in line with it.
 * replace() runs its steps in a fixed order: device type, records, the views that read those
 * records, then the history, and last what depends on the history, namely the modified mark, the
 * indicator and the listeners. Undo and redo of a replacement take a design from the history and
 * go through the same steps. saved() and startFromCurrent() change only the origin, the history
 * and the marks, not the design.
 */
#include "design_entry.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "coord_table.h"
#include "device_type_setting.h"
#include "edit_control.h"
#include "option_scene.h"
#include "records.h"
#include "sensor_setting.h"

namespace fieldsmith {

DesignEntry::DesignEntry(Records &records, DeviceTypeSetting &deviceType, Views views)
    : records_(records)
    , deviceType_(deviceType)
    , views_(std::move(views))
{
}

Design DesignEntry::current() const
{
    return designOf(records_.areaModel, records_.sensorParameters, deviceType_.type());
}

// The trace hears the name before the step runs, so the last name received is the step in
// progress.
void DesignEntry::step(const char *name, const std::function<void()> &run)
{
    if (trace_)
        trace_(QLatin1String(name));
    run();
}

void DesignEntry::replace(const Design &design, DesignSource source, const QString &name)
{
    AreaModel &model = records_.areaModel;
    AreaEditingController *editing = views_.areaEditing;
    // Taken before the first step, because the steps below overwrite the records and the device
    // type that current() reads; the history needs the old design for its undo.
    const Design before = current();

    // The device type first: the scene's extent and the outlines' clamp depend on it, and the
    // handles built below must be those of the new extent.
    if (design.deviceType != deviceType_.type() || source == DesignSource::New)
        step("device type", [&] { views_.applyDeviceType(design.deviceType); });
    step("records", [&] {
        // A design with fewer groups than GroupCount is filled up with empty ones, so code that
        // indexes by group finds each of them. The current group is clamped afterwards, against
        // the final list.
        model.groups = design.groups;
        while (model.groups.size() < AreaModel::GroupCount)
            model.groups.append(AreaGroup());
        records_.sensorParameters = design.parameters;
        model.clampCurrentGroup();
    });
    step("AREA_TABLE::AreaTableWidgetAllDisplay", [&] { editing->areaTable()->AreaTableWidgetAllDisplay(); });
    step("COORD_TABLE::CoordTableWidgeUpdate", [&] { editing->coordTable()->CoordTableWidgeUpdate(); });
    step("EDIT_CONTROL::EditControlUpdateEditData", [&] { editing->editControl()->EditControlUpdateEditData(); });
    step("OPTION_SCENE::UpdataPaintOutline", [&] { editing->optionScene()->UpdataPaintOutline(); });
    // The handles last of the scene: they are built from what the model and the edited output hold now.
    step("OPTION_SCENE::CoordTableUpdatePointItem", [&] { editing->optionScene()->CoordTableUpdatePointItem(); });
    step("SENSOR_SETTING::UpdateParametersToDock", [&] { views_.sensorSetting->UpdateParametersToDock(); });
    step("undo histories", [&] {
        // Read back from the window instead of copied from `design`: the padding above may have
        // added groups, and an origin without them would differ from the window at once and count
        // as unsaved.
        const Design after = current();
        DesignOrigin origin = history_.origin();
        switch (source) {
        case DesignSource::New:
            origin = DesignOrigin{DesignOrigin::Kind::None, QString(), QTime(), after};
            break;
        case DesignSource::File:
            origin = DesignOrigin{DesignOrigin::Kind::File, name, QTime(), after};
            break;
        case DesignSource::Sensor:
            origin = DesignOrigin{DesignOrigin::Kind::Sensor, name, QTime::currentTime(), after};
            break;
        // Generated keeps the earlier origin, so the new areas are compared with the file or
        // sensor design that came before them.
        case DesignSource::Generated:
            break;
        case DesignSource::Restore:
        case DesignSource::History:
            // This leaves the lambda only: the history is not recorded again, while the marks, the
            // indicator and the listeners below still follow.
            return;
        }
        history_.replaced(model, before, after, origin);
    });
    // The model's own mark says what the one answer says.
    model.modified = unsaved();
    step("fingerprint", [&] {
        if (views_.showFingerprint)
            views_.showFingerprint();
    });
    step("file indicator", [&] {
        if (views_.showOrigin)
            views_.showOrigin(history_.origin(), unsaved());
    });
    for (const auto &listener : listeners_)
        listener(source);
}

void DesignEntry::saved(const QString &fileName)
{
    history_.saved(fileName, current());
    records_.areaModel.modified = false;
    if (views_.showOrigin)
        views_.showOrigin(history_.origin(), false);
}

void DesignEntry::startFromCurrent()
{
    history_.reset(DesignOrigin{DesignOrigin::Kind::None, QString(), QTime(), current()});
    records_.areaModel.modified = false;
    if (views_.showOrigin)
        views_.showOrigin(history_.origin(), false);
}

bool DesignEntry::undoReplacement()
{
    AreaModel &model = records_.areaModel;
    // False leaves design and history untouched, which lets the caller try the group's own steps
    // instead.
    if (!history_.canUndoReplacement(model))
        return false;
    // The argument is evaluated first: the history moves and receives the design still in the
    // window, and only then does replace() overwrite it.
    replace(history_.undoReplacement(model, current()), DesignSource::History);
    return true;
}

bool DesignEntry::redoReplacement()
{
    AreaModel &model = records_.areaModel;
    if (!history_.canRedoReplacement(model))
        return false;
    replace(history_.redoReplacement(model, current()), DesignSource::History);
    return true;
}

Design newDesignFrom(const Design &design, int deviceType)
{
    Design cleared = design;
    cleared.deviceType = deviceType;
    // The clearing rules belong to AreaModel, so a temporary model applies them to a copy of the
    // groups; `design` itself stays as it was.
    AreaModel model;
    model.groups = design.groups;
    model.clearDesign();
    cleared.groups = model.groups;
    cleared.parameters.resetToDefaults();
    return cleared;
}

} // namespace fieldsmith
