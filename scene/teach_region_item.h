#pragma once

#include <QGraphicsItem>
#include <QRectF>

// The rectangle within which an output is taught from the scan, drawn over the areas. It only
// draws: the teach controller places it from the region's spin boxes and from a drag in the view.
class TeachRegionItem : public QGraphicsItem {
public:
    TeachRegionItem();

    // The region in model millimetres (x() and y() the corner of the smallest coordinates);
    // drawn in scene coordinates, Y pointing down.
    void setRegion(const QRectF &model);
    QRectF region() const { return region_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF sceneRect() const;

    QRectF region_;
};
