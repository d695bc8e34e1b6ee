#include "design_entry.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "coord_table.h"
#include "device_type_setting.h"
#include "edit_control.h"
#include "group_history.h"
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

void DesignEntry::step(const char *name, const std::function<void()> &run)
{
    if (trace_)
        trace_(QLatin1String(name));
    run();
}

void DesignEntry::replace(const Design &design, DesignSource source, const QString &fileName)
{
    AreaModel &model = records_.areaModel;
    AreaEditingController *editing = views_.areaEditing;
    const QList<AreaGroup> before = model.groups;
    const bool modified = model.modified;

    // The device type first: the scene's extent and the outlines' clamp depend on it, and the
    // handles built below must be those of the new extent.
    if (design.deviceType != deviceType_.type() || source == DesignSource::New)
        step("device type", [&] { views_.applyDeviceType(design.deviceType); });
    step("records", [&] {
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
        switch (source) {
        case DesignSource::New:
            model.modified = false;
            break;
        case DesignSource::File:
            editing->areaTable()->SaveAllUndoAreaTableData();
            break;
        case DesignSource::Sensor:
            // What the sensor holds is not an unsaved change of the user's.
            for (int g = 0; g < AreaModel::GroupCount && g < before.size(); ++g)
                recordReplacement(model, g, before[g]);
            model.modified = modified;
            break;
        case DesignSource::Restore:
            model.modified = modified;
            break;
        case DesignSource::Generated:
            // Each changed group's own undo brings back what it held; an unchanged one gets no step.
            for (int g = 0; g < AreaModel::GroupCount && g < before.size(); ++g)
                recordReplacement(model, g, before[g]);
            if (before != model.groups)
                model.modified = true;
            break;
        }
    });
    step("fingerprint", [&] {
        if (views_.showFingerprint)
            views_.showFingerprint();
    });
    step("file indicator", [&] {
        if (!views_.showFile)
            return;
        if (source == DesignSource::File)
            views_.showFile(fileName);
        else if (source == DesignSource::New)
            views_.showFile(QString());
    });
    for (const auto &listener : listeners_)
        listener(source);
}

Design newDesignFrom(const Design &design, int deviceType)
{
    Design cleared = design;
    cleared.deviceType = deviceType;
    AreaModel model;
    model.groups = design.groups;
    model.clearDesign();
    cleared.groups = model.groups;
    cleared.parameters.resetToDefaults();
    return cleared;
}

} // namespace fieldsmith
