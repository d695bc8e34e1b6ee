#pragma once

#include <QGraphicsItem>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

// What the vehicle check shows in the view: the region the stopping-distance rule asks of an
// output (dashed), and a problem's reach as a line from the point farthest out to the nearest
// point of the area it should lie in. Given in model millimetres; drawn in scene coordinates.
class VehicleRegionItem : public QGraphicsItem {
public:
    VehicleRegionItem();

    void setRegion(const QVector<QPolygonF> &modelPieces);
    // From the point farthest out to where it should be; a null line draws none.
    void setShortfall(const QLineF &model);
    QVector<QPolygonF> region() const { return region_; }
    QLineF shortfall() const { return shortfall_; }

    QRectF boundingRect() const override;
    // Nothing: the item only shows, and a press on it reaches the handles below.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QVector<QPolygonF> region_;   // scene coordinates
    QLineF shortfall_;            // scene coordinates
    QRectF bounds_;
};
