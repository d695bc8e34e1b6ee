#pragma once

// A design as JSON, in the schema of docs/cli.md:
// {"deviceType": n, "sensorSection": [24 ints in file order], "groups": [{"index": g, "openDelay": ..,
//  "closeDelay": .., "hysteresis": .., "detectionSize": .., "steerMinDegree": .., "steerMaxDegree": ..,
//  "speedMin": .., "speedMax": .., "operationMode": .., "outputs": [{"shape": s, "points": [[x, y], ...]},
//  {...}, {...}]}, ... 64 groups]}
// A design read from a damaged file and converted all the same carries "damage": ["what the reader
// forgave", ...] after "deviceType", so that it never reads as whole again.

#include "design.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace fieldsmith {

// The sensor section as a file or JSON gave it, before its lines were bounded into the design's
// parameters; validation reports the lines out of range.
using SensorLinesAsGiven = std::array<int, 24>;

// The 24 lines of a project file's sensor section and the 22 words they hold (the project-file
// unit's rule: words 0..19 line for line, then the four octets of the IP address, bounded).
std::array<int, 24> sensorSectionOf(const SensorParameters &parameters);
SensorParameters parametersOfSensorSection(const std::array<int, 24> &lines);

QByteArray designToJson(const Design &design, const QStringList &damage = QStringList());
// Strict: every key of the schema, 24 section lines, 64 groups with distinct indexes 0..63, three
// outputs each, points as pairs of whole numbers. False with the first problem in `error`. The
// "damage" a forced conversion wrote goes to `damage`.
bool designFromJson(const QByteArray &json, Design *design, QString *error, SensorLinesAsGiven *asGiven = nullptr,
                    QStringList *damage = nullptr);

} // namespace fieldsmith
