#pragma once

// What a group's three outputs show for one revolution of the scan: an output trips when a
// measured point lies inside its area. The window's lamps during a replay, the command line's
// evaluate and the sensor emulator all judge a scan here, so they cannot disagree.
//
// A point is the step's distance along the step's scene angle (as the link and the scan items
// place it); a distance of 0 is no echo and never trips. Distances above the model's scan clamp
// count as the clamp, as the link stores them. The areas are the group's outlines (area_geometry.h).
// Pure: no QObject. The inside test is a winding count along the step's ray against the flattened
// outlines, prepared once per packet layout, so a revolution costs a few comparisons per step.

#include "scan_revolution.h"

#include <QHash>
#include <QVector>

#include <array>

namespace fieldsmith {

struct AreaGroup;

class OutputEvaluator {
public:
    // `deviceType` gives the drawing extent the outlines are built in and the scan clamp.
    OutputEvaluator(const AreaGroup &group, int deviceType);

    // Bit k set: output k + 1 would be on.
    int outputs(const MeasuredRevolution &revolution) const;
    // Whether a point at `distance` along scene angle `radians` lies in output k's area.
    bool inside(int output, float radians, double distance) const;

private:
    struct Edge {
        double x1, y1, x2, y2;
    };
    struct Area {
        bool valid = false;
        bool winding = false;  // fill rule of the outline
        QVector<Edge> edges;
    };
    // The crossings of one ray with one area, sorted by distance, with the winding sum of all
    // crossings from each one outward: a point at d is inside when the sum beyond d says so.
    struct Ray {
        QVector<double> at;
        QVector<int> beyond;
    };
    using StepRays = QVector<std::array<Ray, 3>>;

    Ray castRay(int output, float radians) const;
    bool insideRay(int output, const Ray &ray, double distance) const;
    const StepRays &raysFor(const MeasuredRevolution &revolution, const ScanSegment &segment) const;

    Area areas_[3];
    int clamp_;
    mutable QHash<quint64, StepRays> layouts_;
};

} // namespace fieldsmith
