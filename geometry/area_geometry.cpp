/*
 * Builds the outlines of a group's three outputs as painter paths around the sensor at the origin.
 * groupOutlines walks the outputs in order and gives each to outputOutline, which picks the
 * builder for the shape code; dependent shapes cut or shrink the path the output before passed on.
 * radialPolygon negates Y to reach scene coordinates, and radialOrder negates it back. Nothing is
 * kept between calls except what the caller holds in its ChainSources.
 */
#include "area_geometry.h"

#include "area_model.h"
#include "polar.h"

#include <QMap>
#include <QTransform>

#include <algorithm>

namespace fieldsmith {

QPolygonF radialPolygon(const QVector<QPoint> &vertices)
{
    // Keyed by the float angle itself: equal angles collapse, the later vertex replacing the earlier.
    QMap<float, QPoint> byAngle;
    // Filling the map sorts the vertices: (1000, 0), (0, 1000), (2000, 0) gives origin, (2000, 0),
    // (0, -1000), origin, since the third vertex replaces the first at angle 0.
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

QVector<QPoint> radialOrder(const QVector<QPoint> &vertices, int limit)
{
    // The drawn outline's own ordering, so the sensor gets the area the user sees.
    const QPolygonF outline = radialPolygon(vertices);
    QVector<QPoint> ordered;
    ordered.reserve(std::clamp(outline.size() - 2, 0, std::max(limit, 0)));
    // Skips the origin at both ends. The coordinates began as integers, which doubles hold
    // exactly, so the casts lose nothing.
    for (int i = 1; i + 1 < outline.size() && ordered.size() < limit; ++i)
        ordered.append(QPoint(static_cast<int>(outline[i].x()), static_cast<int>(-outline[i].y())));
    return ordered;
}

ArcSpan arcSpan(const QPoint &first, const QPoint &second)
{
    const float a0 = XYToPolar(first).angle;
    const float a1 = XYToPolar(second).angle;
    return {std::min(a0, a1), std::max(a0, a1)};
}

QPainterPath arcSector(const QPoint &first, const QPoint &second)
{
    // Qt sweeps arcs counter-clockwise on screen, so model angles need no sign change: (1000, 0)
    // and (0, 2000) give 0 to 90 degrees at radius 2000.
    const ArcSpan span = arcSpan(first, second);
    const float a0 = span.start;
    const float a1 = span.end;
    const double r = std::max(XYToPolar(first).radius, XYToPolar(second).radius);
    QPainterPath path;
    // On an empty path arcTo starts with the line from the origin: a pie slice from the sensor.
    path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), radiansToDegrees(a0), radiansToDegrees(a1 - a0));
    return path;
}

QPainterPath straightOutline(const QPainterPath &source, int d, double sceneWidth, double sceneHeight)
{
    // From the rear edge of the scene up to scene y = -d.
    QPainterPath keep;
    // The height comes out negative for a d ahead of the rear edge, and normalized() turns the
    // rectangle over: scene height 20000 and d = 3000 cover y from -3000 to 10000.
    keep.addRect(QRectF(-sceneWidth / 2, sceneHeight / 2, sceneWidth, -d - sceneHeight / 2).normalized());
    return source & keep;
}

QPainterPath fanOutline(const QPainterPath &source, int d)
{
    QPainterPath fan;
    fan.arcTo(QRectF(-d, -d, 2 * d, 2 * d), -45, 270);
    return source & fan;
}

double ratioScale(const QPainterPath &source, int d)
{
    const double height = source.boundingRect().height();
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
    out.shape = shape;
    switch (shape) {
    case Polygon:
    case Rectangle:
        out.polygon = radialPolygon(vertices);
        out.area.addPolygon(out.polygon);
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
            // Returns early because a Ratio passes on the unshrunk source: if Out 2 shrinks a
            // height of 8000 to 2000, a Ratio with d = 4000 on Out 3 still gets 4000.
            out.scale = ratioScale(source, d);
            out.area = QTransform::fromScale(out.scale, out.scale).map(source);
            out.valid = true;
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

GroupOutlines groupOutlines(const AreaGroup &group, double sceneWidth, double sceneHeight, ChainSources *carried)
{
    GroupOutlines result;
    if (carried)
        result.sources = *carried;
    QPainterPath *next[3] = {&result.sources.out2, &result.sources.out3, nullptr};
    QPainterPath source;
    for (int k = 0; k < 3; ++k) {
        OutputOutline &out = result.outputs[k];
        out = outputOutline(group.shape(k), group.points(k), source, sceneWidth, sceneHeight, k > 0);
        if (!next[k])
            break;
        // An invalid output leaves the carried source in place for the next one. Without a carried
        // source that path is empty, so a dependent shape can be valid and still cover nothing.
        if (out.valid)
            *next[k] = out.passedOn;
        source = *next[k];
    }
    if (carried)
        *carried = result.sources;
    return result;
}

} // namespace fieldsmith
