// The IO simulation dock and the simulation state it keeps in the area model.
#include "io_simulation_rig.h"
#include "test_main.h"

using namespace fieldsmith;

// Each test builds its own IoSimulationRig, so no state passes from one to the next. The checks
// compare up to three views of one setting: the widgets in rig.w, the dock object rig.sim and the
// area model rig.model.
class TestIoSimulation : public QObject {
    Q_OBJECT
private slots:
    void typedInputsLightTheirButtons_data();
    void typedInputsLightTheirButtons();
    void inputButtonsSetTheirBits();
    void outputsShowTheirColours();
    void outputSimulationFollowsItsBox();
    void faultCountsOnlyWhileItsBoxIsChecked();
    void inputAndCaseSimulationExcludeEachOther();
    void vehicleStatePairsMoveTogether();
};

// Input n is bit n - 1 of the value: 37 = 1 + 4 + 32 sets bits 0, 2 and 5, which are inputs 1, 3
// and 6.
void TestIoSimulation::typedInputsLightTheirButtons_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("37: inputs 1, 3 and 6") << 37;
    QTest::newRow("63: all") << 63;
    QTest::newRow("0: none") << 0;
}

void TestIoSimulation::typedInputsLightTheirButtons()
{
    QFETCH(int, value);
    IoSimulationRig rig;
    // QSpinBox signals only a new value: row 0 goes to 1 and back to 0, the other rows start from
    // 0.
    rig.w.inputSpin->setValue(value == 0 ? 1 : 0);  // so that every row is a change
    rig.w.inputSpin->setValue(value);
    // Bits count from 0 but pictures from 1: for 37, bit 2 gives 37 & 4, so button 3 shows Green3,
    // while bit 1 is clear and shows Gray2.
    for (int bit = 0; bit < 6; ++bit) {
        const bool set = value & (1 << bit);
        QCOMPARE(rig.w.inputButtons[bit]->isChecked(), set);
        const QString picture = QStringLiteral("%1%2").arg(set ? "Green" : "Gray").arg(bit + 1);
        QCOMPARE(pictureOf(rig.w.inputButtons[bit]), resourcePicture(picture));
    }
    QCOMPARE(rig.sim->inputBits(), value);
    // Copied at every change, but not switched on while the box is unchecked.
    QCOMPARE(rig.model.simInputs, value);
    QVERIFY(!rig.model.simInputOn);
}

void TestIoSimulation::inputButtonsSetTheirBits()
{
    IoSimulationRig rig;
    IoSimulationRig::clickBox(rig.w.inportBox);
    QVERIFY(rig.model.simInputOn);
    // Indexes 1 and 4 are bits of 2 and 16, so the two clicks add up to 18 in the spin box and in
    // the model.
    rig.w.inputButtons[1]->click();
    rig.w.inputButtons[4]->click();
    QCOMPARE(rig.w.inputSpin->value(), 18);
    QCOMPARE(rig.model.simInputs, 18);
    QCOMPARE(pictureOf(rig.w.inputButtons[4]), resourcePicture("Green5"));
    // A second click releases the button and takes only its own bit away: 18 - 2 = 16.
    rig.w.inputButtons[1]->click();
    QCOMPARE(rig.model.simInputs, 16);
    QCOMPARE(rig.w.inputSpin->value(), 16);
    QCOMPARE(pictureOf(rig.w.inputButtons[1]), resourcePicture("Gray2"));
    QCOMPARE(rig.sim->inputBits(), 16);
}

void TestIoSimulation::outputsShowTheirColours()
{
    IoSimulationRig rig;
    // click() does nothing on a disabled button, so without this the click on Out 2 below would
    // leave the value at 7.
    IoSimulationRig::clickBox(rig.w.outportBox);  // its buttons are disabled while it is unchecked
    rig.w.outputSpin->setValue(7);
    // Lit outputs have a colour each, unlike the inputs, which are all green; 7 = 1 + 2 + 4 lights
    // all three.
    const char *lit[3] = {"Yellow1", "Orange2", "Red3"};
    for (int bit = 0; bit < 3; ++bit) {
        QVERIFY(rig.w.outputButtons[bit]->isChecked());
        QCOMPARE(pictureOf(rig.w.outputButtons[bit]), resourcePicture(lit[bit]));
    }
    // 7 - 2 = 5, so bits 0 and 2 must stay lit.
    rig.w.outputButtons[1]->click();  // Out 2 off
    QCOMPARE(rig.w.outputSpin->value(), 5);
    QCOMPARE(rig.sim->outputBits(), 5);
    QCOMPARE(pictureOf(rig.w.outputButtons[1]), resourcePicture("Gray2"));
    QCOMPARE(pictureOf(rig.w.outputButtons[2]), resourcePicture("Red3"));
    // Input pictures are untouched by the outputs.
    QCOMPARE(rig.sim->inputBits(), 0);
}

void TestIoSimulation::outputSimulationFollowsItsBox()
{
    IoSimulationRig rig;
    // The value reaches the model even with the box unchecked; the box itself moves only
    // simOutputOn.
    rig.w.outputSpin->setValue(6);
    QCOMPARE(rig.model.simOutputs, 6);
    QVERIFY(!rig.model.simOutputOn);
    IoSimulationRig::clickBox(rig.w.outportBox);
    QVERIFY(rig.w.outportBox->isChecked());
    QVERIFY(rig.model.simOutputOn);
    QCOMPARE(rig.model.simOutputs, 6);
    // Switching off keeps the 6, so the same pattern returns when the box is checked again.
    IoSimulationRig::clickBox(rig.w.outportBox);
    QVERIFY(!rig.model.simOutputOn);
    QCOMPARE(rig.model.simOutputs, 6);
}

void TestIoSimulation::faultCountsOnlyWhileItsBoxIsChecked()
{
    IoSimulationRig rig;
    // The button sits in its unchecked box, so only a program presses it now.
    QVERIFY(!rig.w.faultButton->isEnabled());
    // setChecked() emits no clicked signal, so the slot is invoked by name. invokeMethod() returns
    // false if there is no such slot, which QVERIFY turns into a failure.
    rig.w.faultButton->setChecked(true);
    QVERIFY(QMetaObject::invokeMethod(rig.sim.get(), "FaultButtonSlots"));
    QCOMPARE(pictureOf(rig.w.faultButton), resourcePicture("GreenFault"));
    QCOMPARE(rig.sim->faultState(), 1);
    QVERIFY(!rig.model.simFaultOn);
    QVERIFY(!rig.model.simFault);
    // The model's fault needs both the checked box and the pressed button. The button is already
    // down, so this click alone raises it.
    IoSimulationRig::clickBox(rig.w.faultBox);
    QVERIFY(rig.model.simFaultOn);
    QVERIFY(rig.model.simFault);

    rig.w.faultButton->click();
    QCOMPARE(pictureOf(rig.w.faultButton), resourcePicture("GrayFault"));
    QVERIFY(rig.model.simFaultOn);
    QVERIFY(!rig.model.simFault);
    rig.w.faultButton->click();
    QVERIFY(rig.model.simFault);
    IoSimulationRig::clickBox(rig.w.faultBox);  // unchecked: the fault goes, the button stays green
    QVERIFY(!rig.model.simFaultOn);
    QVERIFY(!rig.model.simFault);
    QCOMPARE(rig.sim->faultState(), 1);
    QCOMPARE(pictureOf(rig.w.faultButton), resourcePicture("GreenFault"));
}

void TestIoSimulation::inputAndCaseSimulationExcludeEachOther()
{
    IoSimulationRig rig;
    // QGroupBox emits clicked when the user toggles it, not on setChecked(), so these spies can
    // tell a real click from one box unchecking the other.
    QSignalSpy inportClicks(rig.w.inportBox, &QGroupBox::clicked);
    QSignalSpy caseClicks(rig.w.caseBox, &QGroupBox::clicked);
    IoSimulationRig::clickBox(rig.w.inportBox);
    QVERIFY(rig.model.simInputOn);
    QVERIFY(!rig.model.simCaseOn);

    IoSimulationRig::clickBox(rig.w.caseBox);
    QVERIFY(rig.w.caseBox->isChecked());
    QVERIFY(!rig.w.inportBox->isChecked());
    QVERIFY(rig.model.simCaseOn);
    QVERIFY(!rig.model.simInputOn);

    IoSimulationRig::clickBox(rig.w.inportBox);
    QVERIFY(!rig.w.caseBox->isChecked());
    QVERIFY(rig.model.simInputOn);
    QVERIFY(!rig.model.simCaseOn);
    // The boxes unchecked by the other emitted no click of their own.
    QCOMPARE(inportClicks.count(), 2);
    QCOMPARE(caseClicks.count(), 1);

    // Unchecking one box does not bring the other back: both simulations end up off.
    IoSimulationRig::clickBox(rig.w.inportBox);
    QVERIFY(!rig.model.simInputOn);
    QVERIFY(!rig.model.simCaseOn);
}

void TestIoSimulation::vehicleStatePairsMoveTogether()
{
    IoSimulationRig rig;
    // Slider and spin box of a pair need equal ranges, or one would bound a value the other
    // accepts and they would disagree.
    QCOMPARE(rig.w.degreeSpin->minimum(), -180);
    QCOMPARE(rig.w.degreeSlider->maximum(), 180);
    QCOMPARE(rig.w.speedSpin->minimum(), -300);
    QCOMPARE(rig.w.speedSlider->maximum(), 300);

    // Each pair is driven from both sides, since a connection missing in one direction would show
    // only there.
    rig.w.degreeSlider->setValue(-45);
    QCOMPARE(rig.w.degreeSpin->value(), -45);
    QCOMPARE(rig.model.simSteerDegree, -45);
    rig.w.degreeSpin->setValue(170);
    QCOMPARE(rig.w.degreeSlider->value(), 170);
    QCOMPARE(rig.model.simSteerDegree, 170);

    rig.w.speedSpin->setValue(-250);
    QCOMPARE(rig.w.speedSlider->value(), -250);
    QCOMPARE(rig.model.simSpeed, -250);
    rig.w.speedSlider->setValue(300);
    QCOMPARE(rig.w.speedSpin->value(), 300);
    QCOMPARE(rig.model.simSpeed, 300);

    rig.w.operationMode->setCurrentIndex(3);
    QCOMPARE(rig.model.simOperationMode, 3);
    // Kept while case simulation is off; the box only switches it on.
    QVERIFY(!rig.model.simCaseOn);
}

FIELDSMITH_TEST_MAIN(TestIoSimulation)
#include "tst_io_simulation.moc"
