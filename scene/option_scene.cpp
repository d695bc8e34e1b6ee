#include "option_scene.h"

#include "area_model.h"
#include "device_type.h"
#include "outline_cache.h"
#include "paint_out.h"
#include "paint_scan.h"
#include "point_items.h"
#include "polar.h"
#include "wire_range.h"

#include <QGraphicsScene>

#include <algorithm>

using namespace fieldsmith;

namespace {

int toInt(double v) { return static_cast<int>(v); }

// Scene position -> vertex: Y flipped, both truncated toward zero.
QPoint vertexAt(const QPointF &scenePos) { return QPoint(toInt(scenePos.x()), toInt(-scenePos.y())); }

bool knownType(int type) { return type >= 0 && type < DeviceTypeCount; }

} // namespace

OPTION_SCENE::OPTION_SCENE(int deviceType, QGraphicsScene *scene, AreaModel *model, ScanBuffers *scan,
                           QList<QGraphicsItem *> *backgroundItems, QObject *parent)
    : QObject(parent)
    , sceneWidth_(deviceTypeInfo(0).extentMm)
    , sceneHeight_(deviceTypeInfo(0).extentMm)
    , model_(model)
    , scan_(scan)
    , scene_(scene)
    , background_(backgroundItems)
{
    if (knownType(deviceType))
        sceneWidth_ = sceneHeight_ = deviceTypeInfo(deviceType).extentMm;
    scene->setSceneRect(-sceneWidth_ / 2, -sceneHeight_ / 2, sceneWidth_, sceneHeight_);

    outlines_ = std::make_unique<OutlineCache>(model, sceneWidth_, sceneHeight_);
    out1_ = new PAINT_OUT1(sceneWidth_, sceneHeight_, model, outlines_.get());
    out2_ = new PAINT_OUT2(sceneWidth_, sceneHeight_, model, outlines_.get());
    out3_ = new PAINT_OUT3(sceneWidth_, sceneHeight_, model, outlines_.get());
    outline_ = new PAINT_OUTLINE(sceneWidth_, sceneHeight_, model, scan, &handleScale_);
    strength_ = new PAINT_STRENGTH(sceneWidth_, sceneHeight_, model, scan, &handleScale_);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(out1_), static_cast<QGraphicsItem *>(out2_),
                                static_cast<QGraphicsItem *>(out3_), static_cast<QGraphicsItem *>(outline_),
                                static_cast<QGraphicsItem *>(strength_)}) {
        scene->addItem(item);
        item->setPos(0, 0);
        background_->append(item);
    }
    model_->sceneWidth = sceneWidth_;
    model_->sceneHeight = sceneHeight_;
    AddCenterPointItemSlots();
    connect(out1_, &PAINT_OUT1::PaintOut1Path, out2_, &PAINT_OUT2::PaintOut1Path);
    connect(out2_, &PAINT_OUT2::PaintOut2Path, out3_, &PAINT_OUT3::PaintOut2Path);
}

OPTION_SCENE::~OPTION_SCENE()
{
    // A scene that went first took its items with it.
    if (!scene_)
        return;
    const QList<QGraphicsItem *> fixed{out1_, out2_, out3_, outline_, strength_};
    for (QGraphicsItem *item : fixed)
        background_->removeAll(item);
    qDeleteAll(handles_);
    qDeleteAll(fixed);
}

void OPTION_SCENE::SetDeviceType(int deviceType)
{
    if (knownType(deviceType))
        sceneWidth_ = sceneHeight_ = deviceTypeInfo(deviceType).extentMm;
    scene_->setSceneRect(-sceneWidth_ / 2, -sceneHeight_ / 2, sceneWidth_, sceneHeight_);
    for (PaintOutItem *item : {static_cast<PaintOutItem *>(out1_), static_cast<PaintOutItem *>(out2_),
                               static_cast<PaintOutItem *>(out3_)})
        item->setSceneSize(sceneWidth_, sceneHeight_);
    outlines_->setSceneSize(sceneWidth_, sceneHeight_);
    outline_->setSceneSize(sceneWidth_, sceneHeight_);
    strength_->setSceneSize(sceneWidth_, sceneHeight_);
    model_->sceneWidth = sceneWidth_;
    model_->sceneHeight = sceneHeight_;
}

int OPTION_SCENE::editedOutput() const
{
    return model_->currentOutput;
}

int OPTION_SCENE::editedShape() const
{
    const int output = editedOutput();
    if (output < 0 || output > 2)
        return -1;
    return model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)].shape(output);
}

void OPTION_SCENE::UpdataPaintOutline()
{
    // The item covers the scene: this repaints the areas with it.
    outline_->update(QRectF());
}

void OPTION_SCENE::UpdataPaintIntensity()
{
    strength_->update(QRectF());
}

void OPTION_SCENE::ScanfDataArrived()
{
    // Only where the old and the new scan lie, and the areas there under it.
    outline_->scanArrived();
}

void OPTION_SCENE::IntensityDataArrived()
{
    strength_->scanArrived();
}

void OPTION_SCENE::PaintOutItemSetZValue()
{
    static const int order[3][3] = {{3, 2, 1}, {2, 3, 1}, {1, 2, 3}};
    const int output = editedOutput();
    if (output < 0 || output > 2)
        return;
    out1_->setZValue(order[output][0]);
    out2_->setZValue(order[output][1]);
    out3_->setZValue(order[output][2]);
}

QPoint OPTION_SCENE::vertexOnWire(QGraphicsItem *handle)
{
    const QPoint dragged = vertexAt(handle->scenePos());
    const QPoint kept = wire::keepOnWire(editedShape(), dragged);
    // The handle stops where the vertex stops, so the view never shows a vertex the model lacks.
    if (kept != dragged)
        handle->setPos(kept.x(), -kept.y());
    return kept;
}

QGraphicsItem *OPTION_SCENE::createHandle(double x, double y, bool bar)
{
    QGraphicsItem *handle = bar ? static_cast<QGraphicsItem *>(new POINT_RATIO(Qt::blue, x, y, &handleScale_))
                                : static_cast<QGraphicsItem *>(new POINT_POINT(Qt::blue, x, y, &handleScale_));
    scene_->addItem(handle);
    handles_.append(handle);
    return handle;
}

void OPTION_SCENE::holdBackDenseHandles(bool held)
{
    if (held == denseHandlesHeld_)
        return;
    denseHandlesHeld_ = held;
    CoordTableUpdatePointItem();
}

bool OPTION_SCENE::handlesWithheld() const
{
    const int output = editedOutput();
    if (!denseHandlesHeld_ || output < 0 || output > 2)
        return false;
    return model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)].points(output).size()
        > DenseHandleLimit;
}

void OPTION_SCENE::AddCenterPointItemSlots()
{
    if (handlesWithheld())
        return;
    // Only when nothing but an area or scan lies on the sensor: never two handles on top of each other.
    // A Polygon that holds as many vertices as the sensor takes offers no handle to drag out another.
    QGraphicsItem *top = scene_->itemAt(QPointF(0, 0), QTransform());
    if (top && background_->contains(top) && editedShape() == Polygon
        && model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)].points(editedOutput()).size()
            < wire::MaxVertices)
        createHandle(0, 0, false);
}

void OPTION_SCENE::CoordTableUpdatePointItem()
{
    const QList<QGraphicsItem *> old = handles_;
    handles_.clear();
    qDeleteAll(old);
    const int output = editedOutput();
    const int shape = editedShape();
    if (handlesWithheld()) {
        PaintOutItemSetZValue();
        return;
    }
    if (shape >= 0) {
        const bool bar = output > 0 && isDependentShape(shape);
        const AreaGroup &group = model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)];
        for (const QPoint &v : group.points(output))
            createHandle(v.x(), -v.y(), bar);
    }
    PaintOutItemSetZValue();
    AddCenterPointItemSlots();
}

void OPTION_SCENE::PointItemUpdateCoordTable()
{
    const int output = editedOutput();
    if (output < 0 || output > 2 || handlesWithheld())
        return;
    QVector<QPoint> &vertices = model_->currentGroupRef().points(output);
    vertices.clear();
    for (QGraphicsItem *handle : qAsConst(handles_)) {
        const QPointF p = handle->scenePos();
        // The centre handle, or a vertex dropped onto the sensor. A distance bar pulled down to the
        // sensor is a distance of 0, not a vertex to lose.
        if (p.x() == 0.0 && p.y() == 0.0 && handle->type() != POINT_RATIO::Type)
            continue;
        vertices.append(vertexOnWire(handle));
    }
    emit PointItemChannelSignal();
}

void OPTION_SCENE::ChangeScaleSize(double scale)
{
    handleScale_ = scale;
    // The handles' extent in scene units follows the scale; the scene's index must learn it.
    for (QGraphicsItem *handle : qAsConst(handles_))
        static_cast<HandleItem *>(handle)->scaleChanged();
}

void OPTION_SCENE::MovePointItemSlots(QGraphicsItem *Item)
{
    const int output = editedOutput();
    const int shape = editedShape();
    if (shape == Polygon || (output > 0 && isDependentShape(shape))) {
        PointItemUpdateCoordTable();
        return;
    }
    if (shape != Arc && shape != Rectangle)
        return;
    QVector<QPoint> &vertices = model_->currentGroupRef().points(output);
    const int i = handles_.indexOf(Item) < 0 ? handles_.size() : handles_.indexOf(Item);

    if (shape == Arc && vertices.size() == 2) {
        if ((i != 0 && i != 1) || handles_.size() < 2)
            return;
        // The dragged handle sets the radius; the other keeps its angle and follows on the circle.
        const int other = 1 - i;
        vertices[i] = vertexOnWire(handles_[i]);
        const Polar dragged = XYToPolar(vertices[i]);
        const Polar follower = XYToPolar(vertices[other]);
        vertices[other] = PolarToXY(dragged.radius, follower.angle);
        handles_[other]->setPos(vertices[other].x(), -vertices[other].y());
        emit PointItemChannelSignal();
    } else if (shape == Rectangle && vertices.size() == 4) {
        if (i >= 0 && i < 4 && handles_.size() >= 4) {
            // Keep it axis-aligned: 0-1 and 2-3 share X, 1-2 and 3-0 share Y.
            static const int sharesX[4] = {1, 0, 3, 2};
            static const int sharesY[4] = {3, 2, 1, 0};
            const QPoint v = vertexOnWire(handles_[i]);
            vertices[i] = v;
            vertices[sharesX[i]].setX(v.x());
            vertices[sharesY[i]].setY(v.y());
            handles_[sharesX[i]]->setX(v.x());
            handles_[sharesY[i]]->setY(-v.y());
        }
        emit PointItemChannelSignal();
    }
}

void OPTION_SCENE::DeletePointItemSlots(QGraphicsItem *Item)
{
    // Arc, Rectangle and the dependent shapes keep their fixed vertex counts.
    if (editedShape() != Polygon)
        return;
    const int i = handles_.indexOf(Item);
    if (i < 0)
        return;
    handles_.removeAt(i);
    delete Item;
    PointItemUpdateCoordTable();
}
