// The real link against the emulated sensor, over loopback sockets and a pseudo-terminal.
#include "link_prompts.h"
#include "link_rig.h"
#include "loopback_emulator.h"
#include "polar.h"
#include "recording_prompts.h"
#include "test_main.h"

#include <cmath>
#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
enum Wire { Serial, Tcp, Udp };

const QString kWriteComplete = QStringLiteral("about|Message|Parameters Write Complete");
const QString kReadOk = QStringLiteral("about|Parameters|Parameters Read OK");
const QString kTimeoutWarning = QStringLiteral("warning|Warning|The sensor did not answer (time-out). Check the connection.");

// The tool's side and the sensor, wired together over one transport.
struct Bench {
    std::unique_ptr<SensorEmulator> emulator;
    std::unique_ptr<LoopbackLinkRig> rig;
    QStringList handled;  // tags of the requests the sensor answered, in order

    bool open(Wire transport, const FaultOptions &faults = FaultOptions(),
              const LinkTimings &timings = LinkTimings())
    {
        EmulatorOptions options;
        options.serial = transport == Serial;
        options.streamHz = 50;
        options.faults = faults;
        emulator = startEmulator(options);
        if (!emulator)
            return false;
        QObject::connect(emulator.get(), &SensorEmulator::requestHandled,
                         [this](const QByteArray &tag) { handled << QString::fromLatin1(tag); });
        rig = std::make_unique<LoopbackLinkRig>(timings);
        showLinkMessages(rig->comm);
        if (transport == Serial)
            return rig->openSerial(emulator->serialPath());
        if (transport == Tcp)
            return rig->openTcp(emulator->tcpPort());
        return rig->openUdp(emulator->udpPort());
    }
};

// A design that uses every shape, the case channels and the area parameters.
void fillDesign(AreaModel &model)
{
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        AreaGroup &group = model.groups[g];
        group = AreaGroup();
        group.openDelay = g % 7;
        group.closeDelay = (g + 3) % 5;
        group.hysteresis = g % 3;
        group.detectionSize = 1 + g % 4;
        group.steerMinDegree = -90 + g;
        group.steerMaxDegree = g;
        group.speedMin = -300 - g;
        group.speedMax = 300 + g;
        group.operationMode = g % 4;
        // Out 1: polygon given clockwise; the sensor keeps it ordered by angle.
        group.out1Shape = Polygon;
        group.out1Points = {{-1000 - g, 200}, {0, 2000 + 10 * g}, {1000, 200}, {1200, -300}};
        // Out 2: arc from -20 to 200 degrees, or a rectangle.
        if (g % 2 == 0) {
            group.out2Shape = Arc;
            const float r = 2500.0f + g;
            group.out2Points = {PolarToXY(r, degreesToRadians(-20)), PolarToXY(r, degreesToRadians(200))};
        } else {
            group.out2Shape = Rectangle;
            group.out2Points = {{-800, 3000}, {-800, -400}, {900, -400}, {900, 3000}};
        }
        // Out 3: one of the dependent shapes.
        group.out3Shape = Straight + g % 3;
        group.out3Points = {{0, 350 + g}};
    }
}

QVector<QPoint> byAngle(QVector<QPoint> points)
{
    std::stable_sort(points.begin(), points.end(), [](const QPoint &a, const QPoint &b) {
        return XYToPolar(a).angle < XYToPolar(b).angle;
    });
    return points;
}
} // namespace

class TestSimE2E : public QObject {
    Q_OBJECT
private slots:
    void writeAllThenReadAll_data();
    void writeAllThenReadAll();
    void ethernetStreamAssemblesRevolution();
    void serialScanPolling();
    void poorLinkStillCompletes_data();
    void poorLinkStillCompletes();
    void silentSensorWarnsOnce();
    void refusedWriteShowsItsMessage_data();
    void refusedWriteShowsItsMessage();
    void rebootGoesBeforeReadAll();
};

void TestSimE2E::writeAllThenReadAll_data()
{
    QTest::addColumn<int>("transport");
    QTest::newRow("tcp") << int(Tcp);
    QTest::newRow("udp") << int(Udp);
    QTest::newRow("serial pty") << int(Serial);
}

void TestSimE2E::writeAllThenReadAll()
{
    QFETCH(int, transport);
    RecordingPrompts prompts;
    Bench bench;
    LinkTimings fast;
    fast.schedulerMs = 2;
    QVERIFY(bench.open(Wire(transport), FaultOptions(), fast));
    fillDesign(bench.rig->areas);
    const QList<AreaGroup> written = bench.rig->areas.groups;
    bench.rig->parameters.ControlMode = 2;
    bench.rig->parameters.ScanfMotorSpeed = 2400;
    bench.rig->parameters.SensorScanAngle = 1;
    bench.rig->parameters.SensorIPAddressHigh = 49320;  // 192.168.3.25
    bench.rig->parameters.SensorIPAddressLow = 3 * 256 + 25;
    const SensorParameters sent = bench.rig->parameters;

    bench.rig->comm.WriteSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), QStringList{kWriteComplete}, 20000);
    QCOMPARE(bench.emulator->core().state().parameters[11], uint16_t(2400));
    QCOMPARE(bench.emulator->core().state().cases[63][0], int16_t(-27));

    // Forget the design, then read it back from the sensor.
    for (AreaGroup &g : bench.rig->areas.groups)
        g = AreaGroup();
    bench.rig->parameters = SensorParameters();
    prompts.clear();
    bench.rig->comm.ReadSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), QStringList{kReadOk}, 20000);

    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        const AreaGroup &in = written[g];
        const AreaGroup &out = bench.rig->areas.groups[g];
        for (int v = 0; v < AreaGroup::ValueCount; ++v)
            QCOMPARE(out.value(v), in.value(v));
        QCOMPARE(out.out1Points, byAngle(in.out1Points));
        QCOMPARE(out.out3Points, in.out3Points);
        if (in.out2Shape == Rectangle) {
            QCOMPARE(out.out2Points, byAngle(in.out2Points));
        } else {
            // An arc travels as whole degrees, truncated toward zero, and a radius: its vertices
            // come back on the same circle within a degree and a bit of where they were.
            QCOMPARE(out.out2Points.size(), 2);
            for (int i = 0; i < 2; ++i) {
                const Polar a = XYToPolar(in.out2Points[i]), b = XYToPolar(out.out2Points[i]);
                QVERIFY2(std::abs(a.radius - b.radius) <= 3.0f, qPrintable(QString::number(b.radius)));
                QVERIFY(std::abs(radiansToDegrees(a.angle - b.angle)) < 1.5f);
            }
        }
    }
    for (int w = 0; w < SensorParameters::WordCount; ++w)
        QCOMPARE(bench.rig->parameters.word(w), sent.word(w));
}

void TestSimE2E::ethernetStreamAssemblesRevolution()
{
    RecordingPrompts prompts;
    Bench bench;
    LinkTimings timings;
    timings.streamRestartMs = 50;
    QVERIFY(bench.open(Tcp, FaultOptions(), timings));
    QSignalSpy distances(&bench.rig->comm, &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(&bench.rig->comm, &SERIAL_COMM::ReceiveIntensityData);
    bench.rig->comm.OpenSendReadScanf();
    QVERIFY(distances.wait(5000));
    QCOMPARE(intensities.count(), distances.count());
    // 270 degrees at 0.1 degree; the point straight ahead (stream angle 180) is index 1350, where
    // the object's near side stands 1950 mm ahead: scene Y points backwards.
    QCOMPARE(bench.rig->scan.CloudPointCount, 2700);
    QVERIFY(std::abs(bench.rig->scan.CloudDistanceX[1350]) <= 1);
    QVERIFY(std::abs(bench.rig->scan.CloudDistanceY[1350] + 1950) <= 1);
    QVERIFY(bench.rig->scan.CloudIntensityY[1350] < 0);
    QVERIFY(bench.handled.startsWith(QStringLiteral("RAuto")));
    QVERIFY(prompts.log().isEmpty());
}

void TestSimE2E::serialScanPolling()
{
    RecordingPrompts prompts;
    Bench bench;
    QVERIFY(bench.open(Serial));
    QSignalSpy distances(&bench.rig->comm, &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(&bench.rig->comm, &SERIAL_COMM::ReceiveIntensityData);
    bench.rig->comm.OpenSendReadScanf();
    bench.rig->comm.OpenSendReadIntensity();
    QTRY_VERIFY_WITH_TIMEOUT(distances.count() >= 2 && intensities.count() >= 2, 10000);
    // The scan is stored back to front: index 270 looks straight ahead at the object.
    QCOMPARE(int(bench.rig->scan.ScanDistance[270]), 1950);
    QCOMPARE(int(bench.rig->scan.ScanDistance[539]), int(bench.emulator->core().scene().distance(-44.5, 0)));
    QVERIFY(bench.rig->scan.ScanIntensity[270] > bench.rig->scan.ScanIntensity[539]);
    QVERIFY(bench.handled.contains(QStringLiteral("RScan")));
    QVERIFY(bench.handled.contains(QStringLiteral("RStre")));
    QVERIFY(prompts.log().isEmpty());
}

void TestSimE2E::poorLinkStillCompletes_data()
{
    QTest::addColumn<int>("dropEvery");
    QTest::addColumn<int>("corruptEvery");
    QTest::addColumn<int>("chunkBytes");
    QTest::addColumn<bool>("garbage");
    // The 100th reply falls into the read, after the 66 of the write: its group (33) is asked
    // again after the time-out, and the read goes on from there.
    QTest::newRow("a reply dropped") << 100 << 0 << 0 << false;
    QTest::newRow("a bad CRC") << 0 << 100 << 0 << false;
    QTest::newRow("1-byte pieces") << 0 << 0 << 1 << false;
    QTest::newRow("noise before every reply") << 0 << 0 << 0 << true;
}

void TestSimE2E::poorLinkStillCompletes()
{
    QFETCH(int, dropEvery);
    QFETCH(int, corruptEvery);
    QFETCH(int, chunkBytes);
    QFETCH(bool, garbage);
    RecordingPrompts prompts;
    Bench bench;
    FaultOptions faults;
    faults.dropEvery = dropEvery;
    faults.corruptEvery = corruptEvery;
    faults.chunkBytes = chunkBytes;
    faults.garbage = garbage;
    LinkTimings timings;
    timings.schedulerMs = 2;
    // A lost reply is noticed after the program's own time-out. Where nothing is lost, a reply
    // that a busy machine delays, even one byte at a time, must never pass for lost: that would
    // ask a group twice.
    if (!dropEvery && !corruptEvery)
        timings.responseTimeoutMs = 60000;
    QVERIFY(bench.open(Tcp, faults, timings));
    fillDesign(bench.rig->areas);
    const QList<AreaGroup> written = bench.rig->areas.groups;
    bench.rig->comm.WriteSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), QStringList{kWriteComplete}, 60000);
    for (AreaGroup &g : bench.rig->areas.groups)
        g = AreaGroup();
    bench.rig->comm.ReadSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), (QStringList{kWriteComplete, kReadOk}), 60000);
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        QCOMPARE(bench.rig->areas.groups[g].steerMinDegree, written[g].steerMinDegree);
        QCOMPARE(bench.rig->areas.groups[g].out1Points, byAngle(written[g].out1Points));
    }
    // Whatever was lost was asked again, that group alone.
    if (dropEvery || corruptEvery)
        QCOMPARE(bench.handled.count(QStringLiteral("RArea")), 64 + 1);
    else
        QCOMPARE(bench.handled.count(QStringLiteral("RArea")), 64);
}

void TestSimE2E::silentSensorWarnsOnce()
{
    RecordingPrompts prompts;
    Bench bench;
    FaultOptions faults;
    faults.dropEvery = 1;  // never answers
    LinkTimings timings;
    // Long enough that every request has crossed the line before its time-out, even on a busy
    // machine; the four time-outs still take only a second.
    timings.responseTimeoutMs = 250;
    QVERIFY(bench.open(Serial, faults, timings));
    bench.rig->comm.OpenSendReadSimulation();
    bench.rig->comm.OpenSendReadScanf();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), QStringList{kTimeoutWarning}, 10000);
    QVERIFY(!bench.rig->comm.simulationTimer().isActive());
    QVERIFY(!bench.rig->comm.scanTimer().isActive());
    // The last retry may still be crossing the pseudo-terminal when the warning shows.
    QTRY_VERIFY_WITH_TIMEOUT(bench.handled.size() >= 4, 10000);
    // Polling has stopped: the sensor hears nothing more, and there is no second warning.
    QSignalSpy requests(bench.emulator.get(), &SensorEmulator::requestHandled);
    QVERIFY(!requests.wait(300));
    QCOMPARE(prompts.log(), QStringList{kTimeoutWarning});
    QCOMPARE(bench.handled.size(), 4);  // the first request and its three retries
}

void TestSimE2E::refusedWriteShowsItsMessage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("setting error")
        << 1 << "about|Message|Parameters Setting Error: the sensor refused area group 0. Write All stopped.";
    QTest::newRow("flash error") << 2
                                 << "about|Message|FLASH Write Error: the sensor refused area group 0. Write All stopped.";
}

void TestSimE2E::refusedWriteShowsItsMessage()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    RecordingPrompts prompts;
    Bench bench;
    FaultOptions faults;
    faults.writeStatus = status;
    LinkTimings timings;
    timings.schedulerMs = 2;
    QVERIFY(bench.open(Udp, faults, timings));
    fillDesign(bench.rig->areas);
    bench.rig->comm.WriteSensorAllDataSlots();
    // The first refusal ends the whole write-all: no case or parameter write, no completion.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log().size(), 1, 10000);
    QCOMPARE(prompts.log(), QStringList{message});
    QTRY_VERIFY_WITH_TIMEOUT(!bench.rig->comm.transferRunning(), 10000);
    QCOMPARE(bench.handled.count(QStringLiteral("WArea")), 1);
    QVERIFY(!bench.handled.contains(QStringLiteral("WCase")));
    QVERIFY(!bench.handled.contains(QStringLiteral("WPara")));
    QCOMPARE(bench.emulator->core().state().cases[5][0], int16_t(0));  // nothing was stored
}

void TestSimE2E::rebootGoesBeforeReadAll()
{
    RecordingPrompts prompts;
    Bench bench;
    LinkTimings timings;
    timings.schedulerMs = 2;
    QVERIFY(bench.open(Tcp, FaultOptions(), timings));
    bench.rig->comm.ReadSensorAllDataSlots();
    bench.rig->comm.SensorRebootSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log().size(), 2, 20000);
    QCOMPARE(prompts.log(), (QStringList{"about|Message|Sensor Reboot Complete", kReadOk}));
    // The stream is stopped first (Ethernet), then the reboot, then the 64 groups.
    QCOMPARE(bench.handled.mid(0, 3), (QStringList{"RAuto", "RBoot", "RArea"}));
    QCOMPARE(bench.handled.mid(66), (QStringList{"RCase", "RPara"}));
}

FIELDSMITH_TEST_MAIN(TestSimE2E)
#include "tst_sim_e2e.moc"
