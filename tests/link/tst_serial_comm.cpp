// SERIAL_COMM against in-memory devices: the scheduler is ticked by hand where the order matters,
// the real (shortened) timers run where the timing is the behaviour.

#include "area_model.h"
#include "frame_codec.h"
#include "recording_prompts.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "serial_comm.h"
#include "test_main.h"

#include <QLabel>
#include <QMetaMethod>
#include <QProgressDialog>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace fieldsmith;

namespace {

// A byte pipe: what the link writes is kept frame by frame, what the test feeds is read back.
class FakeDevice : public QIODevice {
public:
    FakeDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return incoming.size() + QIODevice::bytesAvailable(); }

    void feed(const QByteArray &bytes)
    {
        incoming += bytes;
        emit readyRead();
    }
    QByteArray takeRequest() { return written.isEmpty() ? QByteArray() : written.takeFirst(); }

    QList<QByteArray> written;
    QByteArray incoming;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int n = static_cast<int>(qMin<qint64>(maxSize, incoming.size()));
        memcpy(data, incoming.constData(), static_cast<size_t>(n));
        incoming.remove(0, n);
        return n;
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        written.append(QByteArray(data, static_cast<int>(size)));
        return size;
    }
};

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

QByteArray sealed(QByteArray f)
{
    const quint16 crc = crc16Modbus(f.constData(), f.size() - 2);
    f[f.size() - 2] = static_cast<char>(crc & 0xFF);
    f[f.size() - 1] = static_cast<char>(crc >> 8);
    return f;
}

QByteArray reply(const char *tag, int length, std::initializer_list<std::pair<int, int>> bytes = {})
{
    QByteArray f(length, '\0');
    f.replace(0, 5, tag);
    for (const auto &b : bytes)
        f[b.first] = static_cast<char>(b.second);
    return sealed(f);
}

QByteArray statusReply(const char *tag, int status) { return reply(tag, 8, {{5, status}}); }

QByteArray areaReply(int group, int openDelay)
{
    // Out 1: a Straight area whose parameter is 100 + group.
    return reply("RArea", 1264, {{5, group}, {7, openDelay}, {15, 3}, {17, 1}, {25, 100 + group}});
}

QString tagOf(const QByteArray &frame) { return QString::fromLatin1(frame.left(5)); }

// The program's time-out clock is too slow for a test; the scheduler is ticked by hand unless a
// test wants the real timers.
LinkTimings manualTimings()
{
    LinkTimings t;
    t.schedulerMs = 24 * 3600 * 1000;
    t.responseTimeoutMs = 24 * 3600 * 1000;
    return t;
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

struct Rig {
    explicit Rig(const LinkTimings &timings = manualTimings())
        : scan(std::make_unique<ScanBuffers>())
        , areas(std::make_unique<AreaModel>())
        , comm(&serial, &tcp, &udp, scan.get(), areas.get(), &parameters, timings)
    {
    }
    void tick() { QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortSendData")); }
    void timeout() { QVERIFY(QMetaObject::invokeMethod(&comm, "ReadWriteOverTime")); }
    // Ticks once and returns the tag of what went out ("" when nothing).
    QString tickAndTake(FakeDevice &device)
    {
        tick();
        const QByteArray r = device.takeRequest();
        return r.isEmpty() ? QString() : tagOf(r);
    }

    FakeDevice serial, tcp, udp;
    std::unique_ptr<ScanBuffers> scan;
    std::unique_ptr<AreaModel> areas;
    SensorParameters parameters;
    SERIAL_COMM comm;
};

// Prompts that let the scheduler run while a box is open, as a real modal box does.
class ReentrantPrompts final : public UserPrompts {
public:
    ReentrantPrompts() : previous_(setPrompts(this)) {}
    ~ReentrantPrompts() override { setPrompts(previous_); }

    std::function<void()> whileOpen;
    RecordingPrompts *recorder() { return &inner_; }

    void about(QWidget *w, const QString &title, const QString &text) override
    {
        inner_.about(w, title, text);
        if (whileOpen)
            whileOpen();
    }
    void warning(QWidget *w, const QString &t, const QString &x) override { inner_.warning(w, t, x); }
    void critical(QWidget *w, const QString &t, const QString &x) override { inner_.critical(w, t, x); }
    void information(QWidget *w, const QString &t, const QString &x) override { inner_.information(w, t, x); }
    int question(QWidget *w, const QString &t, const QString &x, const QStringList &b) override
    {
        return inner_.question(w, t, x, b);
    }
    QString openFileName(QWidget *w, const QString &c, const QString &d, const QString &f) override
    {
        return inner_.openFileName(w, c, d, f);
    }
    QString saveFileName(QWidget *w, const QString &c, const QString &d, const QString &f) override
    {
        return inner_.saveFileName(w, c, d, f);
    }

private:
    RecordingPrompts inner_;
    UserPrompts *previous_;
};

} // namespace

class TestSerialComm : public QObject {
    Q_OBJECT
private slots:
    void metaObjectNames();
    void rebootBeforeReadAll();
    void readAllAppliesGroupsCasesAndParameters();
    void writeAll();
    void statusReplies_data();
    void statusReplies();
    void handlersClearPendingLast();
    void productInformation_data();
    void productInformation();
    void fourthTimeoutWarnsAndStops_data();
    void fourthTimeoutWarnsAndStops();
    void timeoutRestartsAreaTransfer();
    void pollingOnSerialLink();
    void ethernetStream();
    void receivePass();
    void deviceSelection();
    void closeClearsStream();
    void deviceDestroyedFirst();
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
    RecordingPrompts prompts;
    Rig rig;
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
    RecordingPrompts prompts;
    Rig rig;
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
        QVERIFY(rig.comm.progressDialog().isVisible());
        QCOMPARE(rig.comm.progressDialog().windowTitle(), QString("Upload Data"));
        const QLabel *picture = rig.comm.progressDialog().findChild<QLabel *>();
        QVERIFY(picture && !picture->pixmap(Qt::ReturnByValue).isNull());
        rig.serial.feed(areaReply(g, g % 26));
        QCOMPARE(rig.comm.progressDialog().value(), g == 63 ? -1 : g + 1);  // resets itself at 64
    }
    QVERIFY(!rig.comm.requests().ReadAreasRequest);
    QCOMPARE(rig.comm.areaReadIndex(), 0);
    QCOMPARE(rig.areas->groups[17].openDelay, 17);
    QCOMPARE(rig.areas->groups[63].out1Shape, int(Straight));
    QCOMPARE(rig.areas->groups[63].out1Points, QVector<QPoint>{QPoint(0, 163)});

    QCOMPARE(rig.tickAndTake(rig.serial), QString("RCase"));
    rig.serial.feed(reply("RCase", 647, {{5, 0xFF}, {6, 0xA6}, {11, 0xFE}, {12, 0xD4}}));
    QCOMPARE(rig.areas->groups[0].steerMinDegree, -90);
    QCOMPARE(rig.areas->groups[0].speedMax, -300);
    QVERIFY(prompts.shown.isEmpty());

    QCOMPARE(rig.tickAndTake(rig.serial), QString("RPara"));
    rig.serial.feed(reply("RPara", 67, {{6, 3}, {39, 2}, {40, 25}, {47, 10}}));
    QCOMPARE(prompts.log(), QStringList{"about|Parameters|Parameters Read OK"});
    QCOMPARE(promptsAtSignal, 1);  // the dock refreshes only after the box was closed
    QCOMPARE(rig.parameters.ControlMode, 3);
    QCOMPARE(rig.parameters.SensorIPAddressHigh, 49320);
    QCOMPARE(rig.parameters.SensorIPAddressLow, 3 * 256 + 25);
    QVERIFY(!rig.comm.progressDialog().isVisible());

    // Polling resumes: the simulation exchange before the scan.
    QCOMPARE(rig.tickAndTake(rig.serial), QString("WSimu"));
}

void TestSerialComm::writeAll()
{
    RecordingPrompts prompts;
    Rig rig;
    rig.areas->groups[5].out1Shape = Polygon;
    rig.areas->groups[5].out1Points = {{0, 1000}, {1000, 0}};
    rig.areas->groups[2].speedMin = -300;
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
        QCOMPARE(rig.comm.progressDialog().windowTitle(), QString("Download Data"));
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
    QVERIFY(!rig.comm.progressDialog().isVisible());
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RScan"));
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
    QTest::newRow("WArea 1") << "WArea" << 1 << false << QStringList{"about|Message|Parameters Setting Error"}
                             << "WCase" << 0;
    QTest::newRow("WArea 2 zh") << "WArea" << 2 << true << QStringList{"about|错误|内存写入错误"} << "WCase" << 0;
    QTest::newRow("WArea 9 repeats the group") << "WArea" << 9 << false << none << "WArea" << 3;
    QTest::newRow("WCase 1 zh") << "WCase" << 1 << true << QStringList{"about|错误|参数设置异常"} << "WPara" << 3;
    QTest::newRow("WCase 2") << "WCase" << 2 << false << QStringList{"about|Message|FLASH Write Error"} << "WPara"
                             << 3;
    QTest::newRow("WCase 7") << "WCase" << 7 << false << none << "WPara" << 3;
    QTest::newRow("WPara 0 zh") << "WPara" << 0 << true << QStringList{"about|提示|参数写入完成"} << "" << 3;
    QTest::newRow("WPara 1") << "WPara" << 1 << false << QStringList{"about|Message|Parameters Setting Error"}
                             << "" << 3;
    QTest::newRow("WPara 2 zh") << "WPara" << 2 << true << QStringList{"about|错误|内存写入错误"} << "" << 3;
    QTest::newRow("WPara 3") << "WPara" << 3 << false << none << "" << 3;
}

void TestSerialComm::statusReplies()
{
    QFETCH(QString, tag);
    QFETCH(int, status);
    QFETCH(bool, chinese);
    QFETCH(QStringList, shown);
    QFETCH(QString, next);
    QFETCH(int, writeIndex);

    RecordingPrompts prompts;
    Rig rig;
    if (chinese)
        rig.comm.SetLanguageChinese();
    rig.comm.WriteSensorAllDataSlots();
    // Three groups accepted. Before the case and parameter writes the fourth group is refused, so
    // the progress dialog stays open as a refused area write leaves it.
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(rig.tickAndTake(rig.serial), QString("WArea"));
        rig.serial.feed(statusReply("WArea", 0));
    }
    if (tag != "WArea") {
        QCOMPARE(rig.tickAndTake(rig.serial), QString("WArea"));
        rig.serial.feed(statusReply("WArea", 1));
        prompts.clear();
    }
    QString sent;
    while ((sent = rig.tickAndTake(rig.serial)) != tag) {
        QVERIFY(!sent.isEmpty());
        rig.serial.feed(statusReply(sent.toLatin1().constData(), 0));
    }
    const bool progressWasOpen = rig.comm.progressDialog().isVisible();
    rig.serial.feed(statusReply(tag.toLatin1().constData(), status));
    QCOMPARE(prompts.log(), shown);
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QCOMPARE(rig.tickAndTake(rig.serial), next);
    if (tag == "WArea")
        QCOMPARE(rig.comm.areaWriteIndex(), writeIndex);
    // Only an accepted parameter write closes the progress dialog.
    if (tag == "WPara") {
        QVERIFY(progressWasOpen);
        QCOMPARE(rig.comm.progressDialog().isVisible(), status != 0);
    }
}

void TestSerialComm::handlersClearPendingLast()
{
    // While a result box is open events run: the scheduler must not send from inside a handler.
    ReentrantPrompts prompts;
    Rig rig;
    RecordingPrompts &recorded = *prompts.recorder();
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
    QCOMPARE(recorded.log(), QStringList{"about|Message|Sensor Reboot Complete"});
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
    RecordingPrompts prompts;
    Rig rig;
    if (chinese)
        rig.comm.SetLanguageChinese();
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
    QTest::newRow("en") << false << "warning|Warning|Connect OverTimer, Check Connect";
    QTest::newRow("zh") << true << "warning|警告|读写参数超时,请检查连接";
}

void TestSerialComm::fourthTimeoutWarnsAndStops()
{
    QFETCH(bool, chinese);
    QFETCH(QString, shown);
    RecordingPrompts prompts;
    Rig rig(fastTimings());
    if (chinese)
        rig.comm.SetLanguageChinese();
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

void TestSerialComm::timeoutRestartsAreaTransfer()
{
    RecordingPrompts prompts;
    Rig rig;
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
    QCOMPARE(static_cast<int>(rig.comm.lastRequest()[5]), 0);
    // A bad CRC counts as no reply; a good one ends the run of time-outs.
    QByteArray bad = areaReply(0, 1);
    bad[1263] = static_cast<char>(bad[1263] ^ 1);
    rig.serial.feed(bad);
    QCOMPARE(rig.comm.pendingCommand(), int(CmdRArea));
    QCOMPARE(rig.comm.timeoutCount(), 2);
    rig.serial.feed(areaReply(0, 1));
    QCOMPARE(rig.comm.timeoutCount(), 0);
    QCOMPARE(rig.comm.areaReadIndex(), 1);
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::pollingOnSerialLink()
{
    RecordingPrompts prompts;
    Rig rig;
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
    QCOMPARE(rig.scan->ScanDistance[539], uint16_t(6000));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RStre"));
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadScanfTime"));
    QByteArray stre = scan;
    stre.replace(0, 5, "RStre");
    rig.comm.SetMaxRange(4);
    rig.comm.SetMaxRange(7);  // not a device type: unchanged
    QCOMPARE(rig.comm.maxRange(), 60000);
    rig.serial.feed(stre);
    QCOMPARE(intensities.count(), 1);
    QCOMPARE(rig.scan->ScanIntensity[539], uint16_t(7000));
    QCOMPARE(rig.tickAndTake(rig.serial), QString("RScan"));
    rig.comm.CloseSendReadScanf();
    rig.comm.CloseSendReadIntensity();
    QVERIFY(!rig.comm.scanTimer().isActive() && !rig.comm.intensityTimer().isActive());
    QVERIFY(prompts.shown.isEmpty());
}

void TestSerialComm::ethernetStream()
{
    RecordingPrompts prompts;
    Rig rig;
    rig.scan->LinkType = 1;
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
    QCOMPARE(rig.scan->CloudPointCount, 11);
    QVERIFY(rig.comm.responseTimer().isActive());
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
    RecordingPrompts prompts;
    Rig rig;
    QSignalSpy io(&rig.comm, &SERIAL_COMM::IOPortSignals);
    const QByteArray first = hex("5753696D75 05 00 02 000000 CE16");
    const QByteArray second = reply("WSimu", 13, {{5, 0x80}, {7, 0xFF}});
    // A readyRead of another device still reads the selected one.
    rig.serial.incoming = first + second;
    emit rig.udp.readyRead();
    QCOMPARE(io.count(), 1);
    QCOMPARE(io.at(0), (QVariantList{5u, 2u}));
    rig.comm.receiveBytes(QByteArray());
    QCOMPARE(io.count(), 2);
    QCOMPARE(io.at(1), (QVariantList{0xFFFFFF80u, 0xFFFFFFFFu}));
    QVERIFY(rig.comm.receiveBuffer().isEmpty());

    // Bytes before a frame stay until the buffer is trimmed; the bound is 50000 bytes.
    rig.comm.receiveBytes(QByteArray(50000 - 13, 'x') + first);
    QCOMPARE(io.count(), 3);
    QCOMPARE(rig.comm.receiveBuffer().size(), 50000 - 13);
    rig.comm.receiveBytes(QByteArray(13, 'x'));
    QCOMPARE(rig.comm.receiveBuffer().size(), 50000);
    rig.comm.receiveBytes("x");
    QVERIFY(rig.comm.receiveBuffer().isEmpty());

    // A frame one byte short waits for its last byte.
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
    const Case cases[] = {{0, 1, &rig.serial}, {1, 0, &rig.tcp}, {1, 1, &rig.udp}, {1, 2, nullptr}, {2, 0, nullptr}};
    RecordingPrompts prompts;
    for (const Case &c : cases) {
        rig.scan->LinkType = c.linkType;
        rig.scan->EthernetMode = c.ethernetMode;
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
}

void TestSerialComm::closeClearsStream()
{
    Rig rig;
    rig.scan->LinkType = 1;
    rig.comm.receiveBytes(hex("436C6F7564 00 002D 005A 0001 E803 F401 436C"));
    QCOMPARE(rig.scan->CloudWriteIndex, 1);
    QVERIFY(rig.scan->CloudDistanceX[0] != 0);
    rig.scan->CloudPointCount = 7;
    rig.comm.CloseSerialPortSlots();
    QVERIFY(rig.comm.receiveBuffer().isEmpty());
    QCOMPARE(rig.scan->CloudWriteIndex, 0);
    QCOMPARE(rig.scan->CloudPointCount, 0);
    QCOMPARE(rig.scan->CloudDistanceX[0], 0);
    QCOMPARE(rig.scan->CloudIntensityY[0], 0);
}

void TestSerialComm::deviceDestroyedFirst()
{
    auto scan = std::make_unique<ScanBuffers>();
    auto areas = std::make_unique<AreaModel>();
    SensorParameters parameters;
    auto serial = std::make_unique<FakeDevice>();
    SERIAL_COMM comm(serial.get(), nullptr, nullptr, scan.get(), areas.get(), &parameters, manualTimings());
    serial.reset();
    comm.SensorInformationSlots();
    QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortSendData"));
    QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortReceiveData"));
    QCOMPARE(comm.pendingCommand(), int(CmdRPrda));
}

FIELDSMITH_TEST_MAIN(TestSerialComm)
#include "tst_serial_comm.moc"
