#pragma once

#include <QColor>
#include <QGraphicsItem>

// Draggable vertex handles that keep a constant size on screen: their geometry is given in pixels and
// divided by the view scale, read through a pointer at every use. A handle holds no model data; the
// scene controller reads back its scene position.
class HandleItem : public QGraphicsItem {
public:
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The view scale changed: the handle's extent in scene units changes with it.
    void scaleChanged() { prepareGeometryChange(); }

protected:
    HandleItem(double widthPx, double heightPx, Qt::CursorShape hoverCursor, const QColor &colour,
               double x, double y, double *scale);

    const double widthPx_;
    const double heightPx_;
    const Qt::CursorShape hoverCursor_;
    double *scale_;
    QColor colour_;
};

// Square handle of a Polygon, Arc or Rectangle vertex, and the centre handle at the sensor.
class POINT_POINT : public HandleItem {
public:
    enum { Type = UserType + 101 };
    static constexpr int Size = 15;

    POINT_POINT(const QColor &colour, double x, double y, double *scale);
    int type() const override { return Type; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

// Flat bar of the distance of a Straight, Fan or Ratio: moves only along the sensor's forward axis and
// never below the sensor.
class POINT_RATIO : public HandleItem {
public:
    enum { Type = UserType + 102 };
    static constexpr double BarWidth = 50.0;
    static constexpr double BarHeight = 5.0;

    POINT_RATIO(const QColor &colour, double x, double y, double *scale);
    int type() const override { return Type; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
