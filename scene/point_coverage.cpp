/*
 * Builds a byte mask of how much of each pixel the added points cover. addPoint turns a point into
 * a clipped upright rectangle, splits it into runs of columns and passes them row by row to
 * addSpan, which blends them into mask_. The mask and touched_ change in step: a pixel's index is
 * listed when its byte leaves zero, and clear walks that list instead of the whole mask. reset
 * must give the size first, since a mask without pixels makes addPoint return at once.
 */
#include "point_coverage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace fieldsmith {

namespace {
using Fixed = int;  // 16.16
constexpr Fixed kOne = 1 << 16;

Fixed toFixed(double x)
{
    // The conversion cuts towards zero and saturates, because casting a double outside the range
    // of int is undefined. The low end stops at -INT_MAX, which can still be negated.
    const double scaled = x * 65536.;
    if (scaled > double(INT_MAX))
        return INT_MAX;
    if (scaled < double(INT_MIN))
        return -INT_MAX;
    return static_cast<Fixed>(scaled);
}

// The product is formed in 64 bits, since two 16.16 factors of 1.0 already give 2^32.
Fixed fixedMul(Fixed x, Fixed y) { return static_cast<Fixed>((static_cast<long long>(x) * y) >> 16); }

// Whether two coordinates fall on the same 1/64 pixel step, as the rasterizer compares them.
bool sameStep(double a, double b) { return static_cast<int>((b - a) * 64.) == 0; }

struct Point {
    double x;
    double y;
};
} // namespace

uint32_t byteMul(uint32_t x, uint32_t a)
{
    // Each of the four bytes gets a 16-bit lane of its own, so one multiplication serves all of
    // them without carries between lanes, provided a is at most 255.
    uint64_t t = ((static_cast<uint64_t>(x) | (static_cast<uint64_t>(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    // This divides each lane by 255 with rounding: 128 * 127 = 16256, plus 63 and 128 is 16447,
    // and shifted by 8 that is 64 (63.75 exactly).
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

void PointCoverage::reset(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    mask_.assign(static_cast<size_t>(width_) * height_, 0);
    touched_.clear();
}

void PointCoverage::clear()
{
    // This relies on every non-zero byte having its index in touched_; a write to the mask that
    // skipped the list would survive into the next use.
    for (const uint32_t i : touched_)
        mask_[i] = 0;
    touched_.clear();
}

void PointCoverage::addSpan(int x, int length, int y, uint8_t coverage)
{
    // Zero coverage must stop here: the byte would stay 0 and the next span over it would list the
    // pixel a second time.
    if (!coverage || length <= 0 || y < 0 || y >= height_)
        return;
    const int from = std::max(x, 0), to = std::min(x + length, width_);
    uint8_t *row = mask_.data() + static_cast<size_t>(y) * width_;
    for (int i = from; i < to; ++i) {
        uint8_t &a = row[i];
        if (!a)
            touched_.push_back(static_cast<uint32_t>(y) * width_ + i);
        // The alpha a source-over blend of an opaque colour at this coverage leaves.
        a = static_cast<uint8_t>(coverage == 255 ? 255 : coverage + byteMul(a, 255 - coverage));
    }
}

void PointCoverage::addPoint(double x, double y, double penWidth, bool antialiased)
{
    // Written as a negated comparison so that a NaN width is turned away too.
    if (width_ <= 0 || height_ <= 0 || !(penWidth > 0))
        return;
    // drawPoints: the line from the point to 1/63 pixel right of it, its width relative to its length.
    const Point a{x, y};
    const Point b{x + 1 / 63., y};
    const double lineLength = std::hypot(b.x - a.x, b.y - a.y);
    double width = penWidth / lineLength;

    // The square caps lengthen the line by half the pen at each end.
    Point pa = a, pb = b;
    {
        // A pen of 3 gives a relative width of 189, so half * delta.x is 94.5 / 63 = 1.5 pixels at
        // each end.
        const double half = 0.5f * width;
        const Point delta{pb.x - pa.x, pb.y - pa.y};
        pa = {pa.x - half * delta.x, pa.y - half * delta.y};
        pb = {pb.x + half * delta.x, pb.y + half * delta.y};
    }
    // The line is cut where it leaves the device, widened by the pen.
    {
        // The line is horizontal, so offsX is 0 and offsY is half the pen: x is cut at the
        // device's edges, while a centre line just above or below the device is kept because its
        // pen still reaches in.
        const double offsX = std::abs(b.y - a.y) * width * 0.5;
        const double offsY = std::abs(b.x - a.x) * width * 0.5;
        const double low[2] = {0 - offsX, 0 - offsY};
        const double high[2] = {width_ - 1 + 1 + offsX, height_ - 1 + 1 + offsY};
        const auto inside = [&](const Point &p) {
            return p.x >= low[0] && p.x <= high[0] && p.y >= low[1] && p.y <= high[1];
        };
        if (!inside(pa) || !inside(pb)) {
            double t1 = 0, t2 = 1;
            const double o[2] = {pa.x, pa.y};
            const double d[2] = {pb.x - pa.x, pb.y - pa.y};
            // Each axis narrows the part t1..t2 of the line that lies between its limits; once
            // nothing is left, the point covers no pixel.
            for (int i = 0; i < 2; ++i) {
                if (d[i] == 0) {
                    if (o[i] <= low[i] || o[i] >= high[i])
                        return;
                    continue;
                }
                const double inverse = 1 / d[i];
                double tLow = (low[i] - o[i]) * inverse;
                double tHigh = (high[i] - o[i]) * inverse;
                if (tLow > tHigh)
                    std::swap(tLow, tHigh);
                t1 = std::max(t1, tLow);
                t2 = std::min(t2, tHigh);
                if (t1 >= t2)
                    return;
            }
            const Point from = pa;
            const Point along{pb.x - pa.x, pb.y - pa.y};
            pa = {from.x + along.x * t1, from.y + along.y * t1};
            pb = {from.x + along.x * t2, from.y + along.y * t2};
        }
    }
    // The width is relative to the line's length, which the caps and the cut changed.
    {
        // Width times length must remain the pen width. For an uncut pen of 3 the length grows
        // from 1/63 to 3 + 1/63, so the width drops from 189 to about 0.995.
        const double w0 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
        const double w = (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
        if (w == 0)
            return;
        width *= std::sqrt(w0 / w);
    }
    // A horizontal line is rasterized as the vertical one of the same rectangle.
    if (!sameStep(pa.y, pb.y))
        return;  // points are horizontal lines; nothing else comes here
    {
        // The centre line now runs down through the middle: dy is half the pen, and the inverted
        // width makes halfWidth below come out as dx again.
        const double mid = (pa.x + pb.x) * 0.5f;
        const double dx = std::abs(pb.x - pa.x) * 0.5f;
        const double top = pa.y;
        const double dy = width * dx;
        pa = {mid, top - dy};
        pb = {mid, top + dy};
        width = 1 / width;
    }
    if (!sameStep(pa.x, pb.x))
        return;
    if (pa.y > pb.y)
        std::swap(pa, pb);
    const double dy = pb.y - pa.y;
    // Taken before pa.y and pb.y are clamped; a height shortened by the device's edge would make
    // the rectangle narrower as well.
    const double halfWidth = 0.5f * width * dy;
    const double right0 = width_;
    const double bottom0 = height_;
    const double left = std::clamp(pa.x - halfWidth, 0.0, right0);
    const double right = std::clamp(pa.x + halfWidth, 0.0, right0);
    pa.y = std::clamp(pa.y, 0.0, bottom0);
    pb.y = std::clamp(pb.y, 0.0, bottom0);
    if (sameStep(left, right) || sameStep(pa.y, pb.y))
        return;

    if (!antialiased) {
        // Whole pixels whose centres the rectangle holds.
        const int iTop = static_cast<int>(pa.y + 0.5f);
        // A cast alone would turn 0.3 - 0.5 into row 0; -1 leaves the loop empty when the
        // rectangle ends above the first row of centres. The right edge is treated likewise.
        const int iBottom = pb.y < 0.5f ? -1 : static_cast<int>(pb.y - 0.5f);
        const int iLeft = static_cast<int>(left + 0.5f);
        const int iRight = right < 0.5f ? -1 : static_cast<int>(right - 0.5f);
        for (int py = iTop; py <= iBottom; ++py)
            addSpan(iLeft, iRight - iLeft + 1, py, 255);
        return;
    }

    const Fixed iLeft = static_cast<int>(left);
    const Fixed iRight = static_cast<int>(right);
    const Fixed leftWidth = (iLeft + 1) * kOne - toFixed(left);
    const Fixed rightWidth = toFixed(right) - iRight * kOne;
    Fixed coverage[3];
    int xs[3];
    int lengths[3];
    int spans = 1;
    if (iLeft == iRight) {
        coverage[0] = (leftWidth + rightWidth) * 255;
        xs[0] = iLeft;
        lengths[0] = 1;
    } else {
        // For left 2.25 and right 5.5, column 2 gets 0.75, columns 3 and 4 are full and column 5
        // gets 0.5; over a full row that is 191, 255 and 127.
        coverage[0] = leftWidth * 255;
        xs[0] = iLeft;
        lengths[0] = 1;
        // A left edge exactly on a pixel boundary has no partial column, so the first span takes
        // in the full columns too.
        if (leftWidth == kOne) {
            lengths[0] = iRight - iLeft;
        } else if (iRight - iLeft > 1) {
            coverage[1] = 255 * kOne;
            xs[1] = iLeft + 1;
            lengths[1] = iRight - iLeft - 1;
            ++spans;
        }
        if (rightWidth) {
            coverage[spans] = rightWidth * 255;
            xs[spans] = iRight;
            lengths[spans] = 1;
            ++spans;
        }
    }
    const Fixed topRow = static_cast<int>(pa.y) * kOne;
    const Fixed bottomRow = static_cast<int>(pb.y) * kOne;
    const Fixed yTop = toFixed(pa.y);
    const Fixed yBottom = toFixed(pb.y);
    for (Fixed row = topRow; row <= bottomRow; row += kOne) {
        // The share of this row between top and bottom: from 1.25 to 3.5, rows 1, 2 and 3 get
        // 0.75, 1 and 0.5. A bottom exactly on a boundary gives a last row of 0, which addSpan
        // drops.
        const Fixed rowHeight = std::min(row + kOne, yBottom) - std::max(row, yTop);
        const int py = row >> 16;
        if (py >= height_)
            break;
        for (int i = 0; i < spans; ++i)
            addSpan(xs[i], lengths[i], py, static_cast<uint8_t>(fixedMul(rowHeight, coverage[i]) >> 16));
    }
}

} // namespace fieldsmith
