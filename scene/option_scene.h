#pragma once

#include "view_window.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class QGraphicsScene;
class PAINT_OUT1;
class PAINT_OUT2;
class PAINT_OUT3;
class PAINT_OUTLINE;
class PAINT_STRENGTH;

namespace fieldsmith {
struct AreaModel;
class OutlineCache;
struct ScanBuffers;
}

// The content of the view's scene: the three region items, the two scan items and the vertex handles
// of the output being edited. Keeps the handles and the vertex list of that output in step in both
// directions, keeps Arc and Rectangle shapes consistent while their handles are dragged and stacks the
// edited output's region on top. Dragged vertices stay inside what the sensor takes (wire_range.h).
class OPTION_SCENE : public QObject {
    Q_OBJECT
public:
    // None of the pointers is owned; the region, scan and handle items live in the scene.
    OPTION_SCENE(int deviceType, QGraphicsScene *scene, fieldsmith::AreaModel *model,
                 fieldsmith::ScanBuffers *scan, QList<QGraphicsItem *> *backgroundItems,
                 QObject *parent = nullptr);
    ~OPTION_SCENE() override;

    // Scene size of the device type (0..4; any other value keeps the current size) for the scene,
    // the five fixed items and the area model's extent.
    void SetDeviceType(int deviceType);

    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    double handleScale() const { return handleScale_; }
    // Vertex handles in vertex order, the centre handle (if any) last.
    const QList<QGraphicsItem *> &handles() const { return handles_; }
    // The outlines the three region items draw, shared by them.
    fieldsmith::OutlineCache *outlineCache() const { return outlines_.get(); }
    PAINT_OUT1 *paintOut1() const { return out1_; }
    PAINT_OUT2 *paintOut2() const { return out2_; }
    PAINT_OUT3 *paintOut3() const { return out3_; }
    PAINT_OUTLINE *paintOutline() const { return outline_; }
    PAINT_STRENGTH *paintStrength() const { return strength_; }

    // Outputs of more vertices than this withhold their handles while dense handles are held back.
    static constexpr int DenseHandleLimit = 30;
    // While held back (a finding of the vehicle check on show, not an output being edited), an
    // output of many vertices gets no handles, the centre one included: they would bury what is
    // shown, and nothing can be dragged that could rewrite its vertices.
    void holdBackDenseHandles(bool held);
    bool handlesWithheld() const;

signals:
    void PointItemChannelSignal();

public slots:
    // The whole scene repainted, the areas with the scan.
    void UpdataPaintOutline();
    void UpdataPaintIntensity();
    // A new scan in the buffers: only what the scan covered and covers now is repainted.
    void ScanfDataArrived();
    void IntensityDataArrived();
    void PaintOutItemSetZValue();
    void AddCenterPointItemSlots();
    void CoordTableUpdatePointItem();
    void PointItemUpdateCoordTable();
    void ChangeScaleSize(double scale);
    void MovePointItemSlots(QGraphicsItem *Item);
    void DeletePointItemSlots(QGraphicsItem *Item);

private:
    int editedOutput() const;
    int editedShape() const;
    QGraphicsItem *createHandle(double x, double y, bool bar);
    // The vertex under a dragged handle, kept inside what the sensor takes for the edited shape;
    // a handle beyond that is put back onto the kept vertex.
    QPoint vertexOnWire(QGraphicsItem *handle);

    int sceneWidth_;
    int sceneHeight_;
    bool denseHandlesHeld_ = false;
    double handleScale_ = 1.0;
    fieldsmith::AreaModel *model_;
    fieldsmith::ScanBuffers *scan_;
    QPointer<QGraphicsScene> scene_;
    QList<QGraphicsItem *> *background_;
    QList<QGraphicsItem *> handles_;
    std::unique_ptr<fieldsmith::OutlineCache> outlines_;
    PAINT_OUT1 *out1_;
    PAINT_OUT2 *out2_;
    PAINT_OUT3 *out3_;
    PAINT_OUTLINE *outline_;
    PAINT_STRENGTH *strength_;
};
