#pragma once

// Areas from the vehicle: the stopping-distance rule, the region the vehicle sweeps while it
// stops, and that region as a Polygon seen from the scanner. Pure geometry: no QObject.
//
// The rule, per case at its highest speed v = speedMax:
//   S_Br = v^2 / (2 a)                                      braking at constant deceleration a
//   S_A  = S_Br + v (t_scanner + t_vehicle)                 stopping distance
//   S_L  = S_A + Z_measurement + Z_reflector + Z_ground     length of Out 1 ahead of the front edge
//   Out 2 and Out 3 add v * out2LeadTime and v * out3LeadTime to the length.
// The front edge, widened by Z_side on each side, sweeps that length straight ahead and, when the
// steering range is not 0 to 0, along the arcs of radius wheelbase / tan(steer) at both ends of the
// range (the arc leaves the front edge's middle heading ahead; at most a quarter turn). The required
// region of an output is the union of these sweeps.
//
// Model millimetres throughout: scanner at the origin, X right, Y ahead.

#include "design.h"
#include "vehicle_profile.h"

#include <QPointF>
#include <QPolygonF>
#include <QVector>

namespace fieldsmith {

struct StoppingDistance {
    double speed = 0;       // v, mm/s
    double braking = 0;     // S_Br
    double reaction = 0;    // v (t_scanner + t_vehicle)
    double stopping = 0;    // S_A
    double supplements = 0; // Z_measurement + Z_reflector + Z_ground
    double length[3] = {};  // S_L of Out 1, and the lengths of Out 2 and Out 3
    double leftEdge = 0;    // the swept band's left edge, X = -(left + Z_side)
    double rightEdge = 0;   // its right edge, X = right + Z_side
};

StoppingDistance stoppingDistance(const VehicleProfile &profile, const VehicleCase &c);

// The region the rule covers for one output: pieces whose union contains it exactly, each a
// polygon that contains its own piece (arcs are drawn outside their circles, so nothing is lost).
struct RequiredRegion {
    QVector<QPolygonF> pieces;
};
RequiredRegion requiredRegion(const VehicleProfile &profile, const VehicleCase &c, int output);

// Points of the region's outline, at most `spacing` mm apart (for checks that sample it).
QVector<QPointF> regionOutlinePoints(const RequiredRegion &region, double spacing);

// The smallest direction (radians, XYToPolar's -pi/2..3pi/2) and the largest under which the
// scanner sees the region.
struct AngleSpan {
    double from = 0;
    double to = 0;
};
AngleSpan regionSpan(const RequiredRegion &region);

// A Polygon seen from the scanner that covers `region`: one vertex per direction, at most
// `maxVertices`, ordered by angle over `span` (which must hold regionSpan()). Simplified outwards
// only: every point of the region lies inside the polygon. `floor` gives per-vertex radii the
// result must reach at least (so an Out 2 built after Out 1 on the same span contains it).
QVector<QPoint> coveringPolygon(const RequiredRegion &region, const AngleSpan &span, int maxVertices = 100,
                                QVector<double> *radii = nullptr, const QVector<double> *floor = nullptr);

// How far an area may reach for a model: its range, and never beyond what the wire carries.
int areaReachMm(int deviceType);

// An area that needed more than its model's reach and was cut there.
struct OutputCut {
    int group = 0;
    int output = 0;          // 0..2
    double neededMm = 0;     // the farthest vertex the rule asked for, from the scanner
    int reachMm = 0;         // where it was cut
};

struct GeneratedDesign {
    Design design;
    QVector<OutputCut> cuts;
};

// The case channel a case is written as: its steering range, speeds in steps of speedUnit and
// operation mode. The profile must be sound (vehicleProfileProblem() empty).
void writeCaseChannel(AreaGroup &group, const VehicleCase &c, double speedUnit);

// `base` with every group a case names replaced: three Polygons (Out 1 to Out 3) built by
// coveringPolygon(), the case channel written, the area parameters kept. Other groups keep what
// they hold. The design takes `deviceType`; areas beyond areaReachMm() are cut there and listed.
GeneratedDesign generateFromVehicle(const Design &base, const VehicleProfile &profile, int deviceType);

} // namespace fieldsmith
