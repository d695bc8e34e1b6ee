#pragma once

#include <QPointF>

#include <cstdint>

namespace fieldsmith::sim {

// What the emulated sensor looks at: a rectangular hall around it and a round object that wanders
// through the field ahead, through the arcs of the factory areas. Sizes follow the model's range.
// Angles are model degrees (from +X towards +Y), time is seconds since the emulator started.
class SyntheticScene {
public:
    explicit SyntheticScene(int maxRange);

    uint16_t distance(double degrees, double seconds) const;
    uint16_t intensity(double degrees, double seconds) const;

    QPointF objectCentre(double seconds) const;
    double objectRadius() const { return objectRadius_; }
    int maxRange() const { return maxRange_; }

private:
    // Distance along the ray to the nearest surface, and whether that surface is the object.
    double cast(double degrees, double seconds, bool *hitObject) const;

    int maxRange_;
    double halfWidth_, front_, back_, objectRadius_;
};

} // namespace fieldsmith::sim
