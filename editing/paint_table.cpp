/*
 * Paints a small preview of one group's three outputs, read from the model at each paint.
 * paintEvent() finds the farthest vertex, draws the axes, scales the painter to fit and passes
 * each outline to drawOutline(). Out 1 is drawn first and Out 3 last, so later areas lie over
 * earlier ones, which show through the translucent fills.
 */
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

void drawOutline(QPainter &p, const OutputOutline &out, const QColor &fill)
{
    if (!out.valid)
        return;
    if (out.shape == Arc) {
        // fillPath() uses no pen, so an arc gets no white outline.
        p.fillPath(out.area, fill);
        return;
    }
    p.setPen(outlinePen());
    p.setBrush(fill);
    if (out.shape == Polygon || out.shape == Rectangle) {
        p.drawPolygon(out.polygon, Qt::WindingFill);
    } else if (out.shape == Ratio) {
        // The pen shrinks with the area, as in the view.
        p.save();
        // Applies on top of the preview's own scale; restore() keeps it from reaching the next
        // output.
        p.scale(out.scale, out.scale);
        p.drawPath(out.passedOn);
        p.restore();
    } else {
        p.drawPath(out.area);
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
    // Drawn before scaling, so the axes span the widget in pixels, even for a group without
    // vertices.
    p.drawLine(-hw, 0, hw, 0);
    p.drawLine(0, -hh, 0, hh);
    // Zero when there are no vertices or all lie at the origin; the division below needs more.
    if (farthest == 0.0f)
        return;
    // With the farthest vertex at 2000 the factor is 0.025, so a vertex at 1000 lies 25 pixels
    // from the centre.
    const double s = 50.0 / farthest;
    p.scale(s, s);

    QColor fill3 = kFill[2];
    const bool out3Dependent = isDependentShape(g.out3Shape);
    // Fainter than the usual 200 while another output is being edited, so the areas beneath show
    // more clearly.
    if (out3Dependent && model_->currentOutput != 2)
        fill3.setAlpha(125);
    // Every paint starts from the model alone: no source carried over from an earlier paint.
    const GroupOutlines outlines = groupOutlines(g, model_->sceneWidth, model_->sceneHeight);
    drawOutline(p, outlines.outputs[0], kFill[0]);
    drawOutline(p, outlines.outputs[1], kFill[1]);
    drawOutline(p, outlines.outputs[2], fill3);
}
