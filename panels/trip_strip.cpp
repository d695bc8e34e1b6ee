/*
 * Paints three output rows against a common time axis, with the design's trips as filled bars, the
 * recorded ones as a thin line beneath them, and a vertical cursor at the current position. The
 * setters store their data and schedule a repaint. xOf and timeAt convert between milliseconds and
 * pixels for painting and clicks, and a left click becomes a seekRequested signal; the cursor
 * itself moves only through setPosition.
 */
#include "trip_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace fieldsmith {

namespace {
const QColor kOutputColours[3] = {QColor(255, 255, 128), QColor(255, 128, 0), QColor(255, 0, 0)};
}

TripStrip::TripStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TripStrip"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void TripStrip::setDuration(uint32_t ms)
{
    // At least 1, because xOf divides by the duration.
    duration_ = std::max<uint32_t>(ms, 1);
    update();
}

void TripStrip::setTrips(int output, const QVector<Span> &design, const QVector<Span> &recorded)
{
    // The output number indexes the three-element arrays, so others are ignored.
    if (output < 0 || output > 2)
        return;
    design_[output] = design;
    recorded_[output] = recorded;
    update();
}

void TripStrip::setPosition(uint32_t ms)
{
    if (ms == position_)
        return;
    position_ = ms;
    update();
}

// Times past the end land on the right edge. With 500 usable pixels and a duration of 10000 ms,
// 2500 ms falls 125 pixels right of the label column. The product is formed in double because it
// could overflow 32 bits.
int TripStrip::xOf(uint32_t ms) const
{
    const int w = std::max(1, width() - kLabel - 2);
    return kLabel + static_cast<int>(double(std::min(ms, duration_)) * w / duration_);
}

// The inverse of xOf; points left or right of the axis give 0 or the full duration.
uint32_t TripStrip::timeAt(int x) const
{
    const int w = std::max(1, width() - kLabel - 2);
    const double t = double(std::clamp(x - kLabel, 0, w)) * duration_ / w;
    return static_cast<uint32_t>(t);
}

int TripStrip::rowCentre(int output) const { return 2 + output * kRow + kRow / 2; }

void TripStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    for (int k = 0; k < 3; ++k) {
        const int top = 2 + k * kRow;
        p.setPen(palette().text().color());
        p.drawText(QRect(2, top, kLabel - 4, kRow), Qt::AlignVCenter | Qt::AlignLeft,
                   tr("Out %1").arg(k + 1));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        for (const Span &s : design_[k]) {
            const int x1 = xOf(s.startMs);
            // At least two pixels wide, so that a very short trip stays visible.
            const int x2 = std::max(x1 + 2, xOf(s.endMs));
            p.setBrush(kOutputColours[k]);
            p.drawRect(QRect(x1, top + 1, x2 - x1, kRow - 5));
        }
        // The sensor's own outputs, as recorded.
        p.setPen(QPen(QColor(60, 60, 60), 2));
        for (const Span &s : recorded_[k]) {
            const int x1 = xOf(s.startMs);
            p.drawLine(x1, top + kRow - 2, std::max(x1 + 1, xOf(s.endMs)), top + kRow - 2);
        }
    }
    p.setPen(QPen(QColor(0, 90, 200), 2));
    const int x = xOf(position_);
    p.drawLine(x, 0, x, height());
}

void TripStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = (event->pos().y() - 2) / kRow;
    const uint32_t t = timeAt(event->pos().x());
    if (row >= 0 && row < 3) {
        for (const Span &s : design_[row]) {
            // A trip a few pixels wide is hit within its drawn width.
            if (event->pos().x() >= xOf(s.startMs) && event->pos().x() <= std::max(xOf(s.startMs) + 2, xOf(s.endMs))) {
                // A click on a bar goes to the start of that trip, not to the time under the
                // pointer.
                emit seekRequested(s.startMs);
                return;
            }
        }
    }
    // Elsewhere the time under the pointer is used; in the label column that is 0.
    emit seekRequested(t);
}

} // namespace fieldsmith
