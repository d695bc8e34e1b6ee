// The docks against the emulated sensor: the IO simulation dock's state reaches the sensor with
// the link's next "WSimu" and the sensor's IO states follow it; received scans fill the table.
#include "data_table.h"
#include "io_simulation_rig.h"
#include "link_prompts.h"
#include "link_rig.h"
#include "loopback_emulator.h"
#include "recording_prompts.h"
#include "test_main.h"

#include <QTableWidget>

#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
constexpr int kWait = 10000;

LinkTimings simulationTimings()
{
    LinkTimings timings;
    timings.ioSimulationMs = 20;
    return timings;
}

// The emulator and the real link on a loopback socket or its pseudo-terminal; the IO simulation
// dock works on the link's area model, as the window hands both the same record.
struct Bench {
    std::unique_ptr<SensorEmulator> emulator;
    LoopbackLinkRig rig{simulationTimings()};
    IoSimulationRig dock{&rig.areas};
    int inport = -1;
    int outport = -1;
    int reports = 0;

    bool open(bool overSerial)
    {
        emulator = startEmulator(overSerial);
        if (!emulator)
            return false;
        showLinkMessages(rig.comm);
        QObject::connect(&rig.comm, &SERIAL_COMM::IOPortSignals, [this](uint in, uint out) {
            inport = static_cast<int>(in);
            outport = static_cast<int>(out);
            ++reports;
        });
        return overSerial ? rig.openSerial(emulator->serialPath()) : rig.openTcp(emulator->tcpPort());
    }

    // The sensor's IO states after the sensor has seen the dock's current state: reports that
    // started before the change are let go first.
    void settle()
    {
        const int seen = reports;
        QTRY_VERIFY_WITH_TIMEOUT(reports >= seen + 2, kWait);
    }
};
} // namespace

class TestPanelsE2E : public QObject {
    Q_OBJECT
private slots:
    void simulatedInputsChooseTheSensorsGroup();
    void caseSimulationTakesOverFromInputs();
    void simulatedOutputsAndFaultReachTheSensor();
    void closingEveryBoxEndsTheSimulation();
    void polledScansFillTheTable();
};

void TestPanelsE2E::simulatedInputsChooseTheSensorsGroup()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(false));
    SensorCore &sensor = bench.emulator->core();
    // Group 37 sees the scene with all three outputs; the sensor's own inputs choose empty group 2.
    sensor.state().areas[37] = sensor.state().areas[0];
    sensor.setInputs(2);
    const int lit = sensor.outputStates(37, 0.0);
    QVERIFY(lit != 0);
    QCOMPARE(sensor.outputStates(2, 0.0), 0);

    bench.rig.comm.OpenSendReadSimulation();
    bench.settle();
    QCOMPARE(bench.inport, 2);
    QCOMPARE(bench.outport, 0);

    IoSimulationRig::clickBox(bench.dock.w.inportBox);
    bench.dock.w.inputSpin->setValue(37);
    bench.settle();
    QCOMPARE(sensor.lastSimulation().mode, 1);
    QCOMPARE(sensor.lastSimulation().inputs, 37);
    QCOMPARE(bench.inport, 37);
    QCOMPARE(bench.outport, lit);

    // One button off: input 6 goes, group 5 is empty, the outputs go dark.
    bench.dock.w.inputButtons[5]->click();
    bench.settle();
    QCOMPARE(bench.inport, 5);
    QCOMPARE(bench.outport, 0);

    // Input simulation off: the sensor's own inputs again, the simulated bits still carried.
    IoSimulationRig::clickBox(bench.dock.w.inportBox);
    bench.settle();
    QCOMPARE(sensor.lastSimulation().mode, 0);
    QCOMPARE(sensor.lastSimulation().inputs, 5);
    QCOMPARE(bench.inport, 2);
    QVERIFY(prompts.log().isEmpty());
}

void TestPanelsE2E::caseSimulationTakesOverFromInputs()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(false));
    SensorCore &sensor = bench.emulator->core();
    sensor.state().areas[12] = sensor.state().areas[0];
    sensor.state().cases[12] = {-90, -30, 100, 200, 2};  // steering, speed, operation mode
    bench.rig.comm.OpenSendReadSimulation();

    IoSimulationRig::clickBox(bench.dock.w.inportBox);
    bench.dock.w.inputSpin->setValue(3);
    bench.dock.w.degreeSlider->setValue(-45);
    bench.dock.w.speedSpin->setValue(150);
    bench.dock.w.operationMode->setCurrentIndex(2);
    bench.settle();
    QCOMPARE(bench.inport, 3);

    IoSimulationRig::clickBox(bench.dock.w.caseBox);
    QVERIFY(!bench.dock.w.inportBox->isChecked());
    bench.settle();
    const SimulationRequest &seen = sensor.lastSimulation();
    QCOMPARE(seen.mode, 2);
    QCOMPARE(seen.steerDegree, -45);
    QCOMPARE(seen.speed, 150);
    QCOMPARE(seen.operationMode, 2);
    QCOMPARE(bench.inport, 12);
    QCOMPARE(bench.outport, sensor.outputStates(12, 0.0));
    QVERIFY(bench.outport != 0);

    // The vehicle leaves the channel: the sensor falls back to its own inputs (0).
    bench.dock.w.degreeSpin->setValue(0);
    bench.settle();
    QCOMPARE(sensor.lastSimulation().steerDegree, 0);
    QCOMPARE(bench.inport, 0);
    QVERIFY(prompts.log().isEmpty());
}

void TestPanelsE2E::simulatedOutputsAndFaultReachTheSensor()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(false));
    SensorCore &sensor = bench.emulator->core();
    sensor.setInputs(2);  // an empty group: nothing lit unless simulated
    bench.rig.comm.OpenSendReadSimulation();

    bench.dock.w.outputSpin->setValue(5);
    bench.settle();
    QVERIFY(!sensor.lastSimulation().outputSimulation);
    QCOMPARE(bench.outport, 0);

    IoSimulationRig::clickBox(bench.dock.w.outportBox);
    IoSimulationRig::clickBox(bench.dock.w.faultBox);
    bench.settle();
    QCOMPARE(bench.outport, 5);
    QVERIFY(!sensor.lastSimulation().fault);
    bench.dock.w.faultButton->click();
    bench.settle();
    QVERIFY(sensor.lastSimulation().outputSimulation);
    QCOMPARE(sensor.lastSimulation().outputs, 5);
    QVERIFY(sensor.lastSimulation().fault);
    QCOMPARE(bench.outport, 5);

    bench.dock.w.outputButtons[1]->click();
    bench.settle();
    QCOMPARE(bench.outport, 7);
    QVERIFY(prompts.log().isEmpty());
}

void TestPanelsE2E::closingEveryBoxEndsTheSimulation()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(false));
    SensorCore &sensor = bench.emulator->core();
    bench.rig.comm.OpenSendReadSimulation();
    IoSimulationRig &dock = bench.dock;
    for (QGroupBox *box : {dock.w.inportBox, dock.w.outportBox, dock.w.faultBox})
        IoSimulationRig::clickBox(box);
    dock.w.inputSpin->setValue(9);
    dock.w.outputSpin->setValue(3);
    dock.w.faultButton->click();
    bench.settle();
    QCOMPARE(sensor.lastSimulation().mode, 1);
    QCOMPARE(bench.outport, 3);

    // What closing the dock does: every box unchecked without a click, then both slots.
    for (QGroupBox *box : {dock.w.inportBox, dock.w.outportBox, dock.w.faultBox, dock.w.caseBox})
        box->setChecked(false);
    dock.sim->SimulationSignalSlots();
    dock.sim->SimulationCaseSlots();
    bench.settle();
    QCOMPARE(sensor.lastSimulation().mode, 0);
    QVERIFY(!sensor.lastSimulation().outputSimulation);
    QVERIFY(!sensor.lastSimulation().fault);
    QCOMPARE(bench.inport, 0);
    QVERIFY(prompts.log().isEmpty());
}

void TestPanelsE2E::polledScansFillTheTable()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(true));
    bench.rig.comm.SetMaxRange(4);
    QTableWidget table;
    DATA_TABLE dataTable(&bench.rig.scan, &table);
    QObject::connect(&bench.rig.comm, &SERIAL_COMM::ReceiveScanfData, &dataTable, &DATA_TABLE::DataTableWidgetDisplay);
    QObject::connect(&bench.rig.comm, &SERIAL_COMM::ReceiveIntensityData, &dataTable, &DATA_TABLE::DataTableWidgetDisplay);
    QSignalSpy distances(&bench.rig.comm, &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(&bench.rig.comm, &SERIAL_COMM::ReceiveIntensityData);
    bench.rig.comm.OpenSendReadScanf();
    bench.rig.comm.OpenSendReadIntensity();
    QTRY_VERIFY_WITH_TIMEOUT(distances.count() >= 1 && intensities.count() >= 1, kWait);
    bench.rig.comm.CloseSendReadScanf();
    bench.rig.comm.CloseSendReadIntensity();

    // The sensor's scan, value k at step 540 - k, exactly as the sensor sent it.
    const QVector<uint16_t> sent = bench.emulator->core().scanDistances(0.0);
    const QVector<uint16_t> strengths = bench.emulator->core().scanIntensities(0.0);
    QCOMPARE(sent.size(), 540);
    int nonZero = 0;
    for (int k = 0; k < 540; ++k) {
        QCOMPARE(table.item(539 - k, 1)->text(), QString::number(sent[k]));
        QCOMPARE(table.item(539 - k, 2)->text(), QString::number(strengths[k]));
        nonZero += sent[k] != 0;
    }
    QVERIFY(nonZero > 0);
    QVERIFY(prompts.log().isEmpty());
}

FIELDSMITH_TEST_MAIN(TestPanelsE2E)
#include "tst_panels_e2e.moc"
