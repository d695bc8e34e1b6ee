#include "wire_range.h"

#include "area_model.h"
#include "polar.h"

#include <algorithm>
#include <cmath>

namespace fieldsmith::wire {

long long arcRadius(const QPoint &vertex)
{
    // At most about 3.04e9 for 32-bit coordinates: no overflow of a long long.
    return static_cast<long long>(std::trunc(static_cast<double>(XYToPolar(vertex).radius)));
}

QPoint clampCoordinates(const QPoint &vertex)
{
    return QPoint(std::clamp(vertex.x(), CoordinateMin, CoordinateMax),
                  std::clamp(vertex.y(), CoordinateMin, CoordinateMax));
}

QPoint limitAlongRay(const QPoint &vertex)
{
    if (coordinateFits(vertex.x()) && coordinateFits(vertex.y()))
        return vertex;
    // The coordinate that overshoots most lands on its bound exactly; the other shrinks by the same
    // factor, truncated toward zero.
    const auto bound = [](int c) { return c < 0 ? CoordinateMin : CoordinateMax; };
    const auto factor = [&](int c) { return c == 0 ? 1.0 : double(bound(c)) / c; };
    const double fx = factor(vertex.x());
    const double fy = factor(vertex.y());
    if (fx <= fy)
        return QPoint(bound(vertex.x()), static_cast<int>(std::trunc(vertex.y() * fx)));
    return QPoint(static_cast<int>(std::trunc(vertex.x() * fy)), bound(vertex.y()));
}

QPoint clampArcRadius(const QPoint &vertex)
{
    if (arcRadius(vertex) <= ArcRadiusMax)
        return vertex;
    return PolarToXY(static_cast<float>(ArcRadiusMax), XYToPolar(vertex).angle);
}

QPoint keepOnWire(int shape, const QPoint &vertex)
{
    if (shape == Arc)
        return clampArcRadius(vertex);
    if (isDependentShape(shape))
        return QPoint(vertex.x(), std::clamp(vertex.y(), DistanceMin, DistanceMax));
    return clampCoordinates(vertex);
}

} // namespace fieldsmith::wire
