#pragma once

// Teaching an area from the live scan: the contour the sensor measured over a few revolutions,
// pulled towards the sensor by an offset, kept within a region and reduced to the vertices the
// sensor takes, so that the area never reaches past what was measured.
//
// Model coordinates throughout: millimetres, sensor at the origin, X right, Y forward; angles in
// degrees from +X towards +Y. Pure value code: no QObject, no event loop.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>

namespace fieldsmith {

struct ScanBuffers;

// The most vertices a Polygon sent to the sensor may have.
constexpr int TeachMaxVertices = 100;

// One revolution: a distance per measuring step, the first step at startDegrees and every next one
// stepDegrees further (negative: clockwise). A distance of 0 is a step without a return.
struct ScanRevolution {
    double startDegrees = 0;
    double stepDegrees = 0;
    QVector<int> distances;

    double angleDegrees(int step) const { return startDegrees + step * stepDegrees; }
    bool sameLayout(const ScanRevolution &other) const;
};

// The revolution the buffers hold now. A polled serial scan: 540 values from 225 degrees down in
// 0.5 degree steps. A streamed cloud: its CloudPointCount points from -45 degrees up, evenly over
// the 270 degree field, each point's distance from the sensor. Empty for any other link type and
// for an empty cloud.
ScanRevolution currentRevolution(const ScanBuffers &scan);

enum class TeachMethod { Average = 0, Minimum = 1 };

struct TeachSettings {
    TeachMethod method = TeachMethod::Average;
    // Millimetres by which the contour is pulled towards the sensor along each step's ray.
    int offset = 0;
    // x() and y() are the corner with the smallest coordinates; an empty rectangle keeps nothing.
    QRectF region;
    // Drop vertices that hardly shape the area (within simplifyTolerance mm of the contour); without
    // it, vertices are dropped only when there are more than TeachMaxVertices.
    bool simplify = false;
    double simplifyTolerance = 30.0;
    int maxVertices = TeachMaxVertices;
};

enum class TeachStatus {
    Taught,
    NoRevolution,   // nothing was recorded
    EmptyRegion,    // the region has no area
    NothingInRegion,  // no step's contour point lies inside the region
    TooClose,       // inside the region something stands nearer than the offset
};

// A step of the measured contour: where the area may reach at most along that step's ray.
struct ContourStep {
    double degrees;
    double radius;
};

struct TeachResult {
    TeachStatus status = TeachStatus::NoRevolution;
    // The Polygon's vertices, ordered by angle (ascending, as XYToPolar gives it), at most
    // maxVertices; empty unless Taught.
    QVector<QPoint> vertices;
    // The measured contour minus the offset, clipped to the region, for every step kept, in
    // ascending angle: `vertices` never reach past it at any of these angles.
    QVector<ContourStep> contour;
};

// Combines the revolutions step by step (the average or the minimum of the returns; revolutions
// whose layout differs from the first one's are left out), pulls the contour in by the offset,
// clips every ray at the far side of the region and keeps the steps whose point lies inside it,
// then reduces the vertices without ever moving the outline outwards. A step without any return
// is left out; a value at the sensor's range (the link clamps farther ones to it) counts as a
// return there, so an empty field gives the region cut at the range minus the offset.
TeachResult teachContour(const QVector<ScanRevolution> &revolutions, const TeachSettings &settings);

// How far the area from the sensor through `vertices` (ordered by angle) reaches along the ray at
// `degrees`: 0 outside the angles the vertices span.
double polygonReach(const QVector<QPoint> &vertices, double degrees);

} // namespace fieldsmith
