#include "vehicle_region_item.h"

#include <QPainter>

#include <algorithm>

namespace {
QPointF toScene(const QPointF &p) { return QPointF(p.x(), -p.y()); }
} // namespace

VehicleRegionItem::VehicleRegionItem()
{
    // Above everything the view draws, handles (7) included: what the check points at must show.
    setZValue(8);
    setAcceptedMouseButtons(Qt::NoButton);
}

void VehicleRegionItem::setRegion(const QVector<QPolygonF> &modelPieces)
{
    prepareGeometryChange();
    region_.clear();
    for (const QPolygonF &piece : modelPieces) {
        QPolygonF scene;
        for (const QPointF &p : piece)
            scene << toScene(p);
        region_ << scene;
    }
    bounds_ = QRectF();
    for (const QPolygonF &piece : region_)
        bounds_ |= piece.boundingRect();
}

void VehicleRegionItem::setShortfall(const QLineF &model)
{
    prepareGeometryChange();
    shortfall_ = model.isNull() ? QLineF() : QLineF(toScene(model.p1()), toScene(model.p2()));
}

QPainterPath VehicleRegionItem::shape() const
{
    return QPainterPath();
}

QRectF VehicleRegionItem::boundingRect() const
{
    QRectF r = bounds_;
    if (!shortfall_.isNull())
        r |= QRectF(shortfall_.p1(), shortfall_.p2()).normalized();
    // The pens are cosmetic and the marker a few pixels: room for them at any zoom.
    const double margin = 50 + 0.05 * std::max(r.width(), r.height());
    return r.adjusted(-margin, -margin, margin, margin);
}

void VehicleRegionItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen region(QColor(0, 90, 200), 1.5, Qt::DashLine);
    region.setCosmetic(true);
    painter->setPen(region);
    painter->setBrush(Qt::NoBrush);
    for (const QPolygonF &piece : region_)
        painter->drawPolygon(piece);
    if (shortfall_.isNull())
        return;
    QPen line(QColor(200, 0, 160), 3);
    line.setCosmetic(true);
    painter->setPen(line);
    painter->drawLine(shortfall_);
    // A ring around the point left out, a fixed size on screen.
    const double scale = painter->worldTransform().m11();
    const double radius = scale > 0 ? 7 / scale : 7;
    painter->drawEllipse(shortfall_.p1(), radius, radius);
}
