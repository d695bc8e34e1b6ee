// SERIAL_COMM against in-memory devices: the scheduler is ticked by hand where the order matters,
// the real (shortened) timers run where the timing is the behaviour.

#include "chinese_texts.h"
#include "frame_codec.h"
#include "link_replies.h"
#include "link_rig.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QUdpSocket>

#include <functional>
#include <memory>

using namespace fieldsmith;

namespace {

QByteArray areaReply(int group, int openDelay)
{
    // Out 1: a Straight area whose parameter is 100 + group.
    return reply("RArea", 1264, {{5, group}, {7, openDelay}, {15, 3}, {17, 1}, {25, 100 + group}});
}

LinkTimings fastTimings()
{
    LinkTimings t;
    t.schedulerMs = 2;
    t.responseTimeoutMs = 40;
    t.serialScanPollMs = 5;
    t.serialIntensityPollMs = 5;
    t.streamRestartMs = 30;
    t.ioSimulationMs = 10;
    return t;
}

// What the link reports, as a presenter would show it: each message as "kind|title|text" in the
// application's language, and the progress as its visibility, title and value.
struct Reported {
    explicit Reported(const SERIAL_COMM &comm)
    {
        const LinkReports *r = comm.reports();
        QObject::connect(r, &LinkReports::message, [this](const LinkMessage &m) {
            shown << (m.isWarning() ? QStringLiteral("warning|") : QStringLiteral("about|")) + linkMessageTitle(m)
                    + QLatin1Char('|') + linkMessageText(m);
            payloads << m;
            if (whileOpen)
                whileOpen();
        });
        QObject::connect(r, &LinkReports::progressShown, [this] { progressVisible = true; });
        QObject::connect(r, &LinkReports::progressClosed, [this] { progressVisible = false; });
        QObject::connect(r, &LinkReports::progressTitleChanged,
                         [this](TransferTitle t) { progressTitle = transferTitleText(t); });
        QObject::connect(r, &LinkReports::progressChanged, [this](int v) { progressValue = v; });
    }
    QStringList log() const { return shown; }
    void clear() { shown.clear(); payloads.clear(); }

    QStringList shown;
    QList<LinkMessage> payloads;
    std::function<void()> whileOpen;  // runs while the box would be open, as a modal box lets events run
    bool progressVisible = false;
    QString progressTitle;
    int progressValue = -1;
};

// The link on in-memory wires, with what it reports recorded.
struct Rig : MemoryLinkRig {
    explicit Rig(const LinkTimings &timings = manualTimings())
        : MemoryLinkRig(timings)
        , reported(comm)
    {
    }
    // Ticks once and returns the tag of what went out ("" when nothing).
    QString tickAndTake(FakeDevice &device)
    {
        tick();
        const QByteArray r = device.takeRequest();
        return r.isEmpty() ? QString() : tagOf(r);
    }

    Reported reported;
};

} // namespace

class TestSerialComm : public QObject {
    Q_OBJECT
private slots:
    void metaObjectNames();
    void rebootBeforeReadAll();
    void readAllAppliesGroupsCasesAndParameters();
    void writeAll();
    void writeAllRefusesDesignOffTheWire();
    void statusReplies_data();
    void statusReplies();
    void handlersClearPendingLast();
    void productInformation_data();
    void productInformation();
    void fourthTimeoutWarnsAndStops_data();
    void fourthTimeoutWarnsAndStops();
    void timeoutRepeatsTheSameRequest();
    void areaReplyAboveGroup63CountsAsAStep();
    void lateAreaWriteReplies_data();
    void lateAreaWriteReplies();
    void pollingOnSerialLink();
    void ethernetStream();
    void receivePass();
    void deviceSelection();
    void closeClearsStream();
    void deviceDestroyedFirst_data();
    void deviceDestroyedFirst();
    void priorityOrder();
    void cancelTransfer_data();
    void cancelTransfer();
    void lossyLineCompletesTransfer();
    void streamTransport();
    void datagramTransportReadsWholeDatagrams();
};

void TestSerialComm::metaObjectNames()
{
    // The program connects by these names; their order is the class's published order.
    const QMetaObject &mo = SERIAL_COMM::staticMetaObject;
    QStringList methods;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        methods << QString::fromLatin1(mo.method(i).methodSignature());
    QCOMPARE(methods,
             QStringList({"IOPortSignals(uint,uint)", "ReceiveScanfData()", "ReceiveParameters()",
                          "ReceiveIntensityData()", "OpenSendReadScanf()", "CloseSendReadScanf()",
                          "OpenSendReadIntensity()", "CloseSendReadIntensity()", "OpenSendReadSimulation()",
                          "CloseSendReadSimulation()", "CloseSerialPortSlots()", "SensorRebootSlots()",
                          "ReadSensorAllDataSlots()", "WriteSensorAllDataSlots()", "SensorInformationSlots()",
                          "ReadScanfTime()", "ReadIntensityTime()", "ReadSimulationTime()",
                          "ReadWriteOverTime()", "SerialPortSendData()", "SerialPortReceiveData()"}));
    QCOMPARE(mo.method(mo.indexOfMethod("ReadScanfTime()")).access(), QMetaMethod::Private);
    QCOMPARE(mo.method(mo.indexOfMethod("SensorInformationSlots()")).access(), QMetaMethod::Public);
}

void TestSerialComm::rebootBeforeReadAll()
{
    Rig rig;
    Reported &prompts = rig.reported;
    rig.comm.ReadSensorAllDataSlots();
    rig.comm.SensorRebootSlots();
    rig.comm.SensorRebootSlots();  // a level flag: still one request
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RBoot"));
    QCOMPARE(rig.serial.written.size(), 0);
    QCOMPARE(rig.comm.pendingCommand(), int(CmdRBoot));
    QVERIFY(rig.comm.responseTimer().isActive());
    QCOMPARE(rig.tickAndTake(rig.serial), QString());  // busy: nothing overtakes it

    rig.serial.feed(hex("52426F6F74007FAF"));
    QCOMPARE(prompts.log(), QStringList{"about|Message|Sensor Reboot Complete"});
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QVERIFY(!rig.comm.requests().RebootRequest);
    QVERIFY(!rig.comm.responseTimer().isActive());
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
    QCOMPARE(rig.comm.lastRequest(), buildRAreaRequest(0));
    QCOMPARE(rig.tickAndTake(rig.serial), QString());
}

void TestSerialComm::readAllAppliesGroupsCasesAndParameters()
{
    Rig rig;
    Reported &prompts = rig.reported;
    int promptsAtSignal = -1;
    connect(&rig.comm, &SERIAL_COMM::ReceiveParameters, this, [&] { promptsAtSignal = prompts.shown.size(); });
    rig.comm.OpenSendReadSimulation();
    rig.comm.OpenSendReadScanf();
    rig.comm.ReadSensorAllDataSlots();
    for (int g = 0; g < 64; ++g) {
        // Polling ticks never get between the groups.
        QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadSimulationTime"));
        QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
        QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
        QCOMPARE(static_cast<int>(rig.comm.lastRequest()[5]), g);
        QVERIFY(rig.reported.progressVisible);
        QCOMPARE(rig.reported.progressTitle, QString("Upload Data"));
        rig.serial.feed(areaReply(g, g % 26));
        QCOMPARE(rig.reported.progressValue, g + 1);
    }
    QVERIFY(!rig.comm.requests().ReadAreasRequest);
    QCOMPARE(rig.comm.areaReadIndex(), 0);
    QCOMPARE(rig.areas.groups[17].openDelay, 17);
    QCOMPARE(rig.areas.groups[63].out1Shape, int(Straight));
    QCOMPARE(rig.areas.groups[63].out1Points, QVector<QPoint>{QPoint(0, 163)});

    QCOMPARE(rig.tickAndTake(rig.serial), QString("RCase"));
    rig.serial.feed(reply("RCase", 647, {{5, 0xFF}, {6, 0xA6}, {11, 0xFE}, {12, 0xD4}}));
    QCOMPARE(rig.areas.groups[0].steerMinDegree, -90);
    QCOMPARE(rig.areas.groups[0].speedMax, -300);
    QVERIFY(prompts.shown.isEmpty());

    QCOMPARE(rig.tickAndTake(rig.serial), QString("RPara"));
    rig.serial.feed(reply("RPara", 67, {{6, 3}, {39, 2}, {40, 25}, {47, 10}}));
    QCOMPARE(prompts.log(), QStringList{"about|Parameters|Parameters Read OK"});
    QCOMPARE(promptsAtSignal, 1);  // the dock refreshes only after the box was closed
    QCOMPARE(rig.parameters.ControlMode, 3);
    QCOMPARE(rig.parameters.SensorIPAddressHigh, 49320);
    QCOMPARE(rig.parameters.SensorIPAddressLow, 3 * 256 + 25);
    QVERIFY(!rig.reported.progressVisible);

    // Polling resumes: the simulation exchange before the scan.
    QCOMPARE(rig.tickAndTake(rig.serial), QString("WSimu"));
}

void TestSerialComm::writeAll()
{
    Rig rig;
    Reported &prompts = rig.reported;
    rig.areas.groups[5].out1Shape = Polygon;
    rig.areas.groups[5].out1Points = {{0, 1000}, {1000, 0}};
    rig.areas.groups[2].speedMin = -300;
    rig.parameters.ControlMode = 4;
    rig.comm.WriteSensorAllDataSlots();
    for (int g = 0; g < 64; ++g) {
        QCOMPARE(rig.tickAndTake(rig.serial), QString("WArea"));
        const QByteArray sent = rig.comm.lastRequest();
        QCOMPARE(sent.size(), 1264);
        QCOMPARE(static_cast<int>(sent[5]), g);
        if (g == 5)  // the group's own vertices, smallest angle first
            QCOMPARE(sent.mid(62, 8), hex("03E80000 000003E8"));
        rig.serial.feed(statusReply("WArea", 0));
        QCOMPARE(rig.reported.progressTitle, QString("Download Data"));
    }
    QCOMPARE(rig.tickAndTake(rig.serial), QString("WCase"));
    QCOMPARE(rig.comm.lastRequest().mid(5 + 20 + 4, 2), hex("FED4"));
    rig.serial.feed(statusReply("WCase", 0));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("WPara"));
    QCOMPARE(rig.comm.lastRequest().mid(5, 2), hex("0004"));
    rig.comm.OpenSendReadScanf();  // shown only to prove nothing else is sent before the reply
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
    QCOMPARE(rig.tickAndTake(rig.serial), QString());
    rig.serial.feed(hex("5750617261005B87"));
    QCOMPARE(prompts.log(), QStringList{"about|Message|Parameters Write Complete"});
    QVERIFY(!rig.reported.progressVisible);
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RScan"));
}

void TestSerialComm::writeAllRefusesDesignOffTheWire()
{
    Rig rig;
    rig.scan.LinkType = 1;  // TCP: a transfer would first stop the stream
    rig.areas.groups[37].out2Shape = Polygon;
    rig.areas.groups[37].out2Points = {{100, 100}, {40000, 500}};
    rig.comm.WriteSensorAllDataSlots();
    for (int i = 0; i < 3; ++i)
        rig.tick();
    QVERIFY(rig.tcp.written.isEmpty());
    QVERIFY(!rig.comm.transferRunning());
    QVERIFY(!rig.reported.progressVisible);
    QCOMPARE(rig.reported.log(),
             QStringList{"warning|Warning|Nothing was written: the sensor cannot take this design exactly as it is "
                         "drawn.\nGroup 37, Out 2, vertex 2: X is 40000 mm; vertex coordinates must lie within "
                         "-32768 to 32767 mm."});
    QCOMPARE(rig.reported.payloads.first().wireProblems.size(), 1);

    // A long list names the first ten and counts the rest.
    rig.reported.clear();
    for (int g = 0; g < 12; ++g)
        rig.areas.groups[g].speedMax = 40000;
    rig.comm.WriteSensorAllDataSlots();
    const QStringList lines = rig.reported.shown.value(0).split('\n');
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(1), QString("Group 0: the case channel's speed maximum is 40000; a case channel value must "
                                  "lie within -32768 to 32767."));
    QCOMPARE(lines.last(), QString("(3 more not shown)"));
    QVERIFY(rig.tcp.written.isEmpty());

    // Mended, the same design goes out: the stream is stopped, then group 0 is written.
    for (int g = 0; g < 12; ++g)
        rig.areas.groups[g].speedMax = 32767;
    rig.areas.groups[37].out2Points[1].setX(32767);
    rig.reported.clear();
    rig.comm.WriteSensorAllDataSlots();
    QCOMPARE(tagOf(rig.tcp.takeRequest()), QString("RAuto"));
    QCOMPARE(rig.tickAndTake(rig.tcp), QString("WArea"));
    QVERIFY(rig.reported.shown.isEmpty());
}

void TestSerialComm::statusReplies_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("next");  // what the next tick sends
    QTest::addColumn<int>("writeIndex");

    const QStringList none;
    // A refused area or case write ends the write-all and names what was refused.
    QTest::newRow("WArea 1 stops")
        << "WArea" << 1 << false
        << QStringList{"about|Message|Parameters Setting Error: the sensor refused area group 3. Write All stopped."}
        << "" << 0;
    QTest::newRow("WArea 2 stops zh") << "WArea" << 2 << true
                                      << QStringList{"about|错误|内存写入错误：传感器拒绝了区域组 3。全部写入已停止。"}
                                      << "" << 0;
    QTest::newRow("WArea 9 stops") << "WArea" << 9 << false
                                   << QStringList{"about|Message|Area Write Stopped: Unknown Reply Status 9"} << ""
                                   << 0;
    QTest::newRow("WArea 255 stops zh") << "WArea" << 255 << true
                                        << QStringList{"about|错误|区域写入已停止:未知的应答状态 255"} << "" << 0;
    QTest::newRow("WCase 1 stops zh") << "WCase" << 1 << true
                                      << QStringList{"about|错误|参数设置异常：传感器拒绝了工况通道。全部写入已停止。"}
                                      << "" << 0;
    QTest::newRow("WCase 2 stops")
        << "WCase" << 2 << false
        << QStringList{"about|Message|FLASH Write Error: the sensor refused the case channels. Write All stopped."}
        << "" << 0;
    QTest::newRow("WCase 0") << "WCase" << 0 << false << none << "WPara" << 0;
    QTest::newRow("WCase 7 stops") << "WCase" << 7 << false
                                   << QStringList{"about|Message|Case Write Stopped: Unknown Reply Status 7"} << ""
                                   << 0;
    QTest::newRow("WCase 3 stops zh") << "WCase" << 3 << true
                                      << QStringList{"about|错误|工况写入已停止:未知的应答状态 3"} << "" << 0;
    QTest::newRow("WPara 0 zh") << "WPara" << 0 << true << QStringList{"about|提示|参数写入完成"} << "" << 0;
    QTest::newRow("WPara 1") << "WPara" << 1 << false << QStringList{"about|Message|Parameters Setting Error"}
                             << "" << 0;
    QTest::newRow("WPara 2 zh") << "WPara" << 2 << true << QStringList{"about|错误|内存写入错误"} << "" << 0;
    QTest::newRow("WPara 3") << "WPara" << 3 << false << none << "" << 0;
}

void TestSerialComm::statusReplies()
{
    QFETCH(QString, tag);
    QFETCH(int, status);
    QFETCH(bool, chinese);
    QFETCH(QStringList, shown);
    QFETCH(QString, next);
    QFETCH(int, writeIndex);

    Rig rig;
    Reported &prompts = rig.reported;
    ChineseTexts zh(chinese);
    rig.comm.WriteSensorAllDataSlots();
    // Three groups accepted, then the case and parameter writes wait behind the other 61.
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(rig.tickAndTake(rig.serial), QString("WArea"));
        rig.serial.feed(statusReply("WArea", 0));
    }
    QString sent;
    while ((sent = rig.tickAndTake(rig.serial)) != tag) {
        QVERIFY(!sent.isEmpty());
        rig.serial.feed(statusReply(sent.toLatin1().constData(), 0));
    }
    const bool progressWasOpen = rig.reported.progressVisible;
    rig.serial.feed(statusReply(tag.toLatin1().constData(), status));
    QCOMPARE(prompts.log(), shown);
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QCOMPARE(rig.tickAndTake(rig.serial), next);
    if (tag == "WArea")
        QCOMPARE(rig.comm.areaWriteIndex(), writeIndex);
    // An accepted parameter write, or an area or case write that stops the write-all, closes the
    // progress dialog.
    QVERIFY(progressWasOpen);
    const bool stops = status != 0 && tag != "WPara";
    QCOMPARE(rig.reported.progressVisible, !stops && !(tag == "WPara" && status == 0));
    if (stops) {
        QCOMPARE(rig.reported.payloads.last().status, status);
        const SERIAL_COMM::RequestFlags &f = rig.comm.requests();
        QVERIFY(!f.WriteAreasRequest && !f.WriteCasesRequest && !f.WriteParametersRequest);
        QVERIFY(!rig.comm.transferRunning());
        // The same request does not go out again later either.
        rig.serial.written.clear();
        for (int i = 0; i < 3; ++i)
            rig.tick();
        QVERIFY(rig.serial.written.isEmpty());
    }
}

void TestSerialComm::handlersClearPendingLast()
{
    // While a result box is open events run: the scheduler must not send from inside a handler.
    Rig rig;
    Reported &prompts = rig.reported;
    QStringList sentWhileOpen;
    QList<int> pendingWhileOpen;
    prompts.whileOpen = [&] {
        pendingWhileOpen << rig.comm.pendingCommand();
        sentWhileOpen << rig.tickAndTake(rig.serial);
    };
    rig.comm.SensorRebootSlots();
    rig.comm.SensorInformationSlots();
    rig.comm.ReadSensorAllDataSlots();
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RBoot"));
    rig.serial.feed(hex("52426F6F74007FAF"));
    QCOMPARE(prompts.log(), QStringList{"about|Message|Sensor Reboot Complete"});
    QCOMPARE(pendingWhileOpen, QList<int>{CmdRBoot});
    QCOMPARE(sentWhileOpen, QStringList{QString()});
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
}

void TestSerialComm::productInformation_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QByteArray>("payload");  // bytes 5-16
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << false << hex("000A 0069 9C40 07E5 0006 0005")
                        << "about|Product Message|Product Name:  KZ-XXXX\nFirmware:  1.05\nSerialNumber:  40000\n"
                           "Production:  2021 - 6 - 5";
    QTest::newRow("en, unknown model") << false << hex("0007 0064 0001 07E8 000C 001F")
                                       << "about|Product Message|Product Name:  \nFirmware:  1.00\nSerialNumber:  1\n"
                                          "Production:  2024 - 12 - 31";
    QTest::newRow("zh") << true << hex("000A 0069 9C40 07E5 0006 0005")
                        << "about|产品信息|产品型号:  KZ-XXXX\n固件版本:  1.05\n串行编号:  40000\n生产日期:  2021年6月5日";
}

void TestSerialComm::productInformation()
{
    QFETCH(bool, chinese);
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    Rig rig;
    Reported &prompts = rig.reported;
    ChineseTexts zh(chinese);
    rig.comm.SensorInformationSlots();
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RPrda"));
    QByteArray f = QByteArray("RPrda") + payload + QByteArray(2, '\0');
    rig.serial.feed(sealed(f));
    QCOMPARE(prompts.log(), QStringList{shown});
    QVERIFY(!rig.comm.requests().InfoRequest);
    QCOMPARE(rig.comm.pendingCommand(), 0);
}

void TestSerialComm::fourthTimeoutWarnsAndStops_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << false << "warning|Warning|The sensor did not answer (time-out). Check the connection.";
    QTest::newRow("zh") << true << "warning|警告|读写参数超时,请检查连接";
}

void TestSerialComm::fourthTimeoutWarnsAndStops()
{
    QFETCH(bool, chinese);
    QFETCH(QString, shown);
    Rig rig(fastTimings());
    Reported &prompts = rig.reported;
    ChineseTexts zh(chinese);
    rig.comm.OpenSendReadScanf();
    rig.comm.OpenSendReadIntensity();
    rig.comm.OpenSendReadSimulation();
    rig.comm.SensorInformationSlots();
    QTRY_COMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.log(), QStringList{shown});
    // The request and its three silent retries, nothing else.
    QCOMPARE(rig.serial.written.size(), 4);
    for (const QByteArray &f : rig.serial.written)
        QCOMPARE(tagOf(f), QString("RPrda"));
    QCOMPARE(rig.comm.timeoutCount(), 0);
    QVERIFY(!rig.comm.scanTimer().isActive());
    QVERIFY(!rig.comm.intensityTimer().isActive());
    QVERIFY(!rig.comm.simulationTimer().isActive());
    QVERIFY(!rig.comm.responseTimer().isActive());
    QVERIFY(rig.comm.sendTimer().isActive());
    const SERIAL_COMM::RequestFlags &f = rig.comm.requests();
    QVERIFY(!(f.InfoRequest || f.ScanTick || f.IntensityTick || f.SimulationTick));
    rig.serial.written.clear();
    QCOMPARE(rig.tickAndTake(rig.serial), QString());
}

void TestSerialComm::timeoutRepeatsTheSameRequest()
{
    Rig rig;
    Reported &prompts = rig.reported;
    rig.comm.ReadSensorAllDataSlots();
    for (int g = 0; g < 2; ++g) {
        rig.tick();
        rig.serial.feed(areaReply(g, 1));
    }
    rig.tick();
    rig.timeout();
    rig.timeout();
    QCOMPARE(rig.comm.timeoutCount(), 2);
    rig.serial.written.clear();
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
    QCOMPARE(static_cast<int>(rig.comm.lastRequest()[5]), 2);
    // A bad CRC counts as no reply, and so do replies that answer an earlier request: another
    // group, another kind. A good one ends the run of time-outs.
    QByteArray bad = areaReply(2, 1);
    bad[1263] = static_cast<char>(bad[1263] ^ 1);
    rig.serial.feed(bad);
    rig.serial.feed(areaReply(1, 5));
    rig.serial.feed(statusReply("WArea", 0));
    QCOMPARE(rig.comm.pendingCommand(), int(CmdRArea));
    QCOMPARE(rig.comm.timeoutCount(), 2);
    QCOMPARE(rig.comm.areaReadIndex(), 2);
    QCOMPARE(rig.areas.groups[1].openDelay, 1);
    rig.serial.feed(areaReply(2, 1));
    QCOMPARE(rig.comm.timeoutCount(), 0);
    QCOMPARE(rig.comm.areaReadIndex(), 3);
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::areaReplyAboveGroup63CountsAsAStep()
{
    // A sensor may answer for a group it does not hold with a number above 63: that reply changes
    // no group, yet it is the answer to the request and the read goes on with the next group. A
    // reply naming another group of 0..63 is a late answer to an earlier request and is dropped.
    Rig rig;
    rig.comm.ReadSensorAllDataSlots();
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
    rig.serial.feed(areaReply(0, 1));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
    QCOMPARE(rig.comm.lastRequest(), hex("5241726561" "01" "d291"));  // "RArea", group 1, CRC low first
    const AreaGroup before = rig.areas.groups[1];

    // Byte 5 = 0x40 (group 64), open delay 9, Out 1 a Straight at 0x01c8 = 456.
    QByteArray above = reply("RArea", 1264, {{5, 0x40}, {7, 9}, {15, 3}, {17, 1}, {24, 0x01}, {25, 0xc8}});
    QCOMPARE(above.mid(0, 8), hex("524172656140" "0009"));
    rig.serial.feed(above);
    QCOMPARE(rig.comm.pendingCommand(), int(NoCommand));
    QCOMPARE(rig.comm.timeoutCount(), 0);
    QCOMPARE(rig.comm.areaReadIndex(), 2);
    QCOMPARE(rig.reported.progressValue, 2);
    QVERIFY(rig.areas.groups[1] == before);
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        QVERIFY(rig.areas.groups[g].out1Points != QVector<QPoint>{QPoint(0, 456)});

    // A late answer for group 0 while group 2 is asked is no step.
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
    rig.serial.feed(areaReply(0, 7));
    QCOMPARE(rig.comm.pendingCommand(), int(CmdRArea));
    QCOMPARE(rig.comm.areaReadIndex(), 2);
    QCOMPARE(rig.areas.groups[0].openDelay, 1);

    // The rest of the read ends as usual, after 64 steps.
    rig.serial.feed(areaReply(2, 1));
    for (int g = 3; g < AreaModel::GroupCount; ++g) {
        QCOMPARE(rig.tickAndTake(rig.serial), QString("RArea"));
        rig.serial.feed(g == 63 ? above : areaReply(g, 1));
    }
    QCOMPARE(rig.reported.progressValue, 64);
    QVERIFY(!rig.comm.requests().ReadAreasRequest);
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RCase"));
}

void TestSerialComm::lateAreaWriteReplies_data()
{
    QTest::addColumn<bool>("duplicateComes");
    QTest::newRow("the first send's answer comes after the second's") << true;
    QTest::newRow("the first send's answer is lost") << false;
}

// An area-write reply names no group. Group 1 is sent twice (a time-out in between) and one
// answer taken: the other may still come and must not be taken for group 2's answer, so group 2
// waits for it, or for the time such an answer can take.
void TestSerialComm::lateAreaWriteReplies()
{
    QFETCH(bool, duplicateComes);
    LinkTimings timings;
    timings.schedulerMs = 20;
    timings.responseTimeoutMs = 100;
    Rig rig(timings);
    const auto nextRequest = [&rig] {
        if (!QTest::qWaitFor([&rig] { return !rig.serial.written.isEmpty(); }, 5000))
            return QByteArray();
        return rig.serial.takeRequest();
    };
    rig.comm.WriteSensorAllDataSlots();
    QByteArray sent = nextRequest();
    QCOMPARE(sent.left(6), QByteArray("WArea\x00", 6));
    rig.serial.feed(hex("5741726561 00 1304"));  // "WArea", status 0, CRC 0x0413 low byte first
    QCOMPARE(nextRequest().left(6), QByteArray("WArea\x01", 6));
    // Unanswered: the time-out sends group 1 again.
    QCOMPARE(nextRequest().left(6), QByteArray("WArea\x01", 6));
    rig.serial.feed(hex("5741726561 00 1304"));
    QCOMPARE(rig.reported.progressValue, 2);
    QCOMPARE(rig.comm.lateAreaWriteReplies(), 1);
    QElapsedTimer held;
    held.start();
    QSignalSpy ticks(&rig.comm.sendTimer(), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 2);  // the scheduler ticked, and did not send
    QVERIFY(rig.serial.written.isEmpty());
    if (duplicateComes)  // a refusal, so that taking it for group 2 would end the write
        rig.serial.feed(hex("5741726561 01 D2C4"));
    sent = nextRequest();
    QCOMPARE(sent.left(6), QByteArray("WArea\x02", 6));
    if (!duplicateComes)  // one time-out period and half a time-out more
        QVERIFY2(held.elapsed() >= 140, qPrintable(QString::number(held.elapsed())));
    QCOMPARE(rig.comm.lateAreaWriteReplies(), 0);
    rig.serial.feed(hex("5741726561 00 1304"));
    QCOMPARE(rig.reported.progressValue, 3);
    QCOMPARE(nextRequest().left(6), QByteArray("WArea\x03", 6));
    QVERIFY(rig.reported.shown.isEmpty());
}

void TestSerialComm::pollingOnSerialLink()
{
    Rig rig;
    Reported &prompts = rig.reported;
    QSignalSpy scans(&rig.comm, &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(&rig.comm, &SERIAL_COMM::ReceiveIntensityData);
    rig.comm.SetMaxRange(0);
    rig.comm.OpenSendReadScanf();
    rig.comm.OpenSendReadIntensity();
    QVERIFY(rig.comm.scanTimer().isActive() && rig.comm.intensityTimer().isActive());
    QCOMPARE(rig.comm.scanTimer().interval(), LinkTimings().serialScanPollMs);
    QCOMPARE(rig.comm.intensityTimer().interval(), LinkTimings().serialIntensityPollMs);

    // Both ticks due: the scan first, then the intensities, so the two polls alternate.
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadIntensityTime"));
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RScan"));
    QByteArray scan(1085, '\0');
    scan.replace(0, 5, "RScan");
    scan[5] = 0x1B;  // 7000: limited to 6000 on the short-range model
    scan[6] = 0x58;
    rig.serial.feed(scan);
    QCOMPARE(scans.count(), 1);
    QCOMPARE(rig.scan.ScanDistance[539], uint16_t(6000));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RStre"));
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
    QByteArray stre = scan;
    stre.replace(0, 5, "RStre");
    rig.comm.SetMaxRange(4);
    rig.comm.SetMaxRange(7);  // not a device type: unchanged
    QCOMPARE(rig.comm.maxRange(), 60000);
    rig.serial.feed(stre);
    QCOMPARE(intensities.count(), 1);
    QCOMPARE(rig.scan.ScanIntensity[539], uint16_t(7000));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RScan"));
    rig.comm.CloseSendReadScanf();
    rig.comm.CloseSendReadIntensity();
    QVERIFY(!rig.comm.scanTimer().isActive() && !rig.comm.intensityTimer().isActive());
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::ethernetStream()
{
    Rig rig;
    Reported &prompts = rig.reported;
    rig.scan.LinkType = 1;
    QSignalSpy scans(&rig.comm, &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(&rig.comm, &SERIAL_COMM::ReceiveIntensityData);
    rig.comm.OpenSendReadScanf();
    QCOMPARE(rig.comm.scanTimer().interval(), manualTimings().streamRestartMs);
    rig.comm.OpenSendReadIntensity();
    QVERIFY(!rig.comm.intensityTimer().isActive());

    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadIntensityTime"));
    QCOMPARE(rig.tickAndTake(rig.tcp), QString("RAuto"));
    QCOMPARE(rig.comm.lastRequest(), hex("524175746F018780"));
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QVERIFY(!rig.comm.requests().ScanTick);
    QVERIFY(rig.comm.responseTimer().isActive());
    QCOMPARE(rig.tickAndTake(rig.tcp), QString());  // the intensity tick is dropped
    QVERIFY(!rig.comm.requests().IntensityTick);

    // Packets are not replies: the response timer runs on; a revolution ends at 315.
    QByteArray packet = hex("436C6F7564 00 010E 013B 0002 E803 F401 E803 F401");  // 270..315, 2 points
    rig.tcp.feed(hex("436C6F7564 00 002D 005A 0001 E803 F401"));  // 45..90, 1 point
    QCOMPARE(scans.count(), 0);
    rig.tcp.feed(packet);
    QCOMPARE(scans.count(), 1);
    QCOMPARE(intensities.count(), 1);
    // Starts at (270 - 45) x (24 x 2 div 45) div 24 = 9: two points end at 11.
    QCOMPARE(rig.scan.CloudPointCount, 11);
    QVERIFY(rig.comm.responseTimer().isActive());
    // Packets that arrive together are all taken in one pass: none waits for the next arrival.
    rig.comm.CloseSerialPortSlots();
    rig.tcp.feed(hex("436C6F7564 00 002D 005A 0001 E803 F401") + packet);
    QCOMPARE(scans.count(), 2);
    QCOMPARE(rig.scan.CloudPointCount, 11);
    QVERIFY(rig.comm.receiveBuffer().isEmpty());
    // A serial scan reply is not looked for on the Ethernet link.
    QByteArray scan(1085, '\0');
    scan.replace(0, 5, "RScan");
    rig.tcp.feed(scan);
    QCOMPARE(rig.comm.receiveBuffer().size(), 1085);
    rig.comm.CloseSerialPortSlots();

    // Reading everything stops the stream first, but only while no request is pending.
    rig.comm.ReadSensorAllDataSlots();
    QCOMPARE(tagOf(rig.tcp.takeRequest()), QString("RAuto"));
    QCOMPARE(rig.comm.lastRequest(), hex("524175746F004640"));
    QCOMPARE(rig.tickAndTake(rig.tcp), QString("RArea"));
    rig.comm.WriteSensorAllDataSlots();
    QVERIFY(rig.tcp.written.isEmpty());
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::receivePass()
{
    Rig rig;
    Reported &prompts = rig.reported;
    QSignalSpy io(&rig.comm, &SERIAL_COMM::IOPortSignals);
    const QByteArray first = hex("5753696D75 05 00 02 000000 CE16");
    const QByteArray second = reply("WSimu", 13, {{5, 0x80}, {7, 0xFF}});
    // Each reply answers one exchange of the IO simulation.
    const auto request = [&] {
        QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadSimulationTime"));
        rig.tick();
    };
    // A readyRead of another device still reads the selected one.
    request();
    rig.serial.incoming = first + second;
    emit rig.udp.readyRead();
    QCOMPARE(io.count(), 1);
    QCOMPARE(io.at(0), (QVariantList{5u, 2u}));
    request();
    rig.comm.receiveBytes(QByteArray());
    QCOMPARE(io.count(), 2);
    QCOMPARE(io.at(1), (QVariantList{0xFFFFFF80u, 0xFFFFFFFFu}));
    QVERIFY(rig.comm.receiveBuffer().isEmpty());
    // A reply that no request is waiting for is not taken.
    rig.comm.receiveBytes(first);
    QCOMPARE(io.count(), 2);
    QVERIFY(rig.comm.receiveBuffer().isEmpty());

    // Bytes before a frame stay until the buffer is trimmed; the bound is 50000 bytes.
    request();
    rig.comm.receiveBytes(QByteArray(50000 - 13, 'x') + first);
    QCOMPARE(io.count(), 3);
    QCOMPARE(rig.comm.receiveBuffer().size(), 50000 - 13);
    rig.comm.receiveBytes(QByteArray(13, 'x'));
    QCOMPARE(rig.comm.receiveBuffer().size(), 50000);
    rig.comm.receiveBytes("x");
    QVERIFY(rig.comm.receiveBuffer().isEmpty());

    // A frame one byte short waits for its last byte.
    request();
    rig.comm.receiveBytes(first.left(12));
    QCOMPARE(io.count(), 3);
    rig.comm.receiveBytes(first.right(1));
    QCOMPARE(io.count(), 4);
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::deviceSelection()
{
    struct Case {
        int linkType, ethernetMode;
        FakeDevice *expected;
    };
    Rig rig;
    Reported &prompts = rig.reported;
    const Case cases[] = {{0, 1, &rig.serial}, {1, 0, &rig.tcp}, {1, 1, &rig.udp}, {1, 2, nullptr}, {2, 0, nullptr}};
    for (const Case &c : cases) {
        rig.scan.LinkType = c.linkType;
        rig.scan.EthernetMode = c.ethernetMode;
        rig.comm.ClearLinkState();
        rig.comm.SensorInformationSlots();
        rig.tick();
        for (FakeDevice *d : {&rig.serial, &rig.tcp, &rig.udp}) {
            QCOMPARE(d->written.size(), d == c.expected ? 1 : 0);
            d->written.clear();
        }
        // Without a device the request still counts as sent: the time-out will end it.
        QCOMPARE(rig.comm.pendingCommand(), int(CmdRPrda));
        QVERIFY(rig.comm.responseTimer().isActive());
    }
    rig.comm.StopResponseTimer();
    QVERIFY(!rig.comm.responseTimer().isActive());
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::closeClearsStream()
{
    Rig rig;
    rig.scan.LinkType = 1;
    rig.comm.receiveBytes(hex("436C6F7564 00 002D 005A 0001 E803 F401 436C"));
    QCOMPARE(rig.scan.CloudWriteIndex, 1);
    QVERIFY(rig.scan.CloudDistanceX[0] != 0);
    rig.scan.CloudPointCount = 7;
    rig.comm.CloseSerialPortSlots();
    QVERIFY(rig.comm.receiveBuffer().isEmpty());
    QCOMPARE(rig.scan.CloudWriteIndex, 0);
    QCOMPARE(rig.scan.CloudPointCount, 0);
    QCOMPARE(rig.scan.CloudDistanceX[0], 0);
    QCOMPARE(rig.scan.CloudIntensityY[0], 0);
}

void TestSerialComm::deviceDestroyedFirst_data()
{
    QTest::addColumn<bool>("transportFirst");
    QTest::newRow("device") << false;
    QTest::newRow("transport") << true;
}

void TestSerialComm::deviceDestroyedFirst()
{
    QFETCH(bool, transportFirst);
    auto scan = std::make_unique<ScanBuffers>();
    auto areas = std::make_unique<AreaModel>();
    SensorParameters parameters;
    auto serial = std::make_unique<FakeDevice>();
    auto transport = std::make_unique<StreamTransport>(serial.get());
    SERIAL_COMM comm(transport.get(), nullptr, nullptr, scan.get(), areas.get(), &parameters, manualTimings());
    if (transportFirst)
        transport.reset();
    else
        serial.reset();
    comm.SensorInformationSlots();
    QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortSendData"));
    QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortReceiveData"));
    QCOMPARE(comm.pendingCommand(), int(CmdRPrda));
    if (transportFirst)
        QVERIFY(serial->written.isEmpty());
}

void TestSerialComm::priorityOrder()
{
    Rig rig;
    rig.comm.ReadSensorAllDataSlots();
    rig.comm.WriteSensorAllDataSlots();
    rig.comm.SensorInformationSlots();
    rig.comm.SensorRebootSlots();
    QStringList order;
    for (int exchange = 0; exchange < 200; ++exchange) {
        // The polls are due all through the transfer: they still wait for everything before them.
        if (rig.comm.transferRunning())
            for (const char *tick : {"ReadScanfTime", "ReadIntensityTime", "ReadSimulationTime"})
                QVERIFY(QMetaObject::invokeMethod(&rig.comm, tick));
        rig.tick();
        const QByteArray request = rig.serial.takeRequest();
        QVERIFY(!request.isEmpty());
        if (order.isEmpty() || order.last() != tagOf(request))
            order << tagOf(request);
        if (order.size() == 10)
            break;
        rig.serial.feed(answerTo(request));
    }
    QCOMPARE(order, (QStringList{"RBoot", "RArea", "WArea", "RCase", "WCase", "RPrda", "RPara", "WPara", "WSimu",
                                 "RScan"}));
    // After the scan the intensities: the two polls alternate behind the simulation exchange.
    rig.serial.feed(answerTo(rig.comm.lastRequest()));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RStre"));
}

void TestSerialComm::cancelTransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("inFlight");  // the request whose reply comes late
    QTest::newRow("read, area") << false << "RArea";
    QTest::newRow("read, cases") << false << "RCase";
    QTest::newRow("read, parameters") << false << "RPara";
    QTest::newRow("write, area") << true << "WArea";
    QTest::newRow("write, cases") << true << "WCase";
    QTest::newRow("write, parameters") << true << "WPara";
}

void TestSerialComm::cancelTransfer()
{
    QFETCH(bool, write);
    QFETCH(QString, inFlight);
    Rig rig;
    QSignalSpy parametersRead(&rig.comm, &SERIAL_COMM::ReceiveParameters);
    rig.comm.OpenSendReadSimulation();
    if (write)
        rig.comm.WriteSensorAllDataSlots();
    else
        rig.comm.ReadSensorAllDataSlots();
    // Five groups go through, then on to the request that will be in flight.
    QByteArray request;
    for (int exchange = 0; exchange < 200; ++exchange) {
        rig.tick();
        request = rig.serial.takeRequest();
        if (tagOf(request) == inFlight && (!inFlight.endsWith(QLatin1String("Area")) || request.at(5) == 5))
            break;
        rig.serial.feed(answerTo(request));
    }
    QCOMPARE(tagOf(request), inFlight);
    QVERIFY(rig.reported.progressVisible);
    const QList<AreaGroup> before = rig.areas.groups;
    const SensorParameters parametersBefore = rig.parameters;
    const int messagesBefore = rig.reported.shown.size();

    rig.comm.cancelTransfer();
    QVERIFY(!rig.reported.progressVisible);
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QVERIFY(!rig.comm.transferRunning());
    QVERIFY(!rig.comm.responseTimer().isActive());
    QCOMPARE(rig.comm.areaReadIndex(), 0);
    QCOMPARE(rig.comm.areaWriteIndex(), 0);

    // Polling resumes at once; the late reply changes nothing and ends nothing.
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadSimulationTime"));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("WSimu"));
    QByteArray late = answerTo(request);
    if (inFlight == "RArea")
        late = reply("RArea", 1264, {{5, 5}, {7, 9}, {15, 3}, {17, 1}, {25, 77}});
    else if (inFlight == "RCase")
        late = reply("RCase", 647, {{5, 0xFF}, {6, 0xA6}});
    else if (inFlight == "RPara")
        late = reply("RPara", 67, {{6, 3}, {47, 192}, {48, 168}});
    rig.serial.feed(late);
    QCOMPARE(rig.comm.pendingCommand(), int(CmdWSimu));
    QCOMPARE(rig.areas.groups, before);
    for (int w = 0; w < SensorParameters::WordCount; ++w)
        QCOMPARE(rig.parameters.word(w), parametersBefore.word(w));
    QCOMPARE(parametersRead.count(), 0);
    QCOMPARE(rig.reported.shown.size(), messagesBefore);
    QVERIFY(!rig.reported.progressVisible);
    rig.serial.feed(reply("WSimu", 13));
    QCOMPARE(rig.comm.pendingCommand(), 0);
    // Nothing more of the transfer goes out.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.tickAndTake(rig.serial), QString());
    // A cancel without a transfer running changes nothing.
    rig.comm.cancelTransfer();
    QCOMPARE(rig.reported.progressVisible, false);
}

void TestSerialComm::lossyLineCompletesTransfer()
{
    // One reply in seven lost: each loss costs one repeat of the same request, never the transfer.
    Rig rig;
    rig.comm.ReadSensorAllDataSlots();
    int exchanges = 0, timeouts = 0;
    while (rig.reported.shown.isEmpty() && exchanges < 1000) {
        rig.tick();
        const QByteArray request = rig.serial.takeRequest();
        if (++exchanges % 7 == 0) {
            rig.timeout();
            ++timeouts;
        } else {
            rig.serial.feed(answerTo(request));
            QCOMPARE(rig.comm.timeoutCount(), 0);
        }
    }
    QCOMPARE(exchanges, 66 + timeouts);
    QCOMPARE(timeouts, exchanges / 7);
    QCOMPARE(rig.reported.log(), QStringList{"about|Parameters|Parameters Read OK"});

    // Four time-outs in a row of one request end the transfer with the warning, wherever it is.
    rig.reported.clear();
    rig.comm.ReadSensorAllDataSlots();
    for (int g = 0; g < 40; ++g) {
        rig.tick();
        rig.serial.feed(answerTo(rig.serial.takeRequest()));
    }
    for (int loss = 0; loss < 4; ++loss) {
        rig.tick();
        const QByteArray request = rig.serial.takeRequest();
        QCOMPARE(tagOf(request), QString("RArea"));
        QCOMPARE(static_cast<int>(request[5]), 40);
        rig.timeout();
    }
    QCOMPARE(rig.reported.log(), QStringList{"warning|Warning|The sensor did not answer (time-out). Check the connection."});
    QVERIFY(!rig.reported.progressVisible);
    QVERIFY(!rig.comm.transferRunning());
    QCOMPARE(rig.tickAndTake(rig.serial), QString());
}

void TestSerialComm::streamTransport()
{
    FakeDevice device;
    StreamTransport transport(&device);
    QSignalSpy arrived(&transport, &Transport::bytesArrived);
    device.feed("ab");
    device.feed("c");
    QCOMPARE(arrived.count(), 2);
    QCOMPARE(transport.takeArrived(), QByteArray("abc"));
    QVERIFY(transport.takeArrived().isEmpty());
    transport.write("xyz", 3);
    QCOMPARE(device.written, QList<QByteArray>{"xyz"});
    // A closed device is written nothing and read nothing.
    device.close();
    QVERIFY(!transport.isOpen());
    transport.write("xyz", 3);
    QCOMPARE(device.written.size(), 1);
    QVERIFY(transport.takeArrived().isEmpty());
}

void TestSerialComm::datagramTransportReadsWholeDatagrams()
{
    QUdpSocket sensor, tool;
    QVERIFY(sensor.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QVERIFY(tool.bind(QHostAddress(QHostAddress::LocalHost), 0));
    tool.connectToHost(QHostAddress::LocalHost, sensor.localPort());
    QVERIFY(tool.waitForConnected(5000));
    DatagramTransport transport(&tool);
    QVERIFY(transport.isOpen());
    QSignalSpy arrived(&transport, &Transport::bytesArrived);

    // A datagram larger than any read chunk, then a short one: both arrive whole, in order.
    const QByteArray big = reply("RArea", 1264, {{5, 7}});
    const QByteArray small = reply("WSimu", 13, {{5, 5}});
    sensor.writeDatagram(big, QHostAddress::LocalHost, tool.localPort());
    sensor.writeDatagram(small, QHostAddress::LocalHost, tool.localPort());
    QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 1, 5000);
    QByteArray got;
    QTRY_VERIFY_WITH_TIMEOUT((got += transport.takeArrived()).size() >= big.size() + small.size(), 5000);
    QCOMPARE(got, big + small);

    transport.write("RPara", 5);
    QTRY_VERIFY_WITH_TIMEOUT(sensor.hasPendingDatagrams(), 5000);
    QByteArray datagram(int(sensor.pendingDatagramSize()), '\0');
    sensor.readDatagram(datagram.data(), datagram.size());
    QCOMPARE(datagram, QByteArray("RPara"));
}

FIELDSMITH_TEST_MAIN(TestSerialComm)
#include "tst_serial_comm.moc"
