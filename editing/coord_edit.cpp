/*
 * Turns text typed into a coordinate cell into changes of one output's vertices. Both edit
 * functions parse the text first, then either change an existing vertex, limit it to the wire
 * range and restore the shape's geometry, or append a new vertex. Only whole X and Y are stored,
 * so a polar edit converts the vertex to radius and angle and back. No state is kept between calls
 * and no display is touched.
 */
#include "coord_edit.h"

#include "polar.h"
#include "wire_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fieldsmith {

namespace {

// The largest single-precision magnitude below 2^31: a radius up to this keeps both
// coordinates of PolarToXY inside a 32-bit integer.
constexpr float kMaxRadius = 2147483520.0f;

// A negative radius keeps its sign. NaN would pass both comparisons unchanged, but typedNumber has
// already turned it into 0.
float clampRadius(float r)
{
    return r > kMaxRadius ? kMaxRadius : (r < -kMaxRadius ? -kMaxRadius : r);
}

// A vertex entered in polar form keeps its direction where the coordinate range cuts it.
QPoint keepTypedPolar(int shape, const QPoint &v)
{
    // These shapes have limits of their own. For the others, clamping X and Y separately would
    // turn the vertex to another angle.
    if (shape == Arc || isDependentShape(shape))
        return wire::keepOnWire(shape, v);
    return wire::limitAlongRay(v);
}

// Tested before the append: 99 vertices admit one more, 100 none.
bool appendAllowed(const QVector<QPoint> &points) { return points.size() < wire::MaxVertices; }

} // namespace

bool hasAppendRow(const AreaGroup &g, int output)
{
    return g.shape(output) == Polygon && appendAllowed(g.points(output));
}

float typedNumber(const QString &text)
{
    bool ok = false;
    // toFloat reads the C locale whatever the user's language, so "12,5" fails and becomes 0. It
    // also accepts "inf" and "nan", hence the isfinite test.
    const float v = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

int roundTypedCoordinate(float value)
{
    if (!std::isfinite(value))
        return 0;
    const float whole = std::trunc(value);
    // For negative input the fraction is never positive, so nothing is added: 12.7 gives 13, -12.7
    // gives -12. The sum is a double because a float cannot hold the largest int exactly.
    const double rounded = static_cast<double>(whole) + (value - whole >= 0.5f ? 1.0 : 0.0);
    // Checked before the cast, as converting an out-of-range double to int is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

QString polarCellText(float value)
{
    // 12345.678 shows as 12345.7 and 1234567 as 1.23457e+06; typedNumber reads both notations.
    return QString::number(value, 'g', 6);
}

void applyXYCellEdit(AreaGroup &g, int output, int row, int column, const QString &text)
{
    QVector<QPoint> &points = g.points(output);
    const int value = roundTypedCoordinate(typedNumber(text));
    if (row >= 0 && row < points.size()) {
        if (column == 1)
            points[row].setX(value);
        else if (column == 2)
            points[row].setY(value);
        // The limit comes before the shape rules, which copy the edited vertex's values to its
        // neighbours.
        points[row] = wire::keepOnWire(g.shape(output), points[row]);
        applyShapeRules(g, output, row);
        return;
    }
    // The test uses the rounded value: 0.4 becomes 0 and adds nothing, 0.5 becomes 1 and adds a
    // vertex. A negative row also ends here.
    if (row < points.size() || value == 0 || !appendAllowed(points))
        return;
    // The append row: any non-zero number adds a vertex, even one typed into the "Point" cell.
    QPoint p(0, 0);
    if (column == 1)
        p.setX(value);
    else if (column == 2)
        p.setY(value);
    points.append(wire::keepOnWire(g.shape(output), p));
}

void applyPolarCellEdit(AreaGroup &g, int output, int row, int column, const QString &text)
{
    QVector<QPoint> &points = g.points(output);
    const float v = typedNumber(text);
    if (row >= 0 && row < points.size()) {
        // The component not being edited comes from the stored vertex, not from the rounded text
        // in its cell.
        Polar p = XYToPolar(points[row]);
        if (column == 1)
            p.radius = clampRadius(v);
        else if (column == 2)
            p.angle = degreesToRadians(v);
        const int shape = g.shape(output);
        // An Arc keeps the typed angle exactly when its radius is cut.
        if (shape == Arc)
            p.radius = std::min(p.radius, static_cast<float>(wire::ArcRadiusMax));
        // Even an unchanged value goes through the conversion and may move the vertex by 1 mm.
        points[row] = keepTypedPolar(shape, PolarToXY(clampRadius(p.radius), p.angle));
        applyShapeRules(g, output, row);
        return;
    }
    // Unlike the XY table, the "Point" cell adds nothing here, and the zero test sees the
    // unrounded number.
    if (row < points.size() || v == 0.0f || column == 0 || !appendAllowed(points))
        return;
    // A typed radius lands at angle 0. A typed angle gets a radius of 20, since a radius of 0
    // would lose the direction.
    if (column == 1)
        points.append(keepTypedPolar(g.shape(output), PolarToXY(clampRadius(v), 0.0f)));
    else if (column == 2)
        points.append(PolarToXY(20.0f, degreesToRadians(v)));
}

void applyShapeRules(AreaGroup &g, int output, int edited)
{
    QVector<QPoint> &points = g.points(output);
    const int shape = g.shape(output);
    if (shape == Arc && points.size() == 2 && (edited == 0 || edited == 1)) {
        const int other = 1 - edited;
        const float radius = XYToPolar(points[edited]).radius;
        // The other end keeps its own angle and takes the edited radius.
        points[other] = PolarToXY(radius, XYToPolar(points[other]).angle);
    }
    if (shape == Rectangle && points.size() == 4 && edited >= 0 && edited < 4) {
        // Neighbour that shares X, neighbour that shares Y.
        static const int takesX[4] = {1, 0, 3, 2};
        static const int takesY[4] = {3, 2, 1, 0};
        // With vertex 0 moved to (-600, 50), vertex 1 takes X -600 and vertex 3 takes Y 50; the
        // opposite vertex 2 stays.
        points[takesX[edited]].setX(points[edited].x());
        points[takesY[edited]].setY(points[edited].y());
    }
    if (output == 1 || output == 2) {
        for (int k = 1; k <= 2; ++k) {
            if (isDependentShape(g.shape(k)) && g.points(k).size() == 1)
                g.points(k)[0].setX(0);
        }
    }
}

bool deleteVertex(AreaGroup &g, int output, int row)
{
    QVector<QPoint> &points = g.points(output);
    // There is no lower limit: a Polygon can be emptied, and its append row then takes new
    // vertices.
    if (g.shape(output) != Polygon || row < 0 || row >= points.size())
        return false;
    points.remove(row);
    return true;
}

QVector<QPoint> verticesForShape(int shape, const QVector<QPoint> &previous)
{
    constexpr int kFallbackMm = 1000;
    switch (shape) {
    case Polygon:
        return previous;
    case Arc: {
        qint64 farthest = 0;
        // The products are 64-bit because 50000 squared already exceeds a 32-bit int.
        for (const QPoint &p : previous)
            farthest = std::max(farthest, qint64(p.x()) * p.x() + qint64(p.y()) * p.y());
        // (300, 400) as the farthest vertex gives 250000 and so a radius of 500. Zero means no
        // vertices, or all of them at the origin.
        int radius = farthest > 0 ? int(std::lround(std::sqrt(double(farthest)))) : kFallbackMm;
        radius = std::min(radius, int(wire::CoordinateMax));
        // On the X axis both ends lie at exactly that radius.
        return {QPoint(radius, 0), QPoint(-radius, 0)};
    }
    case Rectangle: {
        if (!previous.isEmpty()) {
            int left = previous[0].x(), right = left, bottom = previous[0].y(), top = bottom;
            for (const QPoint &p : previous) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                bottom = std::min(bottom, p.y());
                top = std::max(top, p.y());
            }
            // Vertices on one horizontal or vertical line enclose no area and fall through to the
            // default rectangle.
            if (left < right && bottom < top)
                return {QPoint(left, bottom), QPoint(left, top), QPoint(right, top), QPoint(right, bottom)};
        }
        const int half = kFallbackMm / 2;
        return {QPoint(-half, 0), QPoint(-half, kFallbackMm), QPoint(half, kFallbackMm), QPoint(half, 0)};
    }
    default:
        return {QPoint(0, 20)};
    }
}

} // namespace fieldsmith
