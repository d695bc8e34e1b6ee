#include "vehicle_fields.h"

#include "device_type.h"
#include "wire_range.h"

#include <algorithm>
#include <cmath>

namespace fieldsmith {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Arcs are drawn in steps of at most one degree, outside their circle.
constexpr double kArcStep = kPi / 180;
// Added to every vertex radius, so that rounding to whole millimetres never moves the outline in.
constexpr double kMarginMm = 2;
// The span is widened by this on both sides for the same reason at the first and the last vertex.
constexpr double kSpanPad = 0.01;
// No vertex nearer the scanner than this: its direction must survive rounding.
constexpr double kMinRadius = 100;

double angleOf(double x, double y)
{
    double a = std::atan2(y, x);
    if (a < -kPi / 2)
        a += 2 * kPi;
    return a;
}

double cross(const QPointF &a, const QPointF &b) { return a.x() * b.y() - a.y() * b.x(); }

// The annulus sector about `center` between radii r0 < r1, from direction a0 turning by `turn`
// (signed), as a polygon that contains it: the outer arc by tangents, the inner by chords.
QPolygonF sectorPolygon(const QPointF &center, double r0, double r1, double a0, double turn)
{
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kArcStep)));
    const double step = turn / steps;
    const double outer = r1 / std::cos(std::fabs(step) / 2);
    const auto at = [&](double r, double a) { return center + QPointF(r * std::cos(a), r * std::sin(a)); };
    QPolygonF p;
    p << at(r1, a0);
    for (int i = 0; i < steps; ++i)
        p << at(outer, a0 + (i + 0.5) * step);
    p << at(r1, a0 + turn);
    if (r0 <= 0) {
        p << center;
    } else {
        for (int i = steps; i >= 0; --i)
            p << at(r0, a0 + i * step);
    }
    return p;
}

// Per vertex direction of `span`: the radius that covers the region in the two bins around it.
struct Radii {
    QVector<double> angle;
    QVector<double> radius;
};

Radii coveringRadii(const RequiredRegion &region, const AngleSpan &span, int vertices, const QVector<double> *floor)
{
    const int bins = std::max(1, vertices - 1);
    const double width = (span.to - span.from) / bins;
    QVector<double> farthest(bins, 0.0);
    const auto binOf = [&](double a) {
        const int k = width > 0 ? static_cast<int>(std::floor((a - span.from) / width)) : 0;
        return std::clamp(k, 0, bins - 1);
    };
    for (const QPolygonF &piece : region.pieces) {
        for (const QPointF &v : piece) {
            const int k = binOf(angleOf(v.x(), v.y()));
            farthest[k] = std::max(farthest[k], std::hypot(v.x(), v.y()));
        }
    }
    // Where an edge crosses a bin's boundary ray, the region may reach farther there than at any
    // of its vertices inside the bin.
    for (int k = 0; k <= bins; ++k) {
        const double a = span.from + k * width;
        const QPointF d(std::cos(a), std::sin(a));
        for (const QPolygonF &piece : region.pieces) {
            for (int i = 0; i < piece.size(); ++i) {
                const QPointF &p = piece[i];
                const QPointF e = piece[(i + 1) % piece.size()] - p;
                const double denominator = cross(d, e);
                if (std::fabs(denominator) < 1e-12)
                    continue;
                const double t = -cross(d, p) / denominator;
                if (t < 0 || t > 1)
                    continue;
                const QPointF hit = p + t * e;
                const double s = QPointF::dotProduct(hit, d);
                if (s < 0)
                    continue;
                if (k > 0)
                    farthest[k - 1] = std::max(farthest[k - 1], s);
                if (k < bins)
                    farthest[k] = std::max(farthest[k], s);
            }
        }
    }
    // A chord between two vertices of radius r dips to r cos(width / 2) between them.
    const double chord = std::cos(width / 2);
    Radii out;
    for (int k = 0; k <= bins; ++k) {
        const double m = std::max(k > 0 ? farthest[k - 1] : 0.0, k < bins ? farthest[k] : 0.0);
        double r = std::max(kMinRadius, m / chord + kMarginMm);
        if (floor && k < floor->size())
            r = std::max(r, (*floor)[k]);
        out.angle << span.from + k * width;
        out.radius << r;
    }
    return out;
}

QPoint roundedVertex(double angle, double radius)
{
    return QPoint(static_cast<int>(std::lround(radius * std::cos(angle))),
                  static_cast<int>(std::lround(radius * std::sin(angle))));
}

// Inside a circle of `reach`: truncation toward zero only moves a vertex nearer the scanner.
QPoint cutVertex(double angle, double reach)
{
    return QPoint(static_cast<int>(std::trunc(reach * std::cos(angle))), static_cast<int>(std::trunc(reach * std::sin(angle))));
}

} // namespace

StoppingDistance stoppingDistance(const VehicleProfile &p, const VehicleCase &c)
{
    StoppingDistance s;
    s.speed = c.speedMax;
    s.braking = s.speed * s.speed / (2 * p.deceleration);
    s.reaction = s.speed * (p.scannerResponseTime + p.controlResponseTime);
    s.stopping = s.braking + s.reaction;
    s.supplements = p.measurement + p.reflector + p.ground;
    s.length[0] = s.stopping + s.supplements;
    s.length[1] = s.length[0] + s.speed * p.out2LeadTime;
    s.length[2] = s.length[0] + s.speed * p.out3LeadTime;
    s.leftEdge = -(p.left + p.side);
    s.rightEdge = p.right + p.side;
    return s;
}

RequiredRegion requiredRegion(const VehicleProfile &p, const VehicleCase &c, int output)
{
    const StoppingDistance s = stoppingDistance(p, c);
    const double length = s.length[std::clamp(output, 0, 2)];
    RequiredRegion region;
    region.pieces << QPolygonF({QPointF(s.leftEdge, p.front), QPointF(s.rightEdge, p.front),
                                QPointF(s.rightEdge, p.front + length), QPointF(s.leftEdge, p.front + length)});
    QVector<int> steers;
    if (c.steerMin != 0)
        steers << c.steerMin;
    if (c.steerMax != 0 && c.steerMax != c.steerMin)
        steers << c.steerMax;
    // The middle of the front edge, which is the scanner's line only on a vehicle as wide on
    // both sides of it.
    const double middle = (s.leftEdge + s.rightEdge) / 2;
    for (int steer : steers) {
        // The turn's centre lies on the front edge's line, `rho` to the left of its middle (to
        // the right for a negative steer); the middle of the front edge travels `length` on it.
        const double rho = p.wheelbase / std::tan(steer * kPi / 180);
        const QPointF center(middle - rho, p.front);
        // At most a quarter turn: the sweep then stays clear of the direction straight behind
        // the scanner, where a Polygon seen from the scanner has its seam.
        const double turn = std::copysign(std::min(kPi / 2, length / std::fabs(rho)), steer);
        // Front-edge points at signed distance d from the centre along +X.
        const double dLow = s.leftEdge - center.x();
        const double dHigh = s.rightEdge - center.x();
        if (dHigh > 0)
            region.pieces << sectorPolygon(center, std::max(0.0, dLow), dHigh, 0, turn);
        if (dLow < 0)
            region.pieces << sectorPolygon(center, std::max(0.0, -dHigh), -dLow, kPi, turn);
    }
    return region;
}

QVector<QPointF> regionOutlinePoints(const RequiredRegion &region, double spacing)
{
    QVector<QPointF> points;
    for (const QPolygonF &piece : region.pieces) {
        for (int i = 0; i < piece.size(); ++i) {
            const QPointF a = piece[i];
            const QPointF b = piece[(i + 1) % piece.size()];
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / spacing)));
            for (int j = 0; j < n; ++j)
                points << a + (b - a) * (double(j) / n);
        }
    }
    return points;
}

AngleSpan regionSpan(const RequiredRegion &region)
{
    // Edges do not pass the seam behind the scanner unless a vertex does, so the vertices decide.
    AngleSpan span{1e9, -1e9};
    for (const QPolygonF &piece : region.pieces) {
        for (const QPointF &v : piece) {
            if (v.isNull())
                continue;
            const double a = angleOf(v.x(), v.y());
            span.from = std::min(span.from, a);
            span.to = std::max(span.to, a);
        }
    }
    if (span.from > span.to)
        span = {0, kPi};
    return span;
}

QVector<QPoint> coveringPolygon(const RequiredRegion &region, const AngleSpan &span, int maxVertices,
                                QVector<double> *radii, const QVector<double> *floor)
{
    const Radii r = coveringRadii(region, span, maxVertices, floor);
    QVector<QPoint> points;
    for (int k = 0; k < r.angle.size(); ++k)
        points << roundedVertex(r.angle[k], r.radius[k]);
    if (radii)
        *radii = r.radius;
    return points;
}

int areaReachMm(int deviceType) { return std::min(deviceTypeInfo(deviceType).scanClamp, wire::CoordinateMax); }

void writeCaseChannel(AreaGroup &group, const VehicleCase &c, double speedUnit)
{
    const CaseSpeeds speeds = caseSpeeds(c, speedUnit);
    group.steerMinDegree = c.steerMin;
    group.steerMaxDegree = c.steerMax;
    group.speedMin = static_cast<int32_t>(speeds.min);
    group.speedMax = static_cast<int32_t>(speeds.max);
    group.operationMode = c.operationMode;
}

GeneratedDesign generateFromVehicle(const Design &base, const VehicleProfile &profile, int deviceType)
{
    GeneratedDesign out;
    out.design = base;
    out.design.deviceType = deviceType;
    while (out.design.groups.size() < AreaModel::GroupCount)
        out.design.groups.append(AreaGroup());
    const double reach = areaReachMm(deviceType);
    for (const VehicleCase &c : profile.cases) {
        if (c.group < 0 || c.group >= AreaModel::GroupCount)
            continue;
        AreaGroup &group = out.design.groups[c.group];
        RequiredRegion regions[3];
        for (int k = 0; k < 3; ++k)
            regions[k] = requiredRegion(profile, c, k);
        // One span for all three outputs, that of the largest: vertex k of each output then lies
        // on the same ray, and each output's radii at least those of the one before.
        AngleSpan span = regionSpan(regions[2]);
        span.from = std::max(-kPi / 2 + kSpanPad / 2, span.from - kSpanPad);
        span.to = std::min(3 * kPi / 2 - kSpanPad / 2, span.to + kSpanPad);
        QVector<double> before;
        for (int k = 0; k < 3; ++k) {
            const Radii r = coveringRadii(regions[k], span, wire::MaxVertices, k ? &before : nullptr);
            before = r.radius;
            QVector<QPoint> &points = group.points(k);
            points.clear();
            double needed = 0;
            for (int i = 0; i < r.angle.size(); ++i) {
                needed = std::max(needed, r.radius[i]);
                points << (r.radius[i] > reach ? cutVertex(r.angle[i], reach) : roundedVertex(r.angle[i], r.radius[i]));
            }
            group.shape(k) = Polygon;
            if (needed > reach)
                out.cuts.append({c.group, k, needed, static_cast<int>(reach)});
        }
        writeCaseChannel(group, c, profile.speedUnit);
    }
    return out;
}

} // namespace fieldsmith
