#pragma once

// The sensor model number (0 to 4) as the start dialog and the New menu pass it.
using DEVICETYPE = int;

namespace fieldsmith {

// Everything a sensor model (device type 0 to 4) fixes. Every part reads this table.
struct DeviceTypeInfo {
    int type;
    const char *modelText;   // "KZ-05XX" ...
    const char *projectTag;  // first line of a project file
    const char *extension;   // project file extension, with the dot
    int extentMm;            // drawing extent, square
    int scanClamp;           // largest scan value kept, mm
    int lowestZoom;          // lowest zoom level of the view
};

constexpr int DeviceTypeCount = 5;

// Out-of-range types are clamped to 0..4.
const DeviceTypeInfo &deviceTypeInfo(int type);

} // namespace fieldsmith
