/*
 * Turns a step number within a measured segment into its scene angle, spreading a streamed
 * packet's span evenly over its values.
 */
#include "scan_revolution.h"

#include "polar.h"

namespace fieldsmith {

int segmentSpan(const ScanSegment &segment)
{
    const int a = segment.startAngle, b = segment.endAngle;
    // Equal angles count as a full turn: 45 to 45 gives 360, while 315 to 45 gives 90.
    return a < b ? b - a : b + 360 - a;
}

float sceneStepRadians(const MeasuredRevolution &revolution, const ScanSegment &segment, int i)
{
    if (revolution.polled)
        return scanDegreesToRadians(i * 0.5 + 135);
    const int n = segment.distance.size();
    const float step = static_cast<float>(segmentSpan(segment)) / static_cast<float>(n);
    return degreesToRadians(static_cast<float>(90 - segment.startAngle) - static_cast<float>(i) * step);
}

} // namespace fieldsmith
