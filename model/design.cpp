/*
 * Bundles device type, sensor parameters and area groups into one comparable value, and corrects
 * two parameter words that have a limited range.
 */
#include "design.h"

namespace fieldsmith {

Design::Design()
{
    // A fresh design already has all 64 groups, so indexing by group number works before anything
    // is read.
    groups.reserve(AreaModel::GroupCount);
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        groups.append(AreaGroup());
}

bool Design::operator==(const Design &other) const
{
    if (deviceType != other.deviceType || groups != other.groups)
        return false;
    for (int word = 0; word < SensorParameters::WordCount; ++word)
        if (parameters.word(word) != other.parameters.word(word))
            return false;
    return true;
}

Design designOf(const AreaModel &areas, const SensorParameters &parameters, int deviceType)
{
    Design design;
    design.deviceType = deviceType;
    design.parameters = parameters;
    design.groups = areas.groups;
    return design;
}

void correctUnshownWords(SensorParameters &parameters)
{
    // An out-of-range word becomes 0 rather than the nearest bound: a filter level of 7 turns into
    // 0, not 3.
    if (parameters.SensorScanFerq < 0 || parameters.SensorScanFerq > 1)
        parameters.SensorScanFerq = 0;
    if (parameters.ScanFilterLevel < 0 || parameters.ScanFilterLevel > 3)
        parameters.ScanFilterLevel = 0;
}

} // namespace fieldsmith
