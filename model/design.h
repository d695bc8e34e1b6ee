#pragma once

// A whole design as one value: what a project file holds, what a sensor reports when read, what
// the window shows and what the command line writes. Everything that brings or takes a design
// (the project-file unit, the link's jobs, the fingerprint, the compare, JSON, the report) speaks it.

#include "area_model.h"
#include "sensor_parameters.h"

#include <QList>

namespace fieldsmith {

struct Design {
    int deviceType = 0;            // 0..4, the sensor model
    SensorParameters parameters;   // the 22 configuration words
    QList<AreaGroup> groups;       // 64: areas, area parameters and case channels

    // 64 empty groups and the parameters' defaults.
    Design();

    bool operator==(const Design &other) const;
    bool operator!=(const Design &other) const { return !(*this == other); }
};

// The design the records hold: their groups and parameters, with `deviceType`.
Design designOf(const AreaModel &areas, const SensorParameters &parameters, int deviceType);

// What the parameter dock does to words it cannot show: a scan frequency past its two items and a
// noise filter level past its four read as 0. A design read from a sensor is corrected so, whoever
// reads it, so the window and the command line save the same file.
void correctUnshownWords(SensorParameters &parameters);

} // namespace fieldsmith
