#pragma once

#include "recording_file.h"

#include <QString>

#include <cstdint>

namespace fieldsmith::sim {

// A recorded drive as the emulated sensor's surroundings: at scene time t the revolution recorded
// at t (the drive played over and over), asked for by model angle like the synthetic scene.
class RecordedScene {
public:
    bool open(const QString &path, QString *error);

    uint16_t distance(double degrees, double seconds) const;
    uint16_t intensity(double degrees, double seconds) const;

private:
    // The step of the revolution at `seconds` nearest to `degrees`; false when none lies there.
    bool step(double degrees, double seconds, const QVector<uint16_t> **values, int *index, bool intensity) const;
    const MeasuredRevolution &revolutionAt(double seconds) const;

    RecordingFile file_;
    mutable int current_ = -1;
    mutable MeasuredRevolution revolution_;
};

} // namespace fieldsmith::sim
