#include "paint_out.h"

#include "area_geometry.h"
#include "area_model.h"

#include <QPainter>

#include <algorithm>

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

PaintOutItem::PaintOutItem(int output, double width, double height, AreaModel *model)
    : output_(output)
    , width_(width)
    , height_(height)
    , model_(model)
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
    const AreaGroup &group = model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)];
    const int shapeCode = group.shape(output_);
    const QVector<QPoint> &vertices = group.points(output_);
    QColor colour = OutputColours[output_];
    colour.setAlpha(model_->currentOutput == output_ ? EditedAlpha : OtherAlpha);

    if (shapeCode == Polygon || shapeCode == Rectangle) {
        const QPolygonF points = radialPolygon(vertices);
        painter->setPen(outlinePen());
        painter->setBrush(colour);
        painter->drawPolygon(points, Qt::WindingFill);
        QPainterPath path;
        path.addPolygon(points);
        passOn(path);
        return;
    }

    const OutputOutline out = outputOutline(shapeCode, vertices, source_, width_, height_, output_ > 0);
    if (!out.valid)
        return;  // nothing drawn, nothing handed on: the next output keeps its last outline
    if (shapeCode == Arc) {
        painter->fillPath(out.area, colour);
    } else if (shapeCode == Ratio) {
        // Scaling the painter shrinks the outline pen together with the area.
        const QTransform saved = painter->worldTransform();
        painter->scale(out.scale, out.scale);
        painter->setPen(outlinePen());
        painter->setBrush(colour);
        painter->drawPath(source_);
        painter->setWorldTransform(saved);
    } else {
        painter->setPen(outlinePen());
        painter->setBrush(colour);
        painter->drawPath(out.area);
    }
    passOn(out.passedOn);
}

PAINT_OUT1::PAINT_OUT1(double width, double height, AreaModel *model)
    : PaintOutItem(0, width, height, model)
{
}

PAINT_OUT2::PAINT_OUT2(double width, double height, AreaModel *model)
    : PaintOutItem(1, width, height, model)
{
}

PAINT_OUT3::PAINT_OUT3(double width, double height, AreaModel *model)
    : PaintOutItem(2, width, height, model)
{
}
