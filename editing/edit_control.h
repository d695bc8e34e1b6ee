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
    // [output][shape]: Polygon, Arc, Rectangle, Straight, Fan, Ratio of Out 1..3.
    QAbstractButton *shapeButtons[3][6] = {};
};

// The edit dock's area parameters, case channel and shape buttons, tied to the current group: a
// widget change writes the model and announces it; a group change loads the widgets from the model.
class EDIT_CONTROL : public QObject {
    Q_OBJECT
public:
    EDIT_CONTROL(fieldsmith::AreaModel *model, const EditControlWidgets &widgets);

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
    void storeParameter(int32_t fieldIndex, int value);

    fieldsmith::AreaModel *model_;
    EditControlWidgets w_;
};
