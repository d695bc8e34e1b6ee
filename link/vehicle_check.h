#pragma once

// A design checked against the vehicle it is meant for. Per group a case of the vehicle names: Out 1
// against the region the stopping-distance rule asks for (the largest shortfall and where), Out 1
// inside Out 2 and Out 2 inside Out 3, the case channel the case is written as, and the speed
// ranges of cases with the same steering range and operation mode (gaps and overlaps). For every
// group: areas beyond the model's range and values over the wire's limits. Pure functions: no
// QObject, no event loop.
//
// Areas are compared as the view draws them (geometry/area_geometry), on points every
// SampleSpacingMm of the outlines; vertices are whole millimetres, so shortfalls and excesses of up
// to ToleranceMm are not reported.

#include "design.h"
#include "vehicle_profile.h"

#include <QPointF>
#include <QString>
#include <QVector>

namespace fieldsmith {

enum class VehicleFindingKind {
    NoArea,        // a case's group has no Out 1 area
    Shortfall,     // an output leaves out part of the region the rule asks for it
    NotInside,     // Out 1 reaches out of Out 2 (output 0), or Out 2 out of Out 3 (output 1)
    CaseChannel,   // the group's case channel is not the one its case is written as
    SpeedGap,      // no case of this steering range and mode covers the speeds from..to
    SpeedOverlap,  // two cases of this steering range and mode both cover the speeds from..to
    BeyondRange,   // an area reaches beyond the model's range
    Wire,          // a value the wire does not carry exactly (link/wire_limits.h)
};

struct VehicleFinding {
    VehicleFindingKind kind = VehicleFindingKind::NoArea;
    int group = 0;
    int output = -1;           // 0..2 for Out 1..3; -1 for the case channel
    double mm = 0;             // Shortfall, NotInside, BeyondRange: how far, in mm
    double directionDeg = 0;   // ... and the direction of `at` seen from the scanner, -90..270
    QPointF at;                // the point farthest out (model mm): of the required region, the inner area, the area
    QPointF nearest;           // Shortfall and NotInside: the nearest point of the area it should lie in
    int otherGroup = -1;       // SpeedGap, SpeedOverlap: the case below
    long long from = 0;        // ... the case-channel speeds of the gap or overlap
    long long to = 0;
    QString detail;            // Wire: the wire's sentence; CaseChannel: what the case asks for
};

constexpr double SampleSpacingMm = 2;
constexpr double ToleranceMm = 1;

// Everything found, ordered by group, then output (the case channel first).
QVector<VehicleFinding> checkAgainstVehicle(const Design &design, const VehicleProfile &profile);

// One finding as a sentence, e.g. "Group 1, Out 1: falls short of the stopping distance by 50 mm
// at 90°". Translated (context "VehicleCheck") into the language installed when it is called.
QString vehicleFindingText(const VehicleFinding &finding);

} // namespace fieldsmith
