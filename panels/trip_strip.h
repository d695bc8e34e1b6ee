#pragma once

#include <QVector>
#include <QWidget>

#include <cstdint>

namespace fieldsmith {

// The time strip under the view during a replay: one row per output across the whole drive, the
// design's trips as bars in the output's colour and the sensor's recorded trips as a thin line
// beneath them, and the playing position. A click on a trip seeks to its start, a click elsewhere
// to the time clicked.
class TripStrip : public QWidget {
    Q_OBJECT
public:
    struct Span {
        uint32_t startMs;
        uint32_t endMs;
    };

    explicit TripStrip(QWidget *parent = nullptr);

    void setDuration(uint32_t ms);
    void setTrips(int output, const QVector<Span> &design, const QVector<Span> &recorded);
    void setPosition(uint32_t ms);
    uint32_t position() const { return position_; }

    // Where time `ms` is drawn, and the time at x: for tests and the mouse alike.
    int xOf(uint32_t ms) const;
    uint32_t timeAt(int x) const;
    int rowCentre(int output) const;

    QSize sizeHint() const override { return QSize(400, 3 * kRow + 4); }
    QSize minimumSizeHint() const override { return QSize(100, 3 * kRow + 4); }

signals:
    void seekRequested(uint32_t ms);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    static constexpr int kRow = 14;
    static constexpr int kLabel = 40;  // room for "Out 1"

    uint32_t duration_ = 1;
    uint32_t position_ = 0;
    QVector<Span> design_[3];
    QVector<Span> recorded_[3];
};

} // namespace fieldsmith
