/*
 * Ties the edit dock's widgets to the current group of the AreaModel in both directions. A user's
 * action reaches a slot that writes the group and, for parameters and shapes, emits a signal;
 * EditControlUpdateEditData() loads the widgets from the group. The connected widget signals are
 * not raised by setCurrentIndex(), setValue() or setChecked(), so loading does not run the edit
 * slots. The shape buttons arrive later, one output at a time, and until then their entries in
 * shapeButtons_ are null.
 */
#include "edit_control.h"

#include "area_model.h"
#include "coord_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

using namespace fieldsmith;

namespace {
// Field indexes of AreaGroup::value().
enum { OpenDelay = 0, CloseDelay = 1, Hysteresis = 2, DetectionSize = 3 };
} // namespace

EDIT_CONTROL::EDIT_CONTROL(AreaModel *model, const EditControlWidgets &widgets)
    : model_(model), w_(widgets)
{
    // A QSpinBox starts with the range 0 to 99, so without these lines a stored -90 would show as
    // 0.
    w_.SteerMinDgree->setRange(-180, 180);
    w_.SteerMaxDgree->setRange(-180, 180);
    w_.VehicleMinSpeed->setRange(-300, 300);
    w_.VehicleMaxSpeed->setRange(-300, 300);

    // Touches only the group that is current at construction, and emits no signal.
    AreaGroup &g = model_->currentGroupRef();
    g.out1Shape = g.out2Shape = g.out3Shape = Polygon;

    connect(w_.Area_OpenDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::OpenDelayIndexChange);
    connect(w_.Area_CloseDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CloseDelayIndexChange);
    connect(w_.Area_Hysteresis, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::HysteresisIndexChange);
    connect(w_.Area_DetectionSize, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::DetectionSizeIndexChange);
    // editingFinished comes on Enter or loss of focus, so typing 120 stores one value instead of
    // 1, 12 and 120 in turn.
    for (QSpinBox *spin : {w_.SteerMinDgree, w_.SteerMaxDgree, w_.VehicleMinSpeed, w_.VehicleMaxSpeed})
        connect(spin, &QSpinBox::editingFinished, this, &EDIT_CONTROL::CaseChannelParameterChange);
    connect(w_.VehicleOptionMode, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CaseChannelParameterChange);

    // Raised by clicks alone: switching the tab with setCurrentIndex() does not bring
    // currentOutput along.
    connect(w_.AreaEditTab, &QTabWidget::tabBarClicked, this, &EDIT_CONTROL::AreaEditTabChannel);
}

void EDIT_CONTROL::attachShapeButtons(int output, QAbstractButton *const (&buttons)[6])
{
    // A filled Polygon entry marks the output as attached; connecting again would run every slot
    // twice per click. All six pointers are dereferenced below, so none may be null.
    if (output < 0 || output > 2 || shapeButtons_[output][Polygon])
        return;
    for (int s = 0; s < 6; ++s)
        shapeButtons_[output][s] = buttons[s];
    QAbstractButton *const *b = shapeButtons_[output];
    for (int s = Polygon; s <= Rectangle; ++s)
        b[s]->setCheckable(true);
    if (output == 0) {
        // Out 1 has no area before it to derive from.
        for (int s = Straight; s <= Ratio; ++s)
            b[s]->setEnabled(false);
    } else {
        b[Straight]->setCheckable(true);
        b[Fan]->setCheckable(true);
        // Disabled but checkable, so that a group whose stored shape is Ratio can still show it:
        // setChecked() has no effect on a button that is not checkable.
        b[Ratio]->setEnabled(false);
        b[Ratio]->setCheckable(true);
    }

    using Slot = void (EDIT_CONTROL::*)();
    // Columns follow the shape codes, which also index shapeButtons_, so the codes, the caller's
    // button order and this table must agree. The null entries leave Out 1's derived shapes
    // unconnected.
    static const Slot shapeSlots[3][6] = {
        {&EDIT_CONTROL::PolygonOut1ClickedChange, &EDIT_CONTROL::ArcOut1ClickedChange,
         &EDIT_CONTROL::RectangleOut1ClickedChange, nullptr, nullptr, nullptr},
        {&EDIT_CONTROL::PolygonOut2ClickedChange, &EDIT_CONTROL::ArcOut2ClickedChange,
         &EDIT_CONTROL::RectangleOut2ClickedChange, &EDIT_CONTROL::StraightOut2ClickedChange,
         &EDIT_CONTROL::FanOut2ClickedChange, &EDIT_CONTROL::RatioOut2ClickedChange},
        {&EDIT_CONTROL::PolygonOut3ClickedChange, &EDIT_CONTROL::ArcOut3ClickedChange,
         &EDIT_CONTROL::RectangleOut3ClickedChange, &EDIT_CONTROL::StraightOut3ClickedChange,
         &EDIT_CONTROL::FanOut3ClickedChange, &EDIT_CONTROL::RatioOut3ClickedChange},
    };
    for (int s = 0; s < 6; ++s)
        if (shapeSlots[output][s])
            connect(b[s], &QAbstractButton::clicked, this, shapeSlots[output][s]);
    // The group may have been loaded before this page existed, when there were no buttons to mark.
    showShape(output);
}

void EDIT_CONTROL::showShape(int output)
{
    const int shape = model_->currentGroupRef().shape(output);
    for (int s = 0; s < 6; ++s)
        if (QAbstractButton *button = shapeButtons_[output][s])
            button->setChecked(s == shape);
}

// The old value is not compared: activated is raised even when the user picks the entry already
// shown, so the signal can go out with nothing changed.
void EDIT_CONTROL::storeParameter(int32_t fieldIndex, int value)
{
    model_->currentGroupRef().value(fieldIndex) = value;
    emit EditControlParaChangeSignal();
}

void EDIT_CONTROL::OpenDelayIndexChange(int Index) { storeParameter(OpenDelay, Index); }
void EDIT_CONTROL::CloseDelayIndexChange(int Index) { storeParameter(CloseDelay, Index); }
void EDIT_CONTROL::HysteresisIndexChange(int Index) { storeParameter(Hysteresis, Index); }
void EDIT_CONTROL::DetectionSizeIndexChange(int Index) { storeParameter(DetectionSize, Index); }

// Stores all five fields whichever widget changed, so the widgets must already show the current
// group. Were this to run halfway through EditControlUpdateEditData(), the fields not yet loaded
// would be overwritten with the previous group's values.
void EDIT_CONTROL::CaseChannelParameterChange()
{
    AreaGroup &g = model_->currentGroupRef();
    g.steerMinDegree = w_.SteerMinDgree->value();
    g.steerMaxDegree = w_.SteerMaxDgree->value();
    g.speedMin = w_.VehicleMinSpeed->value();
    g.speedMax = w_.VehicleMaxSpeed->value();
    g.operationMode = w_.VehicleOptionMode->currentIndex();
    emit EditControlParaChangeSignal();
}

void EDIT_CONTROL::selectShape(int output, int shape)
{
    AreaGroup &g = model_->currentGroupRef();
    // Done even when the shape stays the same: clicking a checked button that is in no exclusive
    // group unchecks it before clicked is raised, and this checks it again.
    for (int s = 0; s < 6; ++s)
        if (QAbstractButton *button = shapeButtons_[output][s])
            button->setChecked(s == shape);
    // Choosing the current shape again keeps its vertices and emits nothing, which is also what
    // lets EditControlUpdateEditData() call this on loading.
    if (g.shape(output) == shape)
        return;
    // The new shape starts where the old one was, so that it shows.
    g.points(output) = verticesForShape(shape, g.points(output));
    g.shape(output) = shape;
    // Comes after both vertices and shape are stored, so a directly connected receiver reads a
    // matching pair.
    emit EditControlShapeChangeSignal();
}

// clicked tells neither the output nor the shape, so each button has its own slot to supply both.
void EDIT_CONTROL::PolygonOut1ClickedChange() { selectShape(0, Polygon); }
void EDIT_CONTROL::PolygonOut2ClickedChange() { selectShape(1, Polygon); }
void EDIT_CONTROL::PolygonOut3ClickedChange() { selectShape(2, Polygon); }
void EDIT_CONTROL::ArcOut1ClickedChange() { selectShape(0, Arc); }
void EDIT_CONTROL::ArcOut2ClickedChange() { selectShape(1, Arc); }
void EDIT_CONTROL::ArcOut3ClickedChange() { selectShape(2, Arc); }
void EDIT_CONTROL::RectangleOut1ClickedChange() { selectShape(0, Rectangle); }
void EDIT_CONTROL::RectangleOut2ClickedChange() { selectShape(1, Rectangle); }
void EDIT_CONTROL::RectangleOut3ClickedChange() { selectShape(2, Rectangle); }
void EDIT_CONTROL::StraightOut2ClickedChange() { selectShape(1, Straight); }
void EDIT_CONTROL::StraightOut3ClickedChange() { selectShape(2, Straight); }
void EDIT_CONTROL::FanOut2ClickedChange() { selectShape(1, Fan); }
void EDIT_CONTROL::FanOut3ClickedChange() { selectShape(2, Fan); }
void EDIT_CONTROL::RatioOut2ClickedChange() { selectShape(1, Ratio); }
void EDIT_CONTROL::RatioOut3ClickedChange() { selectShape(2, Ratio); }

void EDIT_CONTROL::AreaEditTabChannel(int Index)
{
    // tabBarClicked passes -1 for a click beside the tabs; that, and an index past the third
    // output, leaves currentOutput alone.
    if (Index >= 0 && Index <= 2)
        model_->currentOutput = Index;
}

void EDIT_CONTROL::EditControlUpdateEditData()
{
    const AreaGroup &g = model_->currentGroupRef();
    w_.Area_OpenDelay->setCurrentIndex(g.openDelay);
    w_.Area_CloseDelay->setCurrentIndex(g.closeDelay);
    w_.Area_Hysteresis->setCurrentIndex(g.hysteresis);
    w_.Area_DetectionSize->setCurrentIndex(g.detectionSize);
    w_.SteerMinDgree->setValue(g.steerMinDegree);
    w_.SteerMaxDgree->setValue(g.steerMaxDegree);
    // setValue() clamps to the constructor's range: a stored 400 shows as 300, while the group
    // keeps 400 until the next case channel edit.
    w_.VehicleMinSpeed->setValue(g.speedMin);
    w_.VehicleMaxSpeed->setValue(g.speedMax);
    w_.VehicleOptionMode->setCurrentIndex(g.operationMode);
    // The stored code equals the slot's shape, so these only set the buttons.
    for (int k = 0; k < 3; ++k) {
        const int code = g.shape(k);
        // Out 1 stops at Rectangle because the shapes after it derive from a preceding area. A
        // code out of range is skipped and leaves that output's buttons as they were.
        const int highest = k == 0 ? Rectangle : Ratio;
        if (code >= Polygon && code <= highest)
            selectShape(k, code);
    }
}
