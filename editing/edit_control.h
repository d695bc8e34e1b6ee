#pragma once

#include <QObject>

class QAbstractButton;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace fieldsmith {
struct AreaModel;
}

// The widgets of the edit dock that EDIT_CONTROL drives, in the order the controller takes them.
struct EditControlWidgets {
    QTabWidget *AreaEditTab = nullptr;
    QComboBox *Area_OpenDelay = nullptr;
    QComboBox *Area_CloseDelay = nullptr;
    QComboBox *Area_Hysteresis = nullptr;
    QComboBox *Area_DetectionSize = nullptr;
    QSpinBox *SteerMinDgree = nullptr;
    QSpinBox *SteerMaxDgree = nullptr;
    QSpinBox *VehicleMinSpeed = nullptr;
    QSpinBox *VehicleMaxSpeed = nullptr;
    QComboBox *VehicleOptionMode = nullptr;
};

// The edit dock's area parameters, case channel and shape buttons, tied to the current group: a
// widget change writes the model and announces it; a group change loads the widgets from the model.
class EDIT_CONTROL : public QObject {
    Q_OBJECT
public:
    EDIT_CONTROL(fieldsmith::AreaModel *model, const EditControlWidgets &widgets);

    // The shape buttons of `output` (0..2): Polygon, Arc, Rectangle, Straight, Fan, Ratio. They
    // come with the output's page, show the current group's shape at once and choose it from now
    // on. An output is attached once.
    void attachShapeButtons(int output, QAbstractButton *const (&buttons)[6]);

signals:
    void EditControlParaChangeSignal();
    void EditControlShapeChangeSignal();

public slots:
    void EditControlUpdateEditData();
    void OpenDelayIndexChange(int Index);
    void CloseDelayIndexChange(int Index);
    void HysteresisIndexChange(int Index);
    void CaseChannelParameterChange();
    void DetectionSizeIndexChange(int Index);
    void PolygonOut1ClickedChange();
    void PolygonOut2ClickedChange();
    void PolygonOut3ClickedChange();
    void ArcOut1ClickedChange();
    void ArcOut2ClickedChange();
    void ArcOut3ClickedChange();
    void RectangleOut1ClickedChange();
    void RectangleOut2ClickedChange();
    void RectangleOut3ClickedChange();
    void StraightOut2ClickedChange();
    void StraightOut3ClickedChange();
    void FanOut2ClickedChange();
    void FanOut3ClickedChange();
    void RatioOut2ClickedChange();
    void RatioOut3ClickedChange();
    void AreaEditTabChannel(int Index);

private:
    void selectShape(int output, int shape);
    // The output's buttons as the current group's shape is.
    void showShape(int output);
    void storeParameter(int32_t fieldIndex, int value);

    fieldsmith::AreaModel *model_;
    EditControlWidgets w_;
    // [output][shape], null until the output's page is attached.
    QAbstractButton *shapeButtons_[3][6] = {};
};
