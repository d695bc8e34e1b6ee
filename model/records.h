#pragma once

#include "area_model.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"

namespace fieldsmith {

// The records the whole program works on. The application owns one and hands references down;
// tests build their own.
struct Records {
    AreaModel areaModel;
    ScanBuffers scanBuffers;
    SensorParameters sensorParameters;
};

} // namespace fieldsmith
