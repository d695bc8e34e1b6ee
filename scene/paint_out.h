#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QTransform>

namespace fieldsmith {
struct AreaModel;
class OutlineCache;
struct OutputOutline;
}

// PAINT_OUT1..3 draw the detection areas of Out 1, Out 2 and Out 3 of the current group on the scene.
//
// Each item covers the whole scene and draws its output's outline from the cache the three share,
// which computes the chain (Out 2 and Out 3 derived from the output before) whenever the group
// changed. Each still announces the outline it passes on (PaintOut1Path, PaintOut2Path) when that
// outline changed, but the drawing never depends on those signals.
//
// On a raster target the filled and outlined area is kept as a picture in the target's pixels and
// put back at each paint, until the outline, the fill's opacity, the view's transform or the
// target's size change: a live scan repaints the view many times a second while the areas stay.
class PaintOutItem : public QGraphicsObject {
    Q_OBJECT
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The device type's drawing extent in millimetres.
    void setSceneSize(double width, double height);
    // The outline last announced by the output before (empty until the first one arrives).
    const QPainterPath &sourcePath() const { return source_; }
    // How many times the area was drawn anew rather than put back from its picture.
    int layerDraws() const { return layerDraws_; }
    // What the area's picture depends on besides the view: the outline as last computed (-1 for
    // no area) and the fill's opacity. A view that keeps the areas in its cached background draws
    // it anew when this changes.
    QPair<int, int> pictureKey() const;

protected:
    // Neither the model nor the cache is owned.
    PaintOutItem(int output, double width, double height, fieldsmith::AreaModel *model,
                 fieldsmith::OutlineCache *outlines);
    // Called with the outline this output passes on to the next one.
    virtual void passOn(const QPainterPath &) {}

    QPainterPath source_;

private:
    // The area as the outline gives it, in the painter's current state.
    void drawArea(QPainter *painter, const fieldsmith::OutputOutline &out, const QColor &colour) const;

    // The area in the target's pixels, and what it was drawn for.
    struct Layer {
        QImage image;
        QPoint at;
        int outline = -1;
        int alpha = -1;
        QTransform transform;
        QSize target;
        qreal pixelRatio = 1;
        QPainter::RenderHints hints;
    };

    const int output_;
    double width_;
    double height_;
    fieldsmith::AreaModel *model_;
    fieldsmith::OutlineCache *outlines_;
    Layer layer_;
    int layerDraws_ = 0;
    int passedOn_ = -1;  // the outline computation last handed on
};

class PAINT_OUT1 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT1(double width, double height, fieldsmith::AreaModel *model, fieldsmith::OutlineCache *outlines);
signals:
    void PaintOut1Path(QPainterPath path);

protected:
    void passOn(const QPainterPath &path) override { emit PaintOut1Path(path); }
};

class PAINT_OUT2 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT2(double width, double height, fieldsmith::AreaModel *model, fieldsmith::OutlineCache *outlines);
signals:
    void PaintOut2Path(QPainterPath path);
public slots:
    // Only stores the path; the drawing takes its source from the shared cache.
    void PaintOut1Path(QPainterPath Path) { source_ = Path; }

protected:
    void passOn(const QPainterPath &path) override { emit PaintOut2Path(path); }
};

class PAINT_OUT3 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT3(double width, double height, fieldsmith::AreaModel *model, fieldsmith::OutlineCache *outlines);
public slots:
    void PaintOut2Path(QPainterPath Path) { source_ = Path; }
};
