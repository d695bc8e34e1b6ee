/*
 * Looks up the fixed properties of a sensor model in a constant table, clamping the number first
 * so that a row is found for any int.
 */
#include "device_type.h"

namespace fieldsmith {

namespace {
// A row's position must equal its type number, because the lookup indexes by position.
const DeviceTypeInfo kDeviceTypes[DeviceTypeCount] = {
    {0, "KZ-05XX", "KVT_LASER_05", ".RQ05", 12000, 6000, 70},
    {1, "KZ-10XX", "KVT_LASER_10", ".RQ10", 24000, 12000, 30},
    {2, "KZ-20XX", "KVT_LASER_20", ".RQ20", 48000, 24000, -20},
    {3, "KZ-30XX", "KVT_LASER_30", ".RQ30", 72000, 36000, -55},
    {4, "KZ-50XX", "KVT_LASER_50", ".RQ50", 120000, 60000, -90},
};
} // namespace

const DeviceTypeInfo &deviceTypeInfo(int type)
{
    if (type < 0)
        type = 0;
    if (type >= DeviceTypeCount)
        type = DeviceTypeCount - 1;
    return kDeviceTypes[type];
}

} // namespace fieldsmith
