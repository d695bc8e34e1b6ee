#pragma once

// One revolution of the scanner as it was measured: distances and intensities per step, in the
// pieces it arrived in. A streamed revolution keeps each "Cloud" packet's start angle, end angle and
// values, so it can be put back into the scan record exactly as the link put it there; a polled scan
// is the 540 half-degree values of "RScan" (and of the latest "RStre"), in the scan record's order.

#include <QVector>

#include <cstdint>

namespace fieldsmith {

struct ScanSegment {
    int startAngle = 0;  // A of the packet, degrees (stream angles: 45 is model angle -45)
    int endAngle = 0;    // B of the packet
    QVector<uint16_t> distance;   // as received, before any clamp
    QVector<uint16_t> intensity;  // as many as distance

    bool operator==(const ScanSegment &o) const
    {
        return startAngle == o.startAngle && endAngle == o.endAngle && distance == o.distance
            && intensity == o.intensity;
    }
};

struct MeasuredRevolution {
    // False: streamed packets. True: one segment of 540 polled values, value i at scene angle
    // 135 + i / 2 degrees (model angle 225 - i / 2), as the scan record holds them; its angles unused.
    bool polled = false;
    QVector<ScanSegment> segments;

    int stepCount() const
    {
        int n = 0;
        for (const ScanSegment &s : segments)
            n += s.distance.size();
        return n;
    }
    bool operator==(const MeasuredRevolution &o) const { return polled == o.polled && segments == o.segments; }
};

// The span of a streamed packet in degrees, as the link takes it: B - A, or B + 360 - A when the
// packet wraps past 360. 0 or less: the packet cannot be spread over any angle.
int segmentSpan(const ScanSegment &segment);

// The scene angle in radians (single precision, exactly as the link and the scan items compute it)
// of step `i` of `segment`: for a streamed packet (90 - A) - i * span / N degrees, for a polled scan
// 135 + i / 2 degrees.
float sceneStepRadians(const MeasuredRevolution &revolution, const ScanSegment &segment, int i);

} // namespace fieldsmith
