#pragma once

#include <QGraphicsObject>
#include <QPainterPath>

namespace fieldsmith {
struct AreaModel;
}

// The detection areas of Out 1, Out 2 and Out 3 of the current group. Each item reads its shape and
// vertices from the area model at every paint and covers the whole scene. They form a chain: Out 1
// hands the outline it just drew to Out 2, Out 2 to Out 3, which derive their Straight, Fan and Ratio
// shapes from it.
class PaintOutItem : public QGraphicsObject {
    Q_OBJECT
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The device type's drawing extent in millimetres.
    void setSceneSize(double width, double height);
    // The outline received from the output before (empty until the first one arrives).
    const QPainterPath &sourcePath() const { return source_; }

protected:
    PaintOutItem(int output, double width, double height, fieldsmith::AreaModel *model);
    // Called with the outline just drawn, for the next item of the chain.
    virtual void passOn(const QPainterPath &) {}

    QPainterPath source_;

private:
    const int output_;
    double width_;
    double height_;
    fieldsmith::AreaModel *model_;
};

class PAINT_OUT1 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT1(double width, double height, fieldsmith::AreaModel *model);
signals:
    void PaintOut1Path(QPainterPath path);

protected:
    void passOn(const QPainterPath &path) override { emit PaintOut1Path(path); }
};

class PAINT_OUT2 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT2(double width, double height, fieldsmith::AreaModel *model);
signals:
    void PaintOut2Path(QPainterPath path);
public slots:
    // Only stores the path: the next paint uses it.
    void PaintOut1Path(QPainterPath Path) { source_ = Path; }

protected:
    void passOn(const QPainterPath &path) override { emit PaintOut2Path(path); }
};

class PAINT_OUT3 : public PaintOutItem {
    Q_OBJECT
public:
    PAINT_OUT3(double width, double height, fieldsmith::AreaModel *model);
public slots:
    void PaintOut2Path(QPainterPath Path) { source_ = Path; }
};
