#pragma once

#include <QGraphicsItem>
#include <QPolygon>
#include <QPolygonF>

#include <vector>

namespace fieldsmith {
struct AreaModel;
struct ScanBuffers;
}

// The live scan drawn over the areas: distances (PAINT_OUTLINE) or intensities (PAINT_STRENGTH),
// the intensity standing in for the distance. Read from the scan buffers at every paint and drawn as
// a filled fan, a point cloud or a closed line, by the buffers' display style.
class PaintScanItem : public QGraphicsItem {
public:
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setSceneSize(double width, double height);

protected:
    PaintScanItem(bool intensity, double width, double height, fieldsmith::ScanBuffers *scan,
                  double *scale);

private:
    const bool intensity_;
    double width_;
    double height_;
    fieldsmith::ScanBuffers *scan_;
    double *scale_;
    // Rebuilt at every paint; kept only to reuse their storage.
    QPolygon points_;
    QPolygonF device_;
    std::vector<bool> seen_;
    std::vector<size_t> marked_;
};

// The live scan's distances.
class PAINT_OUTLINE : public PaintScanItem {
public:
    // The area model is not used; it is taken for symmetry with the region items.
    PAINT_OUTLINE(double width, double height, fieldsmith::AreaModel *model, fieldsmith::ScanBuffers *scan,
                  double *scale);
};

// The live scan's intensities, drawn where the distances would be.
class PAINT_STRENGTH : public PaintScanItem {
public:
    PAINT_STRENGTH(double width, double height, fieldsmith::AreaModel *model, fieldsmith::ScanBuffers *scan,
                   double *scale);
};

namespace fieldsmith {
// Scene position of serial scan value `index` (0.5 degree steps from 135 degrees on screen, clockwise).
QPoint serialScanPoint(int index, int value);
}
