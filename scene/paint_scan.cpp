#include "paint_scan.h"

#include "point_coverage.h"
#include "polar.h"
#include "scan_buffers.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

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

const QPolygon &PaintScanItem::serialPoints()
{
    const uint16_t *values = intensity_ ? scan_->ScanIntensity : scan_->ScanDistance;
    const int count = ScanBuffers::ScanValueCount;
    if (serial_.isEmpty() || !std::equal(values, values + count, serialValues_.cbegin())) {
        serialValues_.assign(values, values + count);
        ++projections_;
        serial_.resize(count + 1);
        serial_[0] = QPoint(0, 0);  // the sensor first
        for (int i = 0; i < count; ++i)
            serial_[i + 1] = serialScanPoint(i, values[i]);
    }
    return serial_;
}

QRectF PaintScanItem::scanBounds()
{
    int left = 0, right = 0, top = 0, bottom = 0;  // the sensor
    const auto take = [&](int x, int y) {
        left = qMin(left, x);
        right = qMax(right, x);
        top = qMin(top, y);
        bottom = qMax(bottom, y);
    };
    if (scan_->LinkType == 0) {
        for (const QPoint &p : serialPoints())
            take(p.x(), p.y());
    } else if (scan_->LinkType == 1) {
        const int32_t *xs = intensity_ ? scan_->CloudIntensityX : scan_->CloudDistanceX;
        const int32_t *ys = intensity_ ? scan_->CloudIntensityY : scan_->CloudDistanceY;
        const int count = qBound(0, scan_->CloudPointCount, int(ScanBuffers::CloudCapacity));
        for (int i = 0; i < count; ++i)
            take(xs[i], ys[i]);
    } else {
        return {};
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

namespace {
// Room around the points for the pen (one scene unit in Graph style, two pixels otherwise) and
// its antialiased edge, in scene units at `pixelsPerUnit`.
double marginAt(double pixelsPerUnit)
{
    return (pixelsPerUnit > 0 ? 4 / pixelsPerUnit : 0) + 2;
}
} // namespace

double PaintScanItem::penMargin() const
{
    return marginAt(*scale_);
}

void PaintScanItem::scanArrived()
{
    QRectF next = scanBounds();
    if (next.isValid()) {
        const double m = penMargin();
        next.adjust(-m, -m, m, m);
    }
    // The areas under the old and the new scan are repainted with them, and nothing else is.
    if (!drawn_.isEmpty())
        update(drawn_);
    if (!next.isEmpty())
        update(next);
}

void PaintScanItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    drawn_ = QRectF();
    const int style = scan_->DisplayMode;
    if (style != Graph && style != Cloud && style != Line)
        return;

    // The sensor first, then the scan: a serial scan as projected when it arrived, a cloud as stored.
    const QPoint *serial = nullptr;
    const int32_t *xs = nullptr;
    const int32_t *ys = nullptr;
    int count = 0;
    if (scan_->LinkType == 0) {
        const QPolygon &points = serialPoints();
        serial = points.constData();
        count = points.size();
    } else if (scan_->LinkType == 1) {
        xs = intensity_ ? scan_->CloudIntensityX : scan_->CloudDistanceX;
        ys = intensity_ ? scan_->CloudIntensityY : scan_->CloudDistanceY;
        count = qBound(0, scan_->CloudPointCount, int(ScanBuffers::CloudCapacity));
    } else {
        return;
    }
    const auto forEachPoint = [&](auto &&visit) {
        if (serial) {
            for (int i = 0; i < count; ++i)
                visit(serial[i].x(), serial[i].y());
        } else {
            visit(0, 0);
            for (int i = 0; i < count; ++i)
                visit(xs[i], ys[i]);
        }
    };
    int left = 0, right = 0, top = 0, bottom = 0;  // the sensor is always among the points
    const auto extend = [&](int x, int y) {
        left = qMin(left, x);
        right = qMax(right, x);
        top = qMin(top, y);
        bottom = qMax(bottom, y);
    };

    // A dense cloud puts many points on one screen pixel. Under a plain scale-and-shift transform the
    // points are taken to the screen and each run of points on the same pixel is drawn once: the same
    // picture at a fraction of the cost. Pen widths are taken along to keep their on-screen size.
    const QTransform transform = painter->worldTransform();
    double widthFactor = 1.0;
    double pixelsPerUnit = 0;
    const QPolygonF *drawn = nullptr;
    QPolygonF scenePoints;
    QPaintDevice *const device = painter->device();
    const QSize targetSize = device ? QSize(device->width(), device->height()) : QSize();
    // The points as last projected, when nothing they came from has changed since: a revolution
    // is painted into the window and again wherever the view is rendered.
    const auto sameProjection = [&] {
        if (projectedTransform_ != transform || projectedTarget_ != targetSize || projectedStyle_ != style
            || projectedCount_ != count || projectedSerial_ != (serial != nullptr))
            return false;
        if (serial)
            return projectedGeneration_ == projections_;
        return std::equal(xs, xs + count, projectedXs_.cbegin()) && std::equal(ys, ys + count, projectedYs_.cbegin());
    };
    if (transform.type() <= QTransform::TxScale && device_.size() > 0 && sameProjection()) {
        left = projectedBounds_.left();
        top = projectedBounds_.top();
        right = projectedBounds_.right();
        bottom = projectedBounds_.bottom();
        painter->setWorldTransform(QTransform());
        widthFactor = qAbs(transform.m11());
        pixelsPerUnit = qMin(qAbs(transform.m11()), qAbs(transform.m22()));
        drawn = &device_;
    } else if (transform.type() <= QTransform::TxScale) {
        // What QTransform::map does for a scale and shift, without its per-point type dispatch.
        const double m11 = transform.m11(), m22 = transform.m22(), dx = transform.dx(), dy = transform.dy();
        device_.resize(serial ? count : count + 1);
        QPointF *out = device_.data();
        QPaintDevice *target = device;
        if (style == Cloud && target) {
            // Points have no order: one per pixel of the target, and none outside it. Only the
            // marks set here are cleared again, so the per-pixel table is not wiped at every paint.
            const int w = target->width(), h = target->height();
            const size_t pixels = static_cast<size_t>(w) * h;
            if (seen_.size() != pixels)
                seen_.assign(pixels, 0);
            marked_.clear();
            forEachPoint([&](int px, int py) {
                extend(px, py);
                const QPointF d(m11 * px + dx, m22 * py + dy);
                // Points more than two pixels outside are dropped; for the rest the pixel is the
                // floor, taken by truncating a shifted non-negative value (std::floor is a call).
                if (!(d.x() >= -2.0 && d.y() >= -2.0 && d.x() < w + 2.0 && d.y() < h + 2.0))
                    return;
                const int x = static_cast<int>(d.x() + 2.0) - 2, y = static_cast<int>(d.y() + 2.0) - 2;
                if (x >= 0 && y >= 0 && x < w && y < h) {
                    const size_t at = static_cast<size_t>(y) * w + x;
                    if (seen_[at])
                        return;
                    seen_[at] = 1;
                    marked_.push_back(at);
                }
                *out++ = d;
            });
            for (const size_t at : marked_)
                seen_[at] = 0;
        } else {
            QPoint lastPixel(INT_MIN, INT_MIN);
            forEachPoint([&](int px, int py) {
                extend(px, py);
                const QPointF d(m11 * px + dx, m22 * py + dy);
                const QPoint pixel(qFloor(d.x()), qFloor(d.y()));
                if (pixel == lastPixel)
                    return;
                lastPixel = pixel;
                *out++ = d;
            });
        }
        device_.resize(static_cast<int>(out - device_.data()));
        ++projectionVersion_;
        projectedTransform_ = transform;
        projectedTarget_ = targetSize;
        projectedStyle_ = style;
        projectedCount_ = count;
        projectedSerial_ = serial != nullptr;
        projectedGeneration_ = projections_;
        if (serial) {
            projectedXs_.clear();
            projectedYs_.clear();
        } else {
            projectedXs_.assign(xs, xs + count);
            projectedYs_.assign(ys, ys + count);
        }
        projectedBounds_ = QRect(QPoint(left, top), QPoint(right, bottom));
        painter->setWorldTransform(QTransform());
        widthFactor = qAbs(transform.m11());
        pixelsPerUnit = qMin(qAbs(m11), qAbs(m22));
        drawn = &device_;
    } else {
        scenePoints.reserve(serial ? count : count + 1);
        forEachPoint([&](int px, int py) {
            extend(px, py);
            scenePoints << QPointF(px, py);
        });
        pixelsPerUnit = std::sqrt(qAbs(transform.determinant()));
        drawn = &scenePoints;
    }
    const double m = marginAt(pixelsPerUnit);
    drawn_ = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-m, -m, m, m);

    if (style == Graph) {
        painter->setPen(QPen(QBrush(Qt::gray), widthFactor, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(intensity_ ? QColor(0, 0, 255, 50) : QColor(0, 255, 0, 80));
        painter->drawPolygon(*drawn, Qt::WindingFill);
    } else {
        // Two pixels wide on screen at every zoom.
        painter->setPen(QPen(QBrush(intensity_ ? Qt::blue : Qt::green), 2 / *scale_ * widthFactor, Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        if (style != Cloud)
            painter->drawPolygon(*drawn, Qt::OddEvenFill);
        else if (drawn != &device_ || !drawCloudLayer(painter))
            painter->drawPoints(*drawn);
    }
    painter->setWorldTransform(transform);
}

bool PaintScanItem::drawCloudLayer(QPainter *painter)
{
    const QPen &pen = painter->pen();
    const double penWidth = pen.widthF();
    // The coverage is that of the raster painter (an OpenGL viewport draws its points itself), of
    // points with a pen wider than a pixel (thinner ones take another road in the painter), laid
    // over what is there; and only where the painter's pixels are the device's own: a high-DPI
    // device strokes the points at its own scale.
    QPaintDevice *target = painter->device();
    if (!target || !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster || !(penWidth > 1)
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0
        || target->devicePixelRatioF() != 1.0 || painter->deviceTransform().type() > QTransform::TxTranslate)
        return false;
    const int w = target->width(), h = target->height();
    const uint32_t color = qPremultiply(pen.color().rgba());
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const bool same = layer_.width() == w && layer_.height() == h && layerPenWidth_ == penWidth
        && layerColor_ == color && layerAntialiased_ == antialiased && layerProjection_ == projectionVersion_;
    if (!same) {
        if (layer_.width() != w || layer_.height() != h) {
            layer_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
            layer_.fill(Qt::transparent);
            coverage_.reset(w, h);
        } else {
            // Only the pixels the last points drew are cleared.
            auto *pixels = reinterpret_cast<uint32_t *>(layer_.bits());
            for (const uint32_t at : coverage_.touched())
                pixels[at] = 0;
            coverage_.clear();
        }
        for (const QPointF &p : device_)
            coverage_.addPoint(p.x(), p.y(), penWidth, antialiased);
        auto *pixels = reinterpret_cast<uint32_t *>(layer_.bits());
        int left = w, top = h, right = -1, bottom = -1;
        for (const uint32_t at : coverage_.touched()) {
            pixels[at] = byteMul(color, coverage_.coverage(at));
            const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
        layerBounds_ = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        layerPenWidth_ = penWidth;
        layerColor_ = color;
        layerAntialiased_ = antialiased;
        layerProjection_ = projectionVersion_;
        ++layerDraws_;
    }
    if (!layerBounds_.isEmpty())
        painter->drawImage(layerBounds_.topLeft(), layer_, layerBounds_);
    return true;
}

PAINT_OUTLINE::PAINT_OUTLINE(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(false, width, height, scan, scale)
{
}

PAINT_STRENGTH::PAINT_STRENGTH(double width, double height, AreaModel *, ScanBuffers *scan, double *scale)
    : PaintScanItem(true, width, height, scan, scale)
{
}
