#include "paint_out.h"

#include "area_geometry.h"
#include "area_model.h"
#include "outline_cache.h"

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
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PaintOutItem::setSceneSize(double width, double height)
{
    prepareGeometryChange();
    width_ = width;
    height_ = height;
}

void PaintOutItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const OutputOutline &out = outlines_->outlines().outputs[output_];
    if (!out.valid)
        return;  // nothing drawn, nothing passed on
    QColor colour = OutputColours[output_];
    colour.setAlpha(model_->currentOutput == output_ ? EditedAlpha : OtherAlpha);

    if (out.shape == Arc) {
        painter->fillPath(out.area, colour);
    } else {
        painter->setPen(outlinePen());
        painter->setBrush(colour);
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
    passOn(out.passedOn);
}

PAINT_OUT1::PAINT_OUT1(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(0, width, height, model, outlines)
{
}

PAINT_OUT2::PAINT_OUT2(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(1, width, height, model, outlines)
{
}

PAINT_OUT3::PAINT_OUT3(double width, double height, AreaModel *model, OutlineCache *outlines)
    : PaintOutItem(2, width, height, model, outlines)
{
}
