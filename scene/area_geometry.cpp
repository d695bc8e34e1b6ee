/*
 * Turns an output's shape and vertices into a painter path in scene coordinates, with the sensor
 * at the origin and forward as negative y. outputOutline() picks the builder: Polygon, Rectangle
 * and Arc use their own vertices, while Straight, Fan and Ratio cut or shrink a source outline by
 * the distance held in the y of a single vertex.
 */
#include "area_geometry.h"

#include "area_model.h"
#include "polar.h"

#include <QMap>
#include <QTransform>

#include <algorithm>

namespace fieldsmith {

namespace {
// Degrees per radian in the single precision the sector angles are computed in.
constexpr float DegreesPerRadian = 57.29578f;
} // namespace

QPolygonF radialPolygon(const QVector<QPoint> &vertices)
{
    // Keyed by the float angle itself: equal angles collapse, the later vertex replacing the earlier.
    QMap<float, QPoint> byAngle;
    // The map also sorts by angle, so the outline runs round the sensor whatever order the
    // vertices came in.
    for (const QPoint &v : vertices)
        byAngle.insert(XYToPolar(v).angle, v);
    QPolygonF points;
    points.reserve(byAngle.size() + 2);
    points << QPointF(0, 0);
    for (auto it = byAngle.cbegin(); it != byAngle.cend(); ++it)
        points << QPointF(it->x(), -it->y());
    points << QPointF(0, 0);
    return points;
}

QPainterPath radialPolygonPath(const QVector<QPoint> &vertices)
{
    QPainterPath path;
    path.addPolygon(radialPolygon(vertices));
    return path;
}

QPainterPath arcSector(const QPoint &first, const QPoint &second)
{
    const Polar p0 = XYToPolar(first);
    const Polar p1 = XYToPolar(second);
    // Sorted, so the two vertices may come in either order. The larger of their radii is used for
    // the whole slice.
    const float a0 = std::min(p0.angle, p1.angle);
    const float a1 = std::max(p0.angle, p1.angle);
    const double r = std::max(p0.radius, p1.radius);
    QPainterPath path;
    // On an empty path arcTo starts with the line from the origin: a pie slice from the sensor.
    path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), a0 * DegreesPerRadian, (a1 - a0) * DegreesPerRadian);
    return path;
}

QPainterPath straightOutline(const QPainterPath &source, int d, double sceneWidth, double sceneHeight)
{
    // From the rear edge of the scene up to scene y = -d.
    QPainterPath keep;
    // The height is negative until normalized() turns the rectangle over: with a scene height of
    // 10000 and d = 2000 it starts at 5000, runs -7000, and covers y from -2000 to 5000.
    keep.addRect(QRectF(-sceneWidth / 2, sceneHeight / 2, sceneWidth, -d - sceneHeight / 2).normalized());
    return source & keep;
}

QPainterPath fanOutline(const QPainterPath &source, int d)
{
    QPainterPath fan;
    // Sweeps anticlockwise from -45 to 225 degrees, leaving out the quarter behind the sensor.
    fan.arcTo(QRectF(-d, -d, 2 * d, 2 * d), -45, 270);
    return source & fan;
}

double ratioScale(const QPainterPath &source, int d)
{
    const double height = source.boundingRect().height();
    // Only ever shrinks: a height of 4000 with d = 1000 gives 0.25, while a source already within
    // d keeps 1.0.
    return height > d ? d / height : 1.0;
}

QPainterPath ratioOutline(const QPainterPath &source, int d)
{
    const double s = ratioScale(source, d);
    return QTransform::fromScale(s, s).map(source);
}

OutputOutline outputOutline(int shape, const QVector<QPoint> &vertices, const QPainterPath &source,
                            double sceneWidth, double sceneHeight, bool dependentAllowed)
{
    OutputOutline out;
    switch (shape) {
    case Polygon:
    case Rectangle:
        out.area = radialPolygonPath(vertices);
        break;
    case Arc:
        if (vertices.size() != 2)
            return out;
        out.area = arcSector(vertices[0], vertices[1]);
        break;
    case Straight:
    case Fan:
    case Ratio: {
        if (!dependentAllowed || vertices.size() != 1)
            return out;
        const int d = vertices[0].y();
        if (shape == Straight) {
            out.area = straightOutline(source, d, sceneWidth, sceneHeight);
        } else if (shape == Fan) {
            out.area = fanOutline(source, d);
        } else {
            out.scale = ratioScale(source, d);
            out.area = QTransform::fromScale(out.scale, out.scale).map(source);
            out.valid = true;
            // A Ratio passes on the unscaled source, unlike the other shapes, which pass on their
            // own area.
            out.passedOn = source;
            return out;
        }
        break;
    }
    default:
        return out;
    }
    out.valid = true;
    out.passedOn = out.area;
    return out;
}

} // namespace fieldsmith
