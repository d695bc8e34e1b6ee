#pragma once

#include <QPoint>

namespace fieldsmith {

struct Polar {
    float radius;
    float angle;  // radians, -pi/2 <= angle < 3pi/2
};

// Display degrees <-> radians: radians x 57.29578 and degrees x 0.017453292, factor, product and
// result all in single precision. Every degree shown, typed, drawn or sent goes through these.
float radiansToDegrees(float radians);
float degreesToRadians(float degrees);

// The one conversion kept in double precision, only its result held in single: the angles of the
// values of a serial scan, whose layout fixes them with the exact factor pi / 180.
float scanDegreesToRadians(double degrees);

// Integer vertex -> single-precision radius and angle, as the tables and the status bar show it.
Polar XYToPolar(int x, int y);
inline Polar XYToPolar(const QPoint &p) { return XYToPolar(p.x(), p.y()); }

// Single-precision polar -> integer vertex, each coordinate truncated toward zero.
QPoint PolarToXY(float radius, float angle);

// The same through Qt's 256-entry sine table (qFastSin/qFastCos); used for sensor data.
QPoint PolarToXYFast(float radius, float angle);

} // namespace fieldsmith
