/*
 * Works out what a ray from the origin meets at a given time: the wall of a rectangle or, if
 * nearer, a moving circle. cast() does the geometry with sizes the constructor derives from the
 * range, and distance() and intensity() turn its result into 16-bit readings. No call changes any
 * state, so the same angle and time give the same reading.
 */
#include "synthetic_scene.h"

#include "polar.h"

#include <algorithm>
#include <cmath>

namespace fieldsmith::sim {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

SyntheticScene::SyntheticScene(int maxRange)
    : maxRange_(maxRange),
      halfWidth_(maxRange * 0.45),
      front_(maxRange * 0.85),
      back_(maxRange * 0.3),
      objectRadius_(std::max(150.0, maxRange / 40.0))
{
}

QPointF SyntheticScene::objectCentre(double seconds) const
{
    // Two slow sines of unrelated periods: the object comes close, drifts sideways and leaves.
    return QPointF(maxRange_ * 0.25 * std::sin(2 * kPi * seconds / 7.0),
                   maxRange_ * (0.35 + 0.2 * std::sin(2 * kPi * seconds / 5.0)));
}

double SyntheticScene::cast(double degrees, double seconds, bool *hitObject) const
{
    const double a = degreesToRadians(static_cast<float>(degrees));
    const double c = std::cos(a), s = std::sin(a);
    double wall = 1e12;
    // A ray parallel to a pair of walls never meets them, and the test avoids dividing by nearly
    // zero.
    if (std::abs(c) > 1e-9)
        wall = std::min(wall, halfWidth_ / std::abs(c));
    if (std::abs(s) > 1e-9)
        wall = std::min(wall, (s > 0 ? front_ : back_) / std::abs(s));

    const QPointF o = objectCentre(seconds);
    // For a unit direction the ray meets the circle at along ± sqrt(disc). A negative disc is a
    // miss; the minus sign gives the near side.
    const double along = c * o.x() + s * o.y();
    const double disc = along * along - (o.x() * o.x() + o.y() * o.y()) + objectRadius_ * objectRadius_;
    *hitObject = false;
    if (disc >= 0) {
        const double t = along - std::sqrt(disc);
        // A circle behind the sensor gives a negative t.
        if (t > 0 && t < wall) {
            *hitObject = true;
            return t;
        }
    }
    return wall;
}

uint16_t SyntheticScene::distance(double degrees, double seconds) const
{
    bool object = false;
    const double d = cast(degrees, seconds, &object);
    return static_cast<uint16_t>(std::clamp(d, 0.0, static_cast<double>(maxRange_)));
}

uint16_t SyntheticScene::intensity(double degrees, double seconds) const
{
    bool object = false;
    const double d = cast(degrees, seconds, &object);
    // A bright reflector on the object; the walls return less the farther they are.
    const double value = object ? maxRange_ * 0.2 : maxRange_ * 0.12 * (1.0 - 0.6 * d / maxRange_);
    return static_cast<uint16_t>(std::clamp(value, 0.0, static_cast<double>(maxRange_)));
}

} // namespace fieldsmith::sim
