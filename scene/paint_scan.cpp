#include "paint_scan.h"

#include "polar.h"
#include "scan_buffers.h"

#include <QPainter>
#include <QtMath>

#include <climits>

using namespace fieldsmith;

namespace {
enum DisplayStyle { Graph = 0, Cloud = 1, Line = 2 };
}

QPoint fieldsmith::serialScanPoint(int index, int value)
{
    const float angle = scanDegreesToRadians(index * 0.5 + 135);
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

    // A dense cloud puts many points on one screen pixel. Under a plain scale-and-shift transform the
    // points are taken to the screen and each run of points on the same pixel is drawn once: the same
    // picture at a fraction of the cost. Pen widths are taken along to keep their on-screen size.
    const QTransform transform = painter->worldTransform();
    double widthFactor = 1.0;
    const QPolygonF *drawn = nullptr;
    QPolygonF scenePoints;
    if (transform.type() <= QTransform::TxScale) {
        // What QTransform::map does for a scale and shift, without its per-point type dispatch.
        const double m11 = transform.m11(), m22 = transform.m22(), dx = transform.dx(), dy = transform.dy();
        device_.resize(points_.size());
        QPointF *out = device_.data();
        QPaintDevice *target = painter->device();
        if (style == Cloud && target) {
            // Points have no order: one per pixel of the target, and none outside it. Only the
            // marks set here are cleared again, so the per-pixel table is not wiped at every paint.
            const int w = target->width(), h = target->height();
            const size_t pixels = static_cast<size_t>(w) * h;
            if (seen_.size() != pixels)
                seen_.assign(pixels, false);
            marked_.clear();
            for (const QPoint &p : qAsConst(points_)) {
                const QPointF d(m11 * p.x() + dx, m22 * p.y() + dy);
                const int x = qFloor(d.x()), y = qFloor(d.y());
                if (x < -2 || y < -2 || x >= w + 2 || y >= h + 2)
                    continue;
                if (x >= 0 && y >= 0 && x < w && y < h) {
                    const size_t at = static_cast<size_t>(y) * w + x;
                    if (seen_[at])
                        continue;
                    seen_[at] = true;
                    marked_.push_back(at);
                }
                *out++ = d;
            }
            for (const size_t at : marked_)
                seen_[at] = false;
        } else {
            QPoint lastPixel(INT_MIN, INT_MIN);
            for (const QPoint &p : qAsConst(points_)) {
                const QPointF d(m11 * p.x() + dx, m22 * p.y() + dy);
                const QPoint pixel(qFloor(d.x()), qFloor(d.y()));
                if (pixel == lastPixel)
                    continue;
                lastPixel = pixel;
                *out++ = d;
            }
        }
        device_.resize(static_cast<int>(out - device_.data()));
        painter->setWorldTransform(QTransform());
        widthFactor = qAbs(transform.m11());
        drawn = &device_;
    } else {
        scenePoints = QPolygonF(points_);
        drawn = &scenePoints;
    }

    if (style == Graph) {
        painter->setPen(QPen(QBrush(Qt::gray), widthFactor, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(intensity_ ? QColor(0, 0, 255, 50) : QColor(0, 255, 0, 80));
        painter->drawPolygon(*drawn, Qt::WindingFill);
    } else {
        // Two pixels wide on screen at every zoom.
        painter->setPen(QPen(QBrush(intensity_ ? Qt::blue : Qt::green), 2 / *scale_ * widthFactor, Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        if (style == Cloud)
            painter->drawPoints(*drawn);
        else
            painter->drawPolygon(*drawn, Qt::OddEvenFill);
    }
    painter->setWorldTransform(transform);
}

PAINT_OUTLINE::PAINT_OUTLINE(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(false, width, height, scan, scale)
{
}

PAINT_STRENGTH::PAINT_STRENGTH(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(true, width, height, scan, scale)
{
}
