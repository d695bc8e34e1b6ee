/*
 * Draws the draggable handles and filters the mouse events that move them. HandleItem derives its
 * extent from pixel sizes and the shared view scale, while the two subclasses adjust or withhold
 * events before QGraphicsItem's own handling does the selecting and moving. The scale is read
 * through scale_ at each use, so the pointer must outlive the handle and its value must not be
 * zero.
 */
#include "point_items.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
int toInt(double v) { return static_cast<int>(v); }
}

HandleItem::HandleItem(double widthPx, double heightPx, Qt::CursorShape hoverCursor, const QColor &colour,
                       double x, double y, double *scale)
    : widthPx_(widthPx)
    , heightPx_(heightPx)
    , hoverCursor_(hoverCursor)
    , scale_(scale)
    , colour_(colour)
{
    // Above the teach region (4) and below the vehicle check's drawing (8).
    setZValue(7);
    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
    setPos(x, y);
}

QRectF HandleItem::boundingRect() const
{
    // A 15 pixel side at scale 0.5 spans 30 scene units, from -15 to 15. The result changes with
    // *scale_ without Qt noticing, which is why scaleChanged has to announce it.
    const double s = *scale_;
    return QRectF(-widthPx_ / 2 / s, -heightPx_ / 2 / s, widthPx_ / s, heightPx_ / s);
}

QPainterPath HandleItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void HandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    QColor fill = (option->state & QStyle::State_Selected) ? colour_.darker(150) : colour_;
    // Hovering replaces the selected shade, and a press then darkens whichever colour was chosen.
    if (option->state & QStyle::State_MouseOver) {
        fill = QColor(Qt::red).lighter(125);
        // The cursor is set at the first hovered paint and stays with the item, so later paints
        // skip the call.
        if (!hasCursor())
            setCursor(hoverCursor_);
    }
    painter->setBrush((option->state & QStyle::State_Sunken) ? fill.darker(120) : fill);
    // A fixed thin outline, so the handle does not inherit the pen of the item painted before it.
    painter->setPen(QPen(QBrush(Qt::black), 0));
    const double s = *scale_;
    const QRect rect(toInt(-widthPx_ * 0.5 / s), toInt(-heightPx_ * 0.5 / s), toInt(widthPx_ / s),
                     toInt(heightPx_ / s));
    painter->drawRects(&rect, 1);
}

POINT_POINT::POINT_POINT(const QColor &colour, double x, double y, double *scale)
    : HandleItem(Size, Size, Qt::SizeAllCursor, colour, x, y, scale)
{
}

void POINT_POINT::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    update();
}

void POINT_POINT::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Shift holds the handle in place.
    if (event->modifiers() & Qt::ShiftModifier) {
        // Returning before the base handler leaves the position as it is; the repaint is still
        // requested.
        update();
        return;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void POINT_POINT::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

POINT_RATIO::POINT_RATIO(const QColor &colour, double x, double y, double *scale)
    : HandleItem(BarWidth, BarHeight, Qt::SizeVerCursor, colour, x, y, scale)
{
}

// The scene positions of the events are moved onto the forward axis before the standard handling,
// which then moves the bar by the vertical displacement only.
void POINT_RATIO::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->setScenePos(QPointF(0, event->scenePos().y()));
    QGraphicsItem::mousePressEvent(event);
    update();
}

void POINT_RATIO::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->modifiers() & Qt::ShiftModifier) {
        update();
        return;
    }
    const double y = event->scenePos().y();
    // Forward is negative in scene Y. A pointer at (40, -300) counts as (0, -300), and one behind
    // the sensor at (40, 25) counts as (0, 0).
    event->setScenePos(y <= 0 ? QPointF(0, y) : QPointF(0, 0));
    QGraphicsItem::mouseMoveEvent(event);
}

void POINT_RATIO::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The y needs no limit here, because the base class moves the item in its move handler and not
    // on release.
    event->setScenePos(QPointF(0, event->scenePos().y()));
    QGraphicsItem::mouseReleaseEvent(event);
}
