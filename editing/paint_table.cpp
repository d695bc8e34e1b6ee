#include "paint_table.h"

#include "area_geometry.h"
#include "area_model.h"
#include "polar.h"

#include <QPainter>

using namespace fieldsmith;

namespace {

const QColor kFill[3] = {QColor(255, 255, 128, 200), QColor(255, 128, 0, 200),
                         QColor(255, 0, 0, 200)};

QPen outlinePen()
{
    return QPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

// Draws one output and returns the outline handed on to the next output's dependent shapes.
QPainterPath drawOutput(QPainter &p, const AreaGroup &g, int output, const QPainterPath &source,
                        const QColor &fill, double sceneWidth, double sceneHeight)
{
    const QVector<QPoint> &points = g.points(output);
    const int shape = g.shape(output);
    switch (shape) {
    case Polygon:
    case Rectangle: {
        const QPolygonF polygon = radialPolygon(points);
        p.setPen(outlinePen());
        p.setBrush(fill);
        p.drawPolygon(polygon, Qt::WindingFill);
        QPainterPath path;
        path.addPolygon(polygon);
        return path;
    }
    case Arc: {
        if (points.size() != 2)
            return {};
        const QPainterPath sector = arcSector(points[0], points[1]);
        p.fillPath(sector, fill);
        return sector;
    }
    case Straight:
    case Fan:
    case Ratio: {
        if (output == 0 || points.size() != 1)
            return {};
        const int d = points[0].y();
        p.setPen(outlinePen());
        p.setBrush(fill);
        if (shape == Ratio) {
            p.save();
            const double s = ratioScale(source, d);
            p.scale(s, s);
            p.drawPath(source);
            p.restore();
            return source;
        }
        const QPainterPath clipped = shape == Straight
            ? straightOutline(source, d, sceneWidth, sceneHeight)
            : fanOutline(source, d);
        p.drawPath(clipped);
        return clipped;
    }
    default:
        return {};
    }
}

} // namespace

PAINT_TABLE::PAINT_TABLE(int group, AreaModel *model, QWidget *parent)
    : QWidget(parent), group_(group), model_(model)
{
    setGeometry(0, 0, 40, 100);
}

void PAINT_TABLE::paintEvent(QPaintEvent *)
{
    const AreaGroup &g = model_->groups[group_];
    // Every vertex counts for the scale, a dependent shape's parameter vertex included.
    float farthest = 0.0f;
    for (int k = 0; k < 3; ++k)
        for (const QPoint &v : g.points(k))
            farthest = qMax(farthest, XYToPolar(v).radius);

    QPainter p(this);
    QPen axis(QColor(128, 128, 128, 128));
    axis.setStyle(Qt::DotLine);
    p.setPen(axis);
    const int hw = width() / 2, hh = height() / 2;
    p.translate(hw, hh);
    p.drawLine(-hw, 0, hw, 0);
    p.drawLine(0, -hh, 0, hh);
    if (farthest == 0.0f)
        return;
    const double s = 50.0 / farthest;
    p.scale(s, s);

    QColor fill3 = kFill[2];
    const bool out3Dependent = isDependentShape(g.out3Shape);
    if (out3Dependent && model_->currentOutput != 2)
        fill3.setAlpha(125);
    const QPainterPath p1 = drawOutput(p, g, 0, {}, kFill[0], model_->sceneWidth, model_->sceneHeight);
    const QPainterPath p2 = drawOutput(p, g, 1, p1, kFill[1], model_->sceneWidth, model_->sceneHeight);
    drawOutput(p, g, 2, p2, fill3, model_->sceneWidth, model_->sceneHeight);
}
