#include "scan_buffers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace fieldsmith {

namespace {
uint16_t length(int32_t x, int32_t y)
{
    const float r = std::hypot(static_cast<float>(x), static_cast<float>(y));
    return static_cast<uint16_t>(std::min(std::lround(r), 65535L));
}
} // namespace

void cloudAsScanSteps(const ScanBuffers &scan, uint16_t (&distance)[ScanBuffers::ScanValueCount],
                      uint16_t (&intensity)[ScanBuffers::ScanValueCount])
{
    constexpr int steps = ScanBuffers::ScanValueCount;
    constexpr float radiansToSteps = 2.0f * 180.0f / 3.14159265f;
    float nearest[steps];
    // The point nearest each step's own angle, or -1; lengths are worked out for these only.
    int winner[steps];
    std::fill(std::begin(nearest), std::end(nearest), std::numeric_limits<float>::max());
    std::fill(std::begin(winner), std::end(winner), -1);
    const int count = std::clamp(scan.CloudPointCount, 0, int(ScanBuffers::CloudCapacity));
    for (int i = 0; i < count; ++i) {
        const int32_t dx = scan.CloudDistanceX[i], dy = scan.CloudDistanceY[i];
        const int32_t ix = scan.CloudIntensityX[i], iy = scan.CloudIntensityY[i];
        // Both vectors point along the beam; a point that measured nothing has no angle to place it by.
        const bool byDistance = dx != 0 || dy != 0;
        if (!byDistance && ix == 0 && iy == 0)
            continue;
        float angle = byDistance ? std::atan2(static_cast<float>(dy), static_cast<float>(dx))
                                 : std::atan2(static_cast<float>(iy), static_cast<float>(ix));
        // Angles from -90 degrees, so the field (-45 to 225) lies in one piece.
        float position = 450.0f - angle * radiansToSteps;  // (225 - degrees) / 0.5
        if (position > 540.0f + 90.0f)
            position -= 720.0f;
        const long step = std::lround(position);
        if (step < 0 || step >= steps)
            continue;
        const float off = std::fabs(position - static_cast<float>(step));
        if (off >= nearest[step])
            continue;
        nearest[step] = off;
        winner[step] = i;
    }
    for (int step = 0; step < steps; ++step) {
        const int i = winner[step];
        distance[step] = i < 0 ? 0 : length(scan.CloudDistanceX[i], scan.CloudDistanceY[i]);
        intensity[step] = i < 0 ? 0 : length(scan.CloudIntensityX[i], scan.CloudIntensityY[i]);
    }
}

} // namespace fieldsmith
