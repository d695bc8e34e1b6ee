#pragma once

// What one output area may hold for the sensor to receive it exactly as it is drawn. The area
// frame carries Polygon and Rectangle vertices as signed 16-bit millimetres in 100 slots, an Arc
// as whole degrees and an unsigned 16-bit radius, and the distance of Straight, Fan and Ratio as
// an unsigned 16-bit value. The editors keep what they write inside these bounds; the link's check
// (link/wire_limits.h) refuses a design that breaks them before anything is sent.

#include <QPoint>

namespace fieldsmith::wire {

constexpr int CoordinateMin = -32768;
constexpr int CoordinateMax = 32767;
constexpr int ArcRadiusMax = 65535;
constexpr int DistanceMin = 0;
constexpr int DistanceMax = 65535;
constexpr int MaxVertices = 100;  // of a Polygon or Rectangle

inline bool coordinateFits(int value) { return value >= CoordinateMin && value <= CoordinateMax; }
inline bool distanceFits(int value) { return value >= DistanceMin && value <= DistanceMax; }

// The radius the area frame carries for an Arc vertex: the single-precision radius truncated.
long long arcRadius(const QPoint &vertex);

// Each coordinate pulled into CoordinateMin..CoordinateMax (a vertex typed or dragged in X/Y).
QPoint clampCoordinates(const QPoint &vertex);

// A vertex beyond the coordinate range moved back toward the sensor along its own ray, to the
// last whole-millimetre point that fits (a vertex typed in polar form keeps its angle).
QPoint limitAlongRay(const QPoint &vertex);

// An Arc vertex beyond ArcRadiusMax moved onto that radius at its own angle.
QPoint clampArcRadius(const QPoint &vertex);

// A vertex of an output of `shape` as the editors may store it: Arc vertices inside the radius,
// the distance (Y) of Straight, Fan and Ratio inside DistanceMin..DistanceMax, and every other
// vertex inside the coordinate range.
QPoint keepOnWire(int shape, const QPoint &vertex);

} // namespace fieldsmith::wire
