#include "teach_in.h"

#include "polar.h"
#include "scan_buffers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fieldsmith {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Angles as the area model orders vertices: -90 <= a < 270 degrees.
double normalised(double degrees)
{
    double a = std::fmod(degrees + 90.0, 360.0);
    if (a < 0)
        a += 360.0;
    return a - 90.0;
}

double vertexDegrees(const QPoint &p)
{
    return normalised(std::atan2(double(p.y()), double(p.x())) / kRad);
}

// Where the ray at `degrees` leaves the region and where it enters it (both >= 0); false when the
// ray misses it.
bool rayThroughRegion(double degrees, const QRectF &region, double *enter, double *leave)
{
    const double dx = std::cos(degrees * kRad), dy = std::sin(degrees * kRad);
    double t0 = 0, t1 = std::numeric_limits<double>::infinity();
    const double lo[2] = {region.left(), region.top()};
    const double hi[2] = {region.left() + region.width(), region.top() + region.height()};
    const double d[2] = {dx, dy};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-12) {
            if (0 < lo[axis] || 0 > hi[axis])
                return false;
            continue;
        }
        double a = lo[axis] / d[axis], b = hi[axis] / d[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t1 < t0)
        return false;
    *enter = t0;
    *leave = t1;
    return true;
}

// 1 / radius of the chord from (ra at a) to (rb at b) along the ray at t, all in degrees with
// a <= t <= b and b - a < 180: the line through two points, in polar form.
double inverseChord(double a, double ra, double b, double rb, double t)
{
    const double span = std::sin((b - a) * kRad);
    if (span <= 1e-12)
        return 1.0 / std::min(ra, rb);
    return (std::sin((b - t) * kRad) / ra + std::sin((t - a) * kRad) / rb) / span;
}

// A segment of the reduced outline may not turn through more than this, or its chord stops being
// a chord seen from the sensor.
constexpr double kMaxSegmentDegrees = 90.0;

// Breakpoints of the reduced outline: indices into `steps`, first and last always kept; a step is
// added where the chord between two breakpoints strays more than `tolerance` from the contour.
void splitWhereNeeded(const QVector<ContourStep> &steps, int first, int last, double tolerance, QVector<int> *keep)
{
    double worst = -1;
    int at = -1;
    const ContourStep &a = steps[first], &b = steps[last];
    const bool tooWide = b.degrees - a.degrees > kMaxSegmentDegrees;
    for (int i = first + 1; i < last; ++i) {
        const double chord = 1.0 / inverseChord(a.degrees, a.radius, b.degrees, b.radius, steps[i].degrees);
        const double deviation = std::abs(chord - steps[i].radius);
        if (deviation > worst) {
            worst = deviation;
            at = i;
        }
    }
    if (at < 0)
        return;
    if (tooWide)
        at = (first + last) / 2;
    else if (worst <= tolerance)
        return;
    splitWhereNeeded(steps, first, at, tolerance, keep);
    keep->append(at);
    splitWhereNeeded(steps, at, last, tolerance, keep);
}

QVector<int> breakpoints(const QVector<ContourStep> &steps, double tolerance)
{
    QVector<int> keep{0};
    if (steps.size() > 1) {
        splitWhereNeeded(steps, 0, steps.size() - 1, tolerance, &keep);
        keep.append(steps.size() - 1);
    }
    return keep;
}

QPoint towardSensor(double degrees, double radius)
{
    // Truncation toward zero keeps the point within the box between the sensor and the exact point.
    return QPoint(static_cast<int>(radius * std::cos(degrees * kRad)),
                  static_cast<int>(radius * std::sin(degrees * kRad)));
}

// The outline through the breakpoints, each lowered along its ray until no chord passes outside
// the contour at any step between its ends.
QVector<QPointF> lowered(const QVector<ContourStep> &steps, const QVector<int> &keep)
{
    QVector<double> scale(keep.size(), 1.0);
    for (int k = 0; k + 1 < keep.size(); ++k) {
        const ContourStep &a = steps[keep[k]], &b = steps[keep[k + 1]];
        double s = 1.0;
        for (int i = keep[k] + 1; i < keep[k + 1]; ++i) {
            const double chord = 1.0 / inverseChord(a.degrees, a.radius, b.degrees, b.radius, steps[i].degrees);
            if (chord > steps[i].radius)
                s = std::min(s, steps[i].radius / chord);
        }
        // Lowering either end only lowers the chord, so each end takes the smaller of its segments'.
        scale[k] = std::min(scale[k], s);
        scale[k + 1] = std::min(scale[k + 1], s);
    }
    QVector<QPointF> polar;  // (degrees, radius)
    for (int k = 0; k < keep.size(); ++k)
        polar.append(QPointF(steps[keep[k]].degrees, steps[keep[k]].radius * scale[k]));
    return polar;
}

// Whole-millimetre vertices from (degrees, radius) pairs; where rounding to the millimetre lets
// the outline pass the contour at a step, the vertices of that stretch are moved in a little and
// rounded again.
QVector<QPoint> wholeMillimetres(QVector<QPointF> polar, const QVector<ContourStep> &steps)
{
    QVector<QPoint> points;
    for (int round = 0; round < 64; ++round) {
        points.clear();
        for (const QPointF &p : polar)
            points.append(towardSensor(p.x(), p.y()));
        bool moved = false;
        for (const ContourStep &step : steps) {
            const double reach = polygonReach(points, step.degrees);
            if (reach <= step.radius)
                continue;
            // Move in the two vertices around this step by the excess and a millimetre.
            const double excess = reach - step.radius + 1.0;
            int after = 0;
            while (after < points.size() && vertexDegrees(points[after]) < step.degrees)
                ++after;
            for (int k : {after - 1, after}) {
                if (k >= 0 && k < polar.size())
                    polar[k].setY(std::max(0.0, polar[k].y() - excess));
            }
            moved = true;
        }
        if (!moved)
            break;
    }
    // Vertices that fell onto the sensor have no angle; two with one angle draw as one.
    QVector<QPoint> out;
    for (const QPoint &p : points) {
        if (p.isNull())
            continue;
        if (!out.isEmpty() && XYToPolar(out.last()).angle == XYToPolar(p).angle) {
            if (XYToPolar(p).radius < XYToPolar(out.last()).radius)
                out.last() = p;
            continue;
        }
        out.append(p);
    }
    return out;
}

} // namespace

bool ScanRevolution::sameLayout(const ScanRevolution &other) const
{
    return distances.size() == other.distances.size() && startDegrees == other.startDegrees
           && stepDegrees == other.stepDegrees;
}

ScanRevolution currentRevolution(const ScanBuffers &scan)
{
    ScanRevolution r;
    if (scan.LinkType == 0) {
        // Value i of a polled scan lies at model angle 225 - i / 2 (the scan items draw it there).
        r.startDegrees = 225.0;
        r.stepDegrees = -0.5;
        r.distances.reserve(ScanBuffers::ScanValueCount);
        for (int i = 0; i < ScanBuffers::ScanValueCount; ++i)
            r.distances.append(scan.ScanDistance[i]);
    } else if (scan.LinkType == 1) {
        const int count = std::clamp(scan.CloudPointCount, 0, int(ScanBuffers::CloudCapacity));
        if (count == 0)
            return r;
        // A streamed revolution spreads its points evenly from -45 degrees over the 270 degree field.
        r.startDegrees = -45.0;
        r.stepDegrees = 270.0 / count;
        r.distances.reserve(count);
        for (int i = 0; i < count; ++i)
            r.distances.append(static_cast<int>(std::lround(std::hypot(double(scan.CloudDistanceX[i]),
                                                                       double(scan.CloudDistanceY[i])))));
    }
    return r;
}

TeachResult teachContour(const QVector<ScanRevolution> &revolutions, const TeachSettings &settings)
{
    TeachResult result;
    const ScanRevolution *layout = nullptr;
    for (const ScanRevolution &r : revolutions) {
        if (!r.distances.isEmpty()) {
            layout = &r;
            break;
        }
    }
    if (!layout)
        return result;
    if (!(settings.region.width() > 0 && settings.region.height() > 0)) {
        result.status = TeachStatus::EmptyRegion;
        return result;
    }

    const int stepCount = layout->distances.size();
    QVector<ContourStep> steps;
    bool tooClose = false;
    for (int i = 0; i < stepCount; ++i) {
        double sum = 0, lowest = std::numeric_limits<double>::infinity();
        int returns = 0;
        for (const ScanRevolution &r : revolutions) {
            if (!r.sameLayout(*layout) || r.distances[i] <= 0)
                continue;
            sum += r.distances[i];
            lowest = std::min(lowest, double(r.distances[i]));
            ++returns;
        }
        if (returns == 0)
            continue;
        const double measured = settings.method == TeachMethod::Minimum ? lowest : sum / returns;
        const double degrees = normalised(layout->angleDegrees(i));
        double enter = 0, leave = 0;
        if (!rayThroughRegion(degrees, settings.region, &enter, &leave))
            continue;
        const double radius = std::min(measured - settings.offset, leave);
        if (radius < enter || (enter == 0 && radius <= 0)) {
            // In a region around the sensor, an object within the offset leaves no room at all.
            if (enter == 0 && leave > 0)
                tooClose = true;
            continue;
        }
        steps.append({degrees, radius});
    }
    if (tooClose) {
        result.status = TeachStatus::TooClose;
        return result;
    }
    if (steps.isEmpty()) {
        result.status = TeachStatus::NothingInRegion;
        return result;
    }
    std::sort(steps.begin(), steps.end(),
              [](const ContourStep &a, const ContourStep &b) { return a.degrees < b.degrees; });
    result.contour = steps;

    const int limit = std::max(2, settings.maxVertices);
    double tolerance = settings.simplify ? settings.simplifyTolerance : 0.0;
    QVector<int> keep;
    if (!settings.simplify && steps.size() <= limit) {
        for (int i = 0; i < steps.size(); ++i)
            keep.append(i);
    } else {
        keep = breakpoints(steps, tolerance);
        // Widen the tolerance until the sensor can take the outline.
        while (keep.size() > limit) {
            tolerance = std::max(1.0, tolerance * 1.5);
            keep = breakpoints(steps, tolerance);
        }
    }
    result.vertices = wholeMillimetres(lowered(steps, keep), steps);
    if (result.vertices.isEmpty()) {
        result.status = TeachStatus::NothingInRegion;
        return result;
    }
    result.status = TeachStatus::Taught;
    return result;
}

double polygonReach(const QVector<QPoint> &vertices, double degrees)
{
    if (vertices.isEmpty())
        return 0;
    const double t = normalised(degrees);
    const double first = vertexDegrees(vertices.first()), last = vertexDegrees(vertices.last());
    if (t < first || t > last)
        return 0;
    for (int k = 0; k < vertices.size(); ++k) {
        const QPoint &b = vertices[k];
        const double bDeg = vertexDegrees(b);
        if (bDeg < t)
            continue;
        if (bDeg == t || k == 0)
            return std::hypot(double(b.x()), double(b.y()));
        // Where the ray meets the segment from the vertex before to this one.
        const QPointF a = vertices[k - 1];
        const double dx = std::cos(t * kRad), dy = std::sin(t * kRad);
        const double ex = b.x() - a.x(), ey = b.y() - a.y();
        const double denom = dx * ey - dy * ex;
        if (std::abs(denom) < 1e-12)
            return std::max(std::hypot(a.x(), a.y()), std::hypot(double(b.x()), double(b.y())));
        return (a.x() * ey - a.y() * ex) / denom;
    }
    return 0;
}

} // namespace fieldsmith
