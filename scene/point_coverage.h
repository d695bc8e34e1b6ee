#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fieldsmith {

// The coverage of points, as the raster painter gives it when QPainter::drawPoints strokes them
// with a solid, square-capped pen wider than a pixel under a plain scale-and-shift transform.
//
// The painter turns each point into a line 1/63 pixel long and rasterizes it, with its square caps,
// as a rectangle one pen wide. Antialiased, a pixel's coverage is the share of it that the
// rectangle covers, in 255ths of the painter's 16.16 fixed point; without antialiasing, the pixels
// whose centres the rectangle holds are covered whole. This works the rectangles out the same way,
// step for step, so a lone point covers the same pixels by the same amounts. Where points overlap,
// their coverages combine as the painter's successive source-over blends combine the alpha of what
// they draw.
//
// The mask keeps its storage from use to use; clear() zeroes only what was touched.
class PointCoverage {
public:
    // An empty mask of width x height pixels.
    void reset(int width, int height);
    // One point at device position (x, y), drawn with a pen penWidth pixels wide.
    void addPoint(double x, double y, double penWidth, bool antialiased = true);
    // Zeroes the touched pixels again.
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels with coverage since the last clear, as y * width + x, each once, in the order
    // they were first touched.
    const std::vector<uint32_t> &touched() const { return touched_; }
    uint8_t coverage(uint32_t index) const { return mask_[index]; }
    uint8_t coverageAt(int x, int y) const { return mask_[static_cast<size_t>(y) * width_ + x]; }

private:
    void addSpan(int x, int length, int y, uint8_t coverage);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> mask_;
    std::vector<uint32_t> touched_;
};

// x * a / 255 per 8-bit channel of a 32-bit pixel, rounded as the raster painter rounds it.
uint32_t byteMul(uint32_t x, uint32_t a);

} // namespace fieldsmith
