#pragma once

#include <QObject>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QSlider;
class QSpinBox;

namespace fieldsmith {
struct AreaModel;

// The IO simulation dock's widgets, as the form creates them; none is owned.
struct IoSimulationWidgets {
    QGroupBox *inportBox = nullptr;
    QGroupBox *outportBox = nullptr;
    QGroupBox *faultBox = nullptr;
    QAbstractButton *inputButtons[6] = {};
    QAbstractButton *outputButtons[3] = {};
    QAbstractButton *faultButton = nullptr;
    QSpinBox *inputSpin = nullptr;
    QSpinBox *outputSpin = nullptr;
    QGroupBox *caseBox = nullptr;
    QSpinBox *degreeSpin = nullptr;
    QSlider *degreeSlider = nullptr;
    QSpinBox *speedSpin = nullptr;
    QSlider *speedSlider = nullptr;
    QComboBox *operationMode = nullptr;
};
} // namespace fieldsmith

// Keeps the area model's IO simulation state in step with the IO simulation dock. It sends
// nothing itself: the link's next "WSimu" carries whatever the state holds.
class IO_SIMULATION : public QObject {
    Q_OBJECT
public:
    IO_SIMULATION(fieldsmith::AreaModel &model, const fieldsmith::IoSimulationWidgets &widgets,
                  QObject *parent = nullptr);

    int inputBits() const { return InputBits; }
    int outputBits() const { return OutputBits; }
    int faultState() const { return FaultState; }

public slots:
    void SimulationSignalSlots();
    void SimulationCaseSlots();

private slots:
    void InputButton1Slots();
    void InputButton2Slots();
    void InputButton3Slots();
    void InputButton4Slots();
    void InputButton5Slots();
    void InputButton6Slots();
    void OutputButton1Slots();
    void OutputButton2Slots();
    void OutputButton3Slots();
    void FaultButtonSlots();
    void InputSpinChange(int Num);
    void OutputSpinChange(int Num);
    void DgreeSpinBoxSlots(int Num);
    void DgreeSliderSlots(int Num);
    void SpeedSpinBoxSlots(int Num);
    void SpeedSliderSlots(int Num);
    void OptionModeSlots(int Num);

private:
    void inputButtonClicked(int bit);
    void outputButtonClicked(int bit);
    void refreshInputs();
    void refreshOutputs();
    void showFault();

    fieldsmith::AreaModel &model_;
    fieldsmith::IoSimulationWidgets w_;
    int InputBits = 0;
    int OutputBits = 0;
    quint8 FaultState = 0;
};
