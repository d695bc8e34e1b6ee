/*
 * Turns clicks and edits on the simulation controls into the sim fields of the shared AreaModel.
 * Button clicks and typed numbers both end in one bit mask, InputBits or OutputBits; a refresh
 * redraws the buttons and the number from that mask, and SimulationSignalSlots then copies the
 * masks, the fault and the group-box states to the model. Steering and speed skip the masks and go
 * straight to the model, each from a spin box and a slider that follow one another.
 */
#include "io_simulation.h"

#include "area_model.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QSlider>
#include <QSpinBox>

using namespace fieldsmith;

namespace {
QIcon picture(const char *name)
{
    return QIcon(QStringLiteral(":/images/%1.png").arg(QLatin1String(name)));
}

// Lit pictures of the three outputs in their output colours; unlit they share the grey digits.
const char *const kOutputLit[3] = {"Yellow1", "Orange2", "Red3"};
} // namespace

IO_SIMULATION::IO_SIMULATION(AreaModel &model, const IoSimulationWidgets &widgets, QObject *parent)
    : QObject(parent)
    , model_(model)
    , w_(widgets)
{
    // Both controls of a pair need the same range, since each copies its value to the other: a
    // slider ending at 200 would turn a typed 300 into 200 and send that back. The ranges come
    // before the connects, so a value moved by a new range does not reach the model.
    w_.degreeSpin->setRange(-180, 180);
    w_.degreeSlider->setRange(-180, 180);
    w_.speedSpin->setRange(-300, 300);
    w_.speedSlider->setRange(-300, 300);

    using Slot = void (IO_SIMULATION::*)();
    const Slot inputSlots[6] = {&IO_SIMULATION::InputButton1Slots, &IO_SIMULATION::InputButton2Slots,
                                &IO_SIMULATION::InputButton3Slots, &IO_SIMULATION::InputButton4Slots,
                                &IO_SIMULATION::InputButton5Slots, &IO_SIMULATION::InputButton6Slots};
    for (int n = 0; n < 6; ++n)
        connect(w_.inputButtons[n], &QAbstractButton::clicked, this, inputSlots[n]);
    const Slot outputSlots[3] = {&IO_SIMULATION::OutputButton1Slots, &IO_SIMULATION::OutputButton2Slots,
                                 &IO_SIMULATION::OutputButton3Slots};
    for (int n = 0; n < 3; ++n)
        connect(w_.outputButtons[n], &QAbstractButton::clicked, this, outputSlots[n]);
    connect(w_.faultButton, &QAbstractButton::clicked, this, &IO_SIMULATION::FaultButtonSlots);
    connect(w_.inputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::InputSpinChange);
    connect(w_.outputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::OutputSpinChange);
    // A group box emits clicked for the user's click but not for setChecked, so one slot can
    // uncheck the other box without starting that box's slot.
    for (QGroupBox *box : {w_.inportBox, w_.outportBox, w_.faultBox})
        connect(box, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationSignalSlots);
    connect(w_.caseBox, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationCaseSlots);
    connect(w_.degreeSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::DgreeSpinBoxSlots);
    connect(w_.degreeSlider, &QSlider::valueChanged, this, &IO_SIMULATION::DgreeSliderSlots);
    connect(w_.speedSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::SpeedSpinBoxSlots);
    connect(w_.speedSlider, &QSlider::valueChanged, this, &IO_SIMULATION::SpeedSliderSlots);
    connect(w_.operationMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &IO_SIMULATION::OptionModeSlots);
}

// Copies the whole signal state each time, so it may follow any change. The masks are written even
// while their box is unchecked; the On flags carry that separately.
void IO_SIMULATION::SimulationSignalSlots()
{
    if (w_.inportBox->isChecked()) {
        model_.simInputOn = true;
        // Input and case simulation both choose the group; the sensor can follow only one.
        w_.caseBox->setChecked(false);
        model_.simCaseOn = false;
    } else {
        model_.simInputOn = false;
    }
    model_.simInputs = InputBits;
    model_.simOutputOn = w_.outportBox->isChecked();
    model_.simOutputs = OutputBits;
    model_.simFaultOn = w_.faultBox->isChecked();
    // Needs both the box and the button: with FaultState 1 and the box unchecked this is false,
    // but FaultState keeps its 1 for when the box is checked again.
    model_.simFault = model_.simFaultOn && FaultState != 0;
}

void IO_SIMULATION::SimulationCaseSlots()
{
    if (w_.caseBox->isChecked()) {
        model_.simCaseOn = true;
        w_.inportBox->setChecked(false);
        // Cleared here because unchecking the box from code does not run SimulationSignalSlots.
        model_.simInputOn = false;
    } else {
        model_.simCaseOn = false;
    }
}

void IO_SIMULATION::InputButton1Slots() { inputButtonClicked(0); }
void IO_SIMULATION::InputButton2Slots() { inputButtonClicked(1); }
void IO_SIMULATION::InputButton3Slots() { inputButtonClicked(2); }
void IO_SIMULATION::InputButton4Slots() { inputButtonClicked(3); }
void IO_SIMULATION::InputButton5Slots() { inputButtonClicked(4); }
void IO_SIMULATION::InputButton6Slots() { inputButtonClicked(5); }
void IO_SIMULATION::OutputButton1Slots() { outputButtonClicked(0); }
void IO_SIMULATION::OutputButton2Slots() { outputButtonClicked(1); }
void IO_SIMULATION::OutputButton3Slots() { outputButtonClicked(2); }

// The button has already toggled when clicked arrives, so isChecked gives the new state. With
// buttons 1 and 3 down the mask is 1 + 4 = 5; releasing button 1 clears bit 0 and leaves 4.
void IO_SIMULATION::inputButtonClicked(int bit)
{
    if (w_.inputButtons[bit]->isChecked())
        InputBits |= 1 << bit;
    else
        InputBits &= ~(1 << bit);
    refreshInputs();
}

void IO_SIMULATION::outputButtonClicked(int bit)
{
    if (w_.outputButtons[bit]->isChecked())
        OutputBits |= 1 << bit;
    else
        OutputBits &= ~(1 << bit);
    refreshOutputs();
}

void IO_SIMULATION::FaultButtonSlots()
{
    FaultState = w_.faultButton->isChecked() ? 1 : 0;
    showFault();
    SimulationSignalSlots();
}

void IO_SIMULATION::InputSpinChange(int Num)
{
    InputBits = Num;
    refreshInputs();
}

void IO_SIMULATION::OutputSpinChange(int Num)
{
    OutputBits = Num;
    refreshOutputs();
}

void IO_SIMULATION::refreshInputs()
{
    for (int bit = 0; bit < 6; ++bit) {
        const bool set = InputBits & (1 << bit);
        const QString name = QStringLiteral(":/images/%1%2.png").arg(set ? QLatin1String("Green") : QLatin1String("Gray")).arg(bit + 1);
        w_.inputButtons[bit]->setIcon(QIcon(name));
        // Emits no clicked, so the button slots do not run again from here.
        w_.inputButtons[bit]->setChecked(set);
    }
    // Showing the bits must not come back as a typed value.
    disconnect(w_.inputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::InputSpinChange);
    w_.inputSpin->setValue(InputBits);
    // Must pair with the disconnect above: a connect without it would add one more call of the
    // slot per typed value at every refresh.
    connect(w_.inputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::InputSpinChange);
    SimulationSignalSlots();
}

void IO_SIMULATION::refreshOutputs()
{
    for (int bit = 0; bit < 3; ++bit) {
        const bool set = OutputBits & (1 << bit);
        // OutputBits 6 has bits 1 and 2 set, so it shows Gray1, Orange2 and Red3.
        w_.outputButtons[bit]->setIcon(set ? picture(kOutputLit[bit])
                                           : QIcon(QStringLiteral(":/images/Gray%1.png").arg(bit + 1)));
        w_.outputButtons[bit]->setChecked(set);
    }
    // Without this, setValue would re-enter OutputSpinChange and run the refresh a second time
    // inside the first.
    disconnect(w_.outputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::OutputSpinChange);
    w_.outputSpin->setValue(OutputBits);
    connect(w_.outputSpin, qOverload<int>(&QSpinBox::valueChanged), this, &IO_SIMULATION::OutputSpinChange);
    SimulationSignalSlots();
}

void IO_SIMULATION::showFault()
{
    w_.faultButton->setIcon(picture(FaultState ? "GreenFault" : "GrayFault"));
}

void IO_SIMULATION::DgreeSpinBoxSlots(int Num)
{
    model_.simSteerDegree = Num;
    // The slider's slot answers by setting the spin box to the value it already has, which emits
    // nothing, so the exchange ends there. The speed pair works the same way.
    w_.degreeSlider->setValue(Num);
}

void IO_SIMULATION::DgreeSliderSlots(int Num)
{
    model_.simSteerDegree = Num;
    w_.degreeSpin->setValue(Num);
}

void IO_SIMULATION::SpeedSpinBoxSlots(int Num)
{
    model_.simSpeed = Num;
    w_.speedSlider->setValue(Num);
}

void IO_SIMULATION::SpeedSliderSlots(int Num)
{
    model_.simSpeed = Num;
    w_.speedSpin->setValue(Num);
}

void IO_SIMULATION::OptionModeSlots(int Num)
{
    // The index itself is the mode, so the order of the combo box entries matters; Qt reports -1
    // when no entry is selected, and that is passed on unchanged.
    model_.simOperationMode = Num;
}
