#include "polar.h"

#include <QtMath>

#include <cmath>

namespace fieldsmith {

Polar XYToPolar(int x, int y)
{
    // The precision of each step decides on which side of a whole degree a vertex lies:
    // (0, 1000) must come out just below 90 degrees, (0, -100) at -90 and (100, 0) at exactly 0.
    float angle = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    angle = static_cast<float>(angle + 6.283185307179586);
    if (angle >= 4.712389f)
        angle = angle - 6.2831855f;
    const float sum = static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y);
    return {std::sqrt(sum), angle};
}

// Both factors and both products are single precision: the table, the drawing, the link and the
// emulator must put a vertex on the same side of a whole degree.
float radiansToDegrees(float radians)
{
    return radians * 57.29578f;
}

float degreesToRadians(float degrees)
{
    return degrees * 0.017453292f;
}

float scanDegreesToRadians(double degrees)
{
    return static_cast<float>(degrees * 0.017453292519943295);
}

QPoint PolarToXY(float radius, float angle)
{
    const double r = radius, a = angle;
    return QPoint(static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a)));
}

QPoint PolarToXYFast(float radius, float angle)
{
    const double r = radius;
    return QPoint(static_cast<int>(r * qFastCos(angle)), static_cast<int>(r * qFastSin(angle)));
}

} // namespace fieldsmith
