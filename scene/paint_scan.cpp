#include "paint_scan.h"

#include "polar.h"
#include "scan_buffers.h"

#include <QPainter>

using namespace fieldsmith;

namespace {
enum DisplayStyle { Graph = 0, Cloud = 1, Line = 2 };
}

QPoint fieldsmith::serialScanPoint(int index, int value)
{
    const float angle = static_cast<float>((index * 0.5 + 135) * 0.017453292519943295);
    return PolarToXYFast(static_cast<float>(value), angle);
}

PaintScanItem::PaintScanItem(bool intensity, double width, double height, ScanBuffers *scan, double *scale)
    : intensity_(intensity)
    , width_(width)
    , height_(height)
    , scan_(scan)
    , scale_(scale)
{
    setZValue(intensity ? 5 : 6);
    setFlag(ItemIsSelectable);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

QRectF PaintScanItem::boundingRect() const
{
    return QRectF(-width_ / 2, -height_ / 2, width_, height_);
}

QPainterPath PaintScanItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PaintScanItem::setSceneSize(double width, double height)
{
    prepareGeometryChange();
    width_ = width;
    height_ = height;
}

void PaintScanItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int style = scan_->DisplayMode;
    if (style != Graph && style != Cloud && style != Line)
        return;

    points_.clear();
    points_ << QPoint(0, 0);  // the sensor first
    if (scan_->LinkType == 0) {
        const uint16_t *values = intensity_ ? scan_->ScanIntensity : scan_->ScanDistance;
        points_.reserve(ScanBuffers::ScanValueCount + 1);
        for (int i = 0; i < ScanBuffers::ScanValueCount; ++i)
            points_ << serialScanPoint(i, values[i]);
    } else if (scan_->LinkType == 1) {
        const int32_t *xs = intensity_ ? scan_->CloudIntensityX : scan_->CloudDistanceX;
        const int32_t *ys = intensity_ ? scan_->CloudIntensityY : scan_->CloudDistanceY;
        const int count = qBound(0, scan_->CloudPointCount, int(ScanBuffers::CloudCapacity));
        points_.resize(count + 1);
        QPoint *out = points_.data() + 1;
        for (int i = 0; i < count; ++i)
            out[i] = QPoint(xs[i], ys[i]);
    } else {
        return;
    }

    if (style == Graph) {
        painter->setPen(QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(intensity_ ? QColor(0, 0, 255, 50) : QColor(0, 255, 0, 80));
        painter->drawPolygon(points_, Qt::WindingFill);
        return;
    }
    // Two pixels wide on screen at every zoom.
    painter->setPen(QPen(QBrush(intensity_ ? Qt::blue : Qt::green), 2 / *scale_, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    if (style == Cloud)
        painter->drawPoints(points_);
    else
        painter->drawPolygon(points_, Qt::OddEvenFill);
}

PAINT_OUTLINE::PAINT_OUTLINE(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(false, width, height, scan, scale)
{
}

PAINT_STRENGTH::PAINT_STRENGTH(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(true, width, height, scan, scale)
{
}
