#include "teach_region_item.h"

#include <QPainter>

#include <algorithm>

TeachRegionItem::TeachRegionItem()
{
    // Above the areas (1 to 3), below the scans (5, 6) and the handles (7).
    setZValue(4);
}

void TeachRegionItem::setRegion(const QRectF &model)
{
    if (model == region_)
        return;
    prepareGeometryChange();
    region_ = model;
}

QRectF TeachRegionItem::sceneRect() const
{
    return QRectF(region_.left(), -(region_.top() + region_.height()), region_.width(), region_.height());
}

QRectF TeachRegionItem::boundingRect() const
{
    // The pen is cosmetic: a little room around the rectangle keeps its edges inside at any zoom.
    const double margin = 2 + 0.02 * std::max(region_.width(), region_.height());
    return sceneRect().adjusted(-margin, -margin, margin, margin);
}

void TeachRegionItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen pen(QColor(0, 120, 215), 2, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QColor(0, 120, 215, 40));
    painter->drawRect(sceneRect());
}
