#pragma once

#include "area_model.h"
#include "sensor_protocol.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace fieldsmith::sim {

struct ProductInfo {
    uint16_t modelCode = 10;
    uint16_t firmware = 105;  // version x 100
    uint16_t serialNumber = 4711;
    uint16_t year = 2024;
    uint16_t month = 5;
    uint16_t day = 17;
};

// What the sensor keeps in its flash. Area groups are kept as the bytes they were written with
// (everything after the group index, up to the CRC), so a read gives back exactly what a write
// stored; the case channels and parameter words likewise as their 16-bit wire values.
struct SensorState {
    static constexpr int ParameterCount = 22;

    std::array<QByteArray, GroupCount> areas;                    // AreaBodyLength bytes each
    std::array<std::array<int16_t, 5>, GroupCount> cases{};
    std::array<uint16_t, ParameterCount> parameters{};
    ProductInfo product;

    // A fresh sensor: the parameter dock's defaults, TCP, 0.1 degree resolution, empty groups
    // except group 0, which holds three arcs straight ahead scaled to the range of the model.
    static SensorState factoryDefault(int deviceType);

    // The group as the tool would decode it from an "RArea" reply, for the output evaluation.
    AreaGroup decodedGroup(int group) const;

    bool load(const QString &path, QString *error);
    bool save(const QString &path, QString *error) const;
};

// Builds a group body (AreaBodyLength bytes) of three arcs; used for the factory areas.
QByteArray arcGroupBody(int startDeg, int endDeg, const std::array<int, 3> &radii);

// Ranges the sensor accepts for each parameter word; a write outside them is refused.
bool parameterInRange(int word, uint16_t value);

} // namespace fieldsmith::sim
