#pragma once

// The check of a design against what the area and case frames carry exactly. The codec itself
// writes the low 16 bits of every number and at most 100 vertex slots per output, so a design
// outside these bounds would reach the sensor as a different area than the one drawn. Write All
// refuses such a design before anything is sent; the command line's validation reports the same
// problems. Pure functions: no QObject, no event loop.
//
// The rules, per group 0..63 (the first 64 entries of the list):
//   AreaParameter  group words 0-3 (On Delay, Off Delay, Hysteresis, Detection Size): 0..65535
//   CaseChannel    group words 4-8 (steering min/max, speed min/max, operation mode): -32768..32767
//   ShapeCode      Out 1: 0..2 (Polygon, Arc, Rectangle); Out 2 and Out 3: 0..5
//   VertexCount    a Polygon or Rectangle: at most 100 vertices
//   CoordinateX/Y  every vertex of a Polygon or Rectangle: -32768..32767 mm
//   ArcRadius      each of the two vertices of an Arc: radius at most 65535 mm
//   Distance       the first vertex's Y of Straight, Fan and Ratio: 0..65535 mm
// An output with an unknown shape code is reported for that alone. An Arc with other than two
// vertices, and the X of a Straight, Fan or Ratio vertex, are not sent and not checked.

#include "area_model.h"

#include <QList>
#include <QString>
#include <QVector>

namespace fieldsmith {

enum class WireRule {
    AreaParameter,
    CaseChannel,
    ShapeCode,
    VertexCount,
    CoordinateX,
    CoordinateY,
    ArcRadius,
    Distance,
};

struct WireProblem {
    int group = 0;      // 0..63, as the area list numbers the groups
    int output = -1;    // 0..2 for Out 1..3; -1 for the group words
    WireRule rule = WireRule::ShapeCode;
    int item = -1;      // the vertex index (0-based) for CoordinateX/Y, ArcRadius and Distance;
                        // the group word index (0..8, AreaGroup::value) for AreaParameter and
                        // CaseChannel; -1 otherwise
    long long value = 0;  // what breaks the rule: the word, code, vertex count, coordinate or radius

    bool operator==(const WireProblem &o) const
    {
        return group == o.group && output == o.output && rule == o.rule && item == o.item && value == o.value;
    }
};

// Every problem of the design, ordered by group, then group words, then Out 1..3 and vertex
// order. Empty when the design goes onto the wire unchanged.
QVector<WireProblem> checkWireLimits(const QList<AreaGroup> &groups);

// One problem as an English sentence naming group, output and rule, for example
// "Group 37, Out 2, vertex 3: X is 40000 mm; vertex coordinates must lie within -32768 to 32767 mm."
// Translated (context "WireLimits") into the language installed when it is called.
QString wireProblemText(const WireProblem &problem);

} // namespace fieldsmith
