// The built-in demo sensor: on loopback, reachable by the real link over TCP and UDP on one
// port, with a scene that moves.
#include "demo_sensor.h"
#include "link_prompts.h"
#include "link_rig.h"
#include "recording_prompts.h"
#include "sensor_emulator.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <vector>

using namespace fieldsmith;

namespace {
const QString kReadOk = QStringLiteral("about|Parameters|Parameters Read OK");

LinkTimings demoTimings()
{
    LinkTimings timings;
    timings.schedulerMs = 2;
    timings.streamRestartMs = 50;
    return timings;
}

// The tool's side of a connection to the demo sensor, as the window makes it.
bool openLink(LoopbackLinkRig &tool, const DemoSensor &demo, bool overUdp)
{
    showLinkMessages(tool.comm);
    return overUdp ? tool.openUdp(demo.port(), demo.address()) : tool.openTcp(demo.port(), demo.address());
}
} // namespace

class TestDemoSensor : public QObject {
    Q_OBJECT

private slots:
    void startsOnLoopbackAndStops();
    void answersReadAll_data();
    void answersReadAll();
    void sceneMovesBetweenRevolutions();
};

void TestDemoSensor::startsOnLoopbackAndStops()
{
    DemoSensor demo;
    QVERIFY(!demo.isRunning());
    QCOMPARE(demo.port(), uint16_t(0));
    QString error;
    QVERIFY2(demo.start(2, &error), qPrintable(error));
    QVERIFY(demo.isRunning());
    QVERIFY(demo.address().isLoopback());
    QVERIFY(demo.port() != 0);
    QCOMPARE(demo.emulator()->tcpPort(), demo.port());
    QCOMPARE(demo.emulator()->udpPort(), demo.port());
    QCOMPARE(demo.endpoint(), QStringLiteral("127.0.0.1:%1").arg(demo.port()));
    // The model chosen sets the sensor's scan clamp.
    QCOMPARE(demo.emulator()->core().scene().maxRange(), 24000);

    // A second demo sensor gets a port of its own.
    DemoSensor other;
    QVERIFY(other.start(0, &error));
    QVERIFY(other.port() != demo.port());

    const uint16_t port = demo.port();
    demo.stop();
    QVERIFY(!demo.isRunning());
    QCOMPARE(demo.port(), uint16_t(0));
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!refused.waitForConnected(2000));
}

void TestDemoSensor::answersReadAll_data()
{
    QTest::addColumn<bool>("overUdp");
    QTest::newRow("TCP") << false;
    QTest::newRow("UDP") << true;
}

void TestDemoSensor::answersReadAll()
{
    QFETCH(bool, overUdp);
    RecordingPrompts prompts;
    DemoSensor demo;
    QString error;
    QVERIFY2(demo.start(0, &error), qPrintable(error));
    // Something the link can only know by reading it from the sensor.
    demo.emulator()->core().state().parameters[11] = 2100;
    demo.emulator()->core().state().cases[5][0] = -33;
    LoopbackLinkRig tool(demoTimings());
    QVERIFY(openLink(tool, demo, overUdp));
    tool.comm.ReadSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.log(), QStringList{kReadOk}, 20000);
    QCOMPARE(tool.parameters.ScanfMotorSpeed, 2100);
    QCOMPARE(tool.areas.groups[5].steerMinDegree, -33);
}

void TestDemoSensor::sceneMovesBetweenRevolutions()
{
    RecordingPrompts prompts;
    DemoSensor demo;
    QString error;
    QVERIFY2(demo.start(0, &error), qPrintable(error));
    // Scene time advances one second per revolution, so the test does not depend on the clock.
    double seconds = 0;
    demo.emulator()->setClock([&seconds] { return seconds; });
    LoopbackLinkRig tool(demoTimings());
    QVERIFY(openLink(tool, demo, false));
    QSignalSpy revolutions(&tool.comm, &SERIAL_COMM::ReceiveScanfData);
    tool.comm.OpenSendReadScanf();
    QVERIFY(revolutions.wait(5000));
    const std::vector<int> first(tool.scan.CloudDistanceY, tool.scan.CloudDistanceY + tool.scan.CloudPointCount);
    QVERIFY(!first.empty());
    seconds = 1.0;
    const int seen = revolutions.count();
    QTRY_VERIFY_WITH_TIMEOUT(revolutions.count() >= seen + 2, 5000);
    const std::vector<int> second(tool.scan.CloudDistanceY, tool.scan.CloudDistanceY + tool.scan.CloudPointCount);
    QCOMPARE(second.size(), first.size());
    // The object moved: part of the outline changed, the walls behind it did not.
    int changed = 0;
    for (size_t i = 0; i < first.size(); ++i)
        changed += first[i] != second[i];
    QVERIFY2(changed > 10, qPrintable(QString::number(changed)));
    QVERIFY2(changed < int(first.size()) / 2, qPrintable(QString::number(changed)));
    QVERIFY(prompts.log().isEmpty());
}

FIELDSMITH_TEST_MAIN(TestDemoSensor)
#include "tst_demo_sensor.moc"
