#include "recorded_scene.h"

#include <algorithm>
#include <cmath>

namespace fieldsmith::sim {

bool RecordedScene::open(const QString &path, QString *error)
{
    if (!file_.open(path, error))
        return false;
    if (file_.revolutionCount() == 0) {
        *error = QStringLiteral("%1 holds no revolution").arg(path);
        return false;
    }
    return true;
}

const MeasuredRevolution &RecordedScene::revolutionAt(double seconds) const
{
    // 64 bits: a drive whose last revolution lies 2^32 - 1 ms after its first spans 2^32 ms.
    const uint64_t first = file_.revolutionTime(0);
    const uint64_t span = file_.revolutionTime(file_.revolutionCount() - 1) - first + 1;
    const auto ms = static_cast<uint64_t>(std::clamp(seconds, 0.0, 1e15) * 1000.0);
    const int n = std::max(0, file_.revolutionAt(static_cast<uint32_t>(first + ms % span)));
    if (n != current_) {
        QString error;
        // A revolution that does not decode shows as no echo at all.
        if (!file_.revolution(n, &revolution_, &error))
            revolution_ = MeasuredRevolution();
        current_ = n;
    }
    return revolution_;
}

bool RecordedScene::step(double degrees, double seconds, const QVector<uint16_t> **values, int *index,
                         bool intensity) const
{
    const MeasuredRevolution &r = revolutionAt(seconds);
    for (const ScanSegment &s : r.segments) {
        const int n = s.distance.size();
        if (n == 0)
            continue;
        double i;
        if (r.polled) {
            i = std::round((225.0 - degrees) * 2.0);  // value i at model angle 225 - i / 2
        } else {
            const int span = segmentSpan(s);
            if (span <= 0)
                continue;
            // Step i of a packet lies at model angle A - 90 + i * span / N.
            i = std::round((degrees - (s.startAngle - 90)) * n / span);
        }
        if (i >= 0 && i < n) {
            *values = intensity ? &s.intensity : &s.distance;
            *index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

uint16_t RecordedScene::distance(double degrees, double seconds) const
{
    const QVector<uint16_t> *values = nullptr;
    int i = 0;
    return step(degrees, seconds, &values, &i, false) ? values->value(i) : 0;
}

uint16_t RecordedScene::intensity(double degrees, double seconds) const
{
    const QVector<uint16_t> *values = nullptr;
    int i = 0;
    return step(degrees, seconds, &values, &i, true) ? values->value(i) : 0;
}

} // namespace fieldsmith::sim
