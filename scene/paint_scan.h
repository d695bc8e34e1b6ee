#pragma once

#include "point_coverage.h"

#include <QGraphicsItem>
#include <QImage>
#include <QPolygon>
#include <QPolygonF>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace fieldsmith {
struct AreaModel;
struct ScanBuffers;
}

// The live scan drawn over the areas: distances (PAINT_OUTLINE) or intensities (PAINT_STRENGTH),
// the intensity standing in for the distance. Drawn from the scan buffers as a filled fan, a point
// cloud or a closed line, by the buffers' display style.
//
// The item covers the whole scene (presses on it pan the view), but a new scan repaints only what
// the item drew before and what it is about to draw (scanArrived). A serial scan is turned into
// points once, when it arrives; a cloud arrives as points already.
class PaintScanItem : public QGraphicsItem {
public:
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setSceneSize(double width, double height);

    // A scan is in the buffers: serial values are turned into points, and the scene is asked to
    // repaint where the item drew the last scan and where the new one lies.
    void scanArrived();
    // Scene rectangle of what the last paint drew, pen included; empty before the first paint.
    QRectF drawnBounds() const { return drawn_; }
    // How many serial scans were turned into points so far.
    int serialProjections() const { return projections_; }
    // How many times the picture of a cloud's points was made; a paint of the same points at the
    // same place puts the last picture back.
    int cloudLayerDraws() const { return layerDraws_; }

protected:
    PaintScanItem(bool intensity, double width, double height, fieldsmith::ScanBuffers *scan,
                  double *scale);

private:
    // The serial values in the buffers as scene points, the sensor first; projected again only when
    // the values differ from those last projected.
    const QPolygon &serialPoints();
    // Scene rectangle around the points of the buffers' current scan (the sensor included).
    QRectF scanBounds();
    // What a pen of the current style adds around the points, in scene units.
    double penMargin() const;
    // Draws the cloud's device points as drawPoints would, from a picture of their coverage made
    // once for the same points; false where the painter's device does not allow it.
    bool drawCloudLayer(QPainter *painter);

    const bool intensity_;
    double width_;
    double height_;
    fieldsmith::ScanBuffers *scan_;
    double *scale_;
    QRectF drawn_;
    QPolygon serial_;
    std::vector<uint16_t> serialValues_;
    int projections_ = 0;
    // The points in the device as last projected, and what they were projected from.
    QPolygonF device_;
    QTransform projectedTransform_;
    QSize projectedTarget_;
    int projectedStyle_ = -1;
    int projectedCount_ = -1;
    bool projectedSerial_ = false;
    int projectedGeneration_ = -1;
    std::vector<int32_t> projectedXs_;
    std::vector<int32_t> projectedYs_;
    QRect projectedBounds_;  // in scene units, the sensor included
    int projectionVersion_ = 0;  // counts the projections
    // Kept only to reuse their storage from paint to paint.
    std::vector<uint8_t> seen_;
    std::vector<size_t> marked_;
    // The cloud's points in the device, in the pen's colour and coverage; transparent elsewhere.
    fieldsmith::PointCoverage coverage_;
    QImage layer_;
    QRect layerBounds_;
    int layerProjection_ = -1;  // the projection the picture was made of
    double layerPenWidth_ = 0;
    uint32_t layerColor_ = 0;
    bool layerAntialiased_ = true;
    int layerDraws_ = 0;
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
