/*
 * Paints the detection area of a single output from an outline cache shared with the other
 * outputs, keeping the rasterised result between paints. A paint fetches the outline, announces it
 * through passOn if it was newly computed, then draws directly on non-raster targets or refreshes
 * a stored picture and copies that. The picture is redrawn only when a value stored beside it
 * differs, so anything new that affects the drawing must join that comparison. The subclasses add
 * just their output index and the signal behind passOn.
 */
#include "paint_out.h"

#include "area_geometry.h"
#include "area_model.h"
#include "outline_cache.h"
#include "view_window.h"

#include <QPaintEngine>
#include <QPainter>

using namespace fieldsmith;

namespace {

const QColor OutputColours[3] = {QColor(255, 255, 128), QColor(255, 128, 0), QColor(255, 0, 0)};
constexpr int EditedAlpha = 200;
constexpr int OtherAlpha = 125;

QPen outlinePen()
{
    return QPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

} // namespace

PaintOutItem::PaintOutItem(int output, double width, double height, AreaModel *model, OutlineCache *outlines)
    : output_(output)
    , width_(width)
    , height_(height)
    , model_(model)
    , outlines_(outlines)
{
    // Outputs 0 to 2 start at z 1 to 3, below the scan items at 5 and 6.
    setZValue(output + 1);
    setFlag(ItemIsSelectable);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

QRectF PaintOutItem::boundingRect() const
{
    return QRectF(-width_ / 2, -height_ / 2, width_, height_);
}

QPainterPath PaintOutItem::shape() const
{
    // The whole rectangle counts for hit tests, not just the visible area.
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PaintOutItem::setSceneSize(double width, double height)
{
    // Has to precede the new size, because the scene still indexes the item by its old rectangle.
    prepareGeometryChange();
    width_ = width;
    height_ = height;
}

void PaintOutItem::drawArea(QPainter *painter, const OutputOutline &out, const QColor &colour) const
{
    // fillPath uses no pen, so an arc gets no white outline.
    if (out.shape == Arc) {
        painter->fillPath(out.area, colour);
        return;
    }
    painter->setPen(outlinePen());
    painter->setBrush(colour);
    // Winding fill keeps overlapping parts of a polygon filled where odd-even could leave holes.
    if (out.shape == Polygon || out.shape == Rectangle) {
        painter->drawPolygon(out.polygon, Qt::WindingFill);
    } else if (out.shape == Ratio) {
        // Scaling the painter shrinks the outline pen together with the area.
        const QTransform saved = painter->worldTransform();
        painter->scale(out.scale, out.scale);
        painter->drawPath(out.passedOn);
        painter->setWorldTransform(saved);
    } else {
        painter->drawPath(out.area);
    }
}

QPair<int, int> PaintOutItem::pictureKey() const
{
    const OutputOutline &out = outlines_->outlines().outputs[output_];
    // The count is read after outlines(), so it belongs to the outline just fetched.
    return {out.valid ? outlines_->computations() : -1, model_->currentOutput == output_ ? EditedAlpha : OtherAlpha};
}

void PaintOutItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    // A view that keeps the areas in its background has drawn them there already.
    if (ViewWindow::drawsAreasInBackground(widget))
        return;
    const OutputOutline &out = outlines_->outlines().outputs[output_];
    if (!out.valid)
        return;  // nothing drawn, nothing passed on
    const int outline = outlines_->computations();
    // Recorded before the call, so a paint triggered by a receiver does not announce the same
    // outline again.
    if (passedOn_ != outline) {
        passedOn_ = outline;
        passOn(out.passedOn);
    }
    QColor colour = OutputColours[output_];
    colour.setAlpha(model_->currentOutput == output_ ? EditedAlpha : OtherAlpha);

    // Prints and other vector targets get the area itself.
    QPaintDevice *target = painter->device();
    if (!target || !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster) {
        drawArea(painter, out, colour);
        return;
    }

    const QTransform transform = painter->worldTransform();
    const QSize size(target->width(), target->height());
    const qreal ratio = target->devicePixelRatioF();
    // Selecting another output for editing moves alpha between 125 and 200, which redraws both
    // pictures affected; panning or zooming changes the transform.
    if (layer_.outline != outline || layer_.alpha != colour.alpha() || layer_.transform != transform
        || layer_.target != size || layer_.pixelRatio != ratio || layer_.hints != painter->renderHints()) {
        layer_.outline = outline;
        layer_.alpha = colour.alpha();
        layer_.transform = transform;
        layer_.target = size;
        layer_.pixelRatio = ratio;
        layer_.hints = painter->renderHints();
        ++layerDraws_;
        // The area's pixels with room for the outline pen, as far as the target shows them.
        QRectF extent = out.shape == Polygon || out.shape == Rectangle ? out.polygon.boundingRect()
                        : out.shape == Ratio ? QTransform::fromScale(out.scale, out.scale).mapRect(out.passedOn.boundingRect())
                                             : out.area.boundingRect();
        // An area spanning x 10.4 to 50.2 covers pixel columns 10 to 50 and gets 8 to 52, cut to
        // the target.
        const QRect pixels = transform.mapRect(extent).toAlignedRect().adjusted(-2, -2, 2, 2) & QRect(QPoint(0, 0), size);
        layer_.at = pixels.topLeft();
        if (pixels.isEmpty()) {
            // A null image stands for an area off the target; its key is already stored, so later
            // paints skip it cheaply.
            layer_.image = QImage();
        } else {
            // The rectangle is in logical pixels: 100 by 50 at ratio 2 needs a 200 by 100 image.
            layer_.image = QImage(pixels.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            layer_.image.setDevicePixelRatio(ratio);
            layer_.image.fill(Qt::transparent);
            // Shifted by whole pixels only: every edge falls on the same pixels as drawn directly.
            QPainter layer(&layer_.image);
            layer.setRenderHints(painter->renderHints());
            // The left factor applies first: with the corner at (8, 20), device point (10, 25)
            // lands on (2, 5).
            layer.setWorldTransform(transform * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
            drawArea(&layer, out, colour);
        }
    }
    if (layer_.image.isNull())
        return;
    // The picture is already in target pixels, so the view's transform must not apply twice.
    painter->setWorldTransform(QTransform());
    painter->drawImage(layer_.at, layer_.image);
    painter->setWorldTransform(transform);
}

PAINT_OUT1::PAINT_OUT1(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(0, width, height, model, outlines)
{
}

PAINT_OUT2::PAINT_OUT2(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(1, width, height, model, outlines)
{
}

// Last in the chain, so passOn keeps its empty default.
PAINT_OUT3::PAINT_OUT3(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(2, width, height, model, outlines)
{
}
