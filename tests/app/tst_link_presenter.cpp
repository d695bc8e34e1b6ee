// The link's presenter with a real SERIAL_COMM fed by hand: the progress dialog and every message
// box of the link, in English and in Chinese.

#include "chinese_texts.h"
#include "link_presenter.h"
#include "link_replies.h"
#include "link_rig.h"
#include "recording_prompts.h"
#include "test_main.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace fieldsmith;

namespace {

// The rig's link shown by the real presenter, its boxes recorded.
struct Rig : MemoryLinkRig {
    Rig()
        : MemoryLinkRig(manualTimings())
        , presenter(&comm)
    {
    }
    // The presenter takes up the link's reports queued: a tick shows its progress a turn later.
    void tick()
    {
        MemoryLinkRig::tick();
        QCoreApplication::processEvents();
    }
    void feed(const QByteArray &bytes)
    {
        serial.feed(bytes);
        QCoreApplication::processEvents();
    }
    // The link's boxes wait for the event loop: one turn of it shows what the passes reported.
    QStringList shown()
    {
        QCoreApplication::processEvents();
        return prompts.log();
    }
    QWidget *dialog() { return const_cast<QProgressDialog *>(&presenter.progressDialog()); }
    const QProgressDialog &progress() const { return presenter.progressDialog(); }
    // Answers every request as `statuses` says ("WArea" -> 1, ...; -1: never answered, so the
    // request times out), otherwise accepts, until the link sends nothing more.
    void run(const QHash<QString, int> &statuses = {})
    {
        for (int exchange = 0; exchange < 400; ++exchange) {
            tick();
            const QByteArray request = serial.takeRequest();
            if (request.isEmpty())
                return;
            const int status = statuses.value(tagOf(request), 0);
            if (status < 0)
                timeout();
            else if (status > 0)
                serial.feed(statusReply(request.left(5).constData(), status));
            else
                serial.feed(answerTo(request));
        }
        QFAIL("the link never fell idle");
    }

    RecordingPrompts prompts;
    LinkPresenter presenter;
};

// Notes what the link was doing whenever a box opened, and lets events run while the box is open,
// as a modal box does. Installed over the rig's recorder for its lifetime.
class WatchingPrompts final : public UserPrompts {
public:
    struct Box {
        QString text;
        bool inReceivePass;
        int pendingCommand;
        bool progressVisible;
        int openBoxes;  // counting this one
    };

    explicit WatchingPrompts(const Rig &rig)
        : rig_(rig)
        , previous_(setPrompts(this))
    {
    }
    ~WatchingPrompts() override { setPrompts(previous_); }

    QList<Box> boxes;
    std::function<void()> whileFirstBoxOpen;

    void about(QWidget *, const QString &, const QString &text) override { box(text); }
    void warning(QWidget *, const QString &, const QString &text) override { box(text); }
    void critical(QWidget *, const QString &, const QString &text) override { box(text); }
    void information(QWidget *, const QString &, const QString &text) override { box(text); }
    int question(QWidget *, const QString &, const QString &text, const QStringList &) override
    {
        box(text);
        return 0;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }

private:
    void box(const QString &text)
    {
        ++open_;
        boxes.append({text, rig_.serial.feeding > 0, rig_.comm.pendingCommand(), rig_.progress().isVisible(), open_});
        if (boxes.size() == 1 && whileFirstBoxOpen)
            whileFirstBoxOpen();
        QCoreApplication::processEvents();
        --open_;
    }

    const Rig &rig_;
    UserPrompts *previous_;
    int open_ = 0;
};

} // namespace

class TestLinkPresenter : public QObject {
    Q_OBJECT
private slots:
    void progressDialogSetup_data();
    void progressDialogSetup();
    void transferProgress_data();
    void transferProgress();
    void messages_data();
    void messages();
    void closedByTheLinkIsNotCancel();
    void refusedDesignIsAWarningBox();
    void cancelStopsTransfer_data();
    void cancelStopsTransfer();
    void boxesWaitUntilThePassReturned();
    void boxWaitsOutAPassTheProgressLetsEventsInto();
    void replyWhileTheProgressShowsIsHandledOnceInOrder();
};

void TestLinkPresenter::progressDialogSetup_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("en") << false << "Cancel";
    QTest::newRow("zh") << true << "取消";
}

void TestLinkPresenter::progressDialogSetup()
{
    QFETCH(bool, chinese);
    QFETCH(QString, cancel);
    Rig rig;
    const QProgressDialog &p = rig.progress();
    QVERIFY(!p.isVisible());
    QVERIFY(!p.parent());
    QCOMPARE(p.minimum(), 0);
    QCOMPARE(p.maximum(), 64);
    QCOMPARE(p.windowModality(), Qt::ApplicationModal);
    QVERIFY(p.autoReset());
    QVERIFY(p.autoClose());
    const QLabel *picture = p.findChild<QLabel *>();
    QVERIFY(picture && !picture->pixmap(Qt::ReturnByValue).isNull());

    // The Cancel button speaks the language in use when the transfer starts.
    ChineseTexts zh(chinese);
    rig.comm.ReadSensorAllDataSlots();
    rig.tick();
    QVERIFY(p.isVisible());
    const QPushButton *button = p.findChild<QPushButton *>();
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), cancel);

    // The bar names the group as the area list does, from 0, and says how far the transfer is.
    const QProgressBar *bar = p.findChild<QProgressBar *>();
    QVERIFY(bar);
    auto *reports = const_cast<LinkReports *>(rig.comm.reports());
    emit reports->progressChanged(16);
    QCoreApplication::processEvents();  // taken up queued, after the pass that reported it
    QCOMPARE(bar->text(), chinese ? QString::fromUtf8("第 16 组（17/64）") : QStringLiteral("Group 16 (17 of 64)"));
    emit reports->progressChanged(0);
    QCoreApplication::processEvents();
    QCOMPARE(bar->text(), chinese ? QString::fromUtf8("第 0 组（1/64）") : QStringLiteral("Group 0 (1 of 64)"));
}

void TestLinkPresenter::transferProgress_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("done");
    QTest::newRow("read en") << false << false << "Upload Data" << "about|Parameters|Parameters Read OK";
    QTest::newRow("read zh") << true << false << "上传数据" << "about|参数|参数读取完成";
    QTest::newRow("write en") << false << true << "Download Data" << "about|Message|Parameters Write Complete";
    QTest::newRow("write zh") << true << true << "下载数据" << "about|提示|参数写入完成";
}

void TestLinkPresenter::transferProgress()
{
    QFETCH(bool, chinese);
    QFETCH(bool, write);
    QFETCH(QString, title);
    QFETCH(QString, done);
    ChineseTexts zh(chinese);
    Rig rig;
    const QProgressDialog &p = rig.progress();
    if (write)
        rig.comm.WriteSensorAllDataSlots();
    else
        rig.comm.ReadSensorAllDataSlots();
    for (int g = 0; g < 64; ++g) {
        rig.tick();
        QVERIFY(p.isVisible());
        rig.feed(answerTo(rig.serial.takeRequest()));
        QCOMPARE(p.windowTitle(), title);
        // At 64 the dialog resets and hides itself.
        QCOMPARE(p.value(), g == 63 ? -1 : g + 1);
        QCOMPARE(p.isVisible(), g != 63);
    }
    QVERIFY(rig.shown().isEmpty());
    rig.run();
    QCOMPARE(rig.shown(), QStringList{done});
    QVERIFY(!p.isVisible());
    QVERIFY(!rig.comm.transferRunning());
}

void TestLinkPresenter::messages_data()
{
    QTest::addColumn<QString>("start");  // the slot that asks
    QTest::addColumn<QString>("answers");  // "TAG=status" (-1: never answered)
    QTest::addColumn<QStringList>("en");
    QTest::addColumn<QStringList>("zh");
    QTest::addColumn<bool>("progressOpen");  // after the link fell idle

    QTest::newRow("reboot") << "SensorRebootSlots" << "" << QStringList{"about|Message|Sensor Reboot Complete"}
                            << QStringList{"about|提示|传感器重新启动完成"} << false;
    QTest::newRow("product") << "SensorInformationSlots" << ""
                             << QStringList{"about|Product Message|Product Name:  KZ-XXXX\nFirmware:  0.00\n"
                                            "SerialNumber:  0\nProduction:  0 - 0 - 0"}
                             << QStringList{"about|产品信息|产品型号:  KZ-XXXX\n固件版本:  0.00\n串行编号:  0\n"
                                            "生产日期:  0年0月0日"}
                             << false;
    // A refused area or case write ends the write-all: one box naming what was refused, no
    // completion after it, and the progress closed.
    QTest::newRow("setting error")
        << "WriteSensorAllDataSlots" << "WArea=1"
        << QStringList{"about|Message|Parameters Setting Error: the sensor refused area group 0. Write All stopped."}
        << QStringList{"about|错误|参数设置异常：传感器拒绝了区域组 0。全部写入已停止。"} << false;
    QTest::newRow("flash error on the cases")
        << "WriteSensorAllDataSlots" << "WCase=2"
        << QStringList{"about|Message|FLASH Write Error: the sensor refused the case channels. Write All stopped."}
        << QStringList{"about|错误|内存写入错误：传感器拒绝了工况通道。全部写入已停止。"} << false;
    QTest::newRow("refused parameters") << "WriteSensorAllDataSlots" << "WPara=2"
                                        << QStringList{"about|Message|FLASH Write Error"}
                                        << QStringList{"about|错误|内存写入错误"} << false;
    QTest::newRow("unknown area status") << "WriteSensorAllDataSlots" << "WArea=4"
                                         << QStringList{"about|Message|Area Write Stopped: Unknown Reply Status 4"}
                                         << QStringList{"about|错误|区域写入已停止:未知的应答状态 4"} << false;
    QTest::newRow("unknown case status") << "WriteSensorAllDataSlots" << "WCase=200"
                                         << QStringList{"about|Message|Case Write Stopped: Unknown Reply Status 200"}
                                         << QStringList{"about|错误|工况写入已停止:未知的应答状态 200"} << false;
    QTest::newRow("time-out") << "ReadSensorAllDataSlots" << "RArea=-1"
                              << QStringList{"warning|Warning|The sensor did not answer (time-out). Check the connection."}
                              << QStringList{"warning|警告|读写参数超时,请检查连接"} << false;
}

void TestLinkPresenter::messages()
{
    QFETCH(QString, start);
    QFETCH(QString, answers);
    QFETCH(QStringList, en);
    QFETCH(QStringList, zh);
    QFETCH(bool, progressOpen);
    QHash<QString, int> statuses;
    for (const QString &a : answers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        statuses.insert(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1).toInt());

    for (const bool chinese : {false, true}) {
        ChineseTexts texts(chinese);
        Rig rig;
        QVERIFY(QMetaObject::invokeMethod(&rig.comm, start.toLatin1().constData()));
        rig.run(statuses);
        QCOMPARE(rig.shown(), chinese ? zh : en);
        QCOMPARE(rig.progress().isVisible(), progressOpen);
        QCOMPARE(rig.comm.pendingCommand(), 0);
    }
}

void TestLinkPresenter::closedByTheLinkIsNotCancel()
{
    // The parameter read closes the progress while the write-all asked for with it still waits:
    // that close must not cancel the write.
    Rig rig;
    rig.comm.ReadSensorAllDataSlots();
    rig.comm.WriteSensorAllDataSlots();
    rig.run();
    QCOMPARE(rig.shown(), (QStringList{"about|Parameters|Parameters Read OK",
                                       "about|Message|Parameters Write Complete"}));
}

void TestLinkPresenter::refusedDesignIsAWarningBox()
{
    for (const bool chinese : {false, true}) {
        ChineseTexts texts(chinese);
        Rig rig;
        rig.areas.groups[37].out2Shape = Polygon;
        rig.areas.groups[37].out2Points = {{40000, 10}};
        rig.comm.WriteSensorAllDataSlots();
        rig.run();
        QVERIFY(rig.serial.written.isEmpty());
        QVERIFY(!rig.progress().isVisible());
        const QString en = QStringLiteral(
            "warning|Warning|Nothing was written: the sensor cannot take this design exactly as it is drawn.\n"
            "Group 37, Out 2, vertex 1: X is 40000 mm; vertex coordinates must lie within -32768 to 32767 mm.");
        const QString zh = QString::fromUtf8(
            "warning|警告|未写入任何数据:传感器无法按所绘原样接收此设计。\n"
            "区域组 37, 输出2, 第 1 点: X 为 40000 mm; 点坐标须在 -32768 至 32767 mm 之间。");
        QCOMPARE(rig.shown(), QStringList{chinese ? zh : en});
    }
}

void TestLinkPresenter::cancelStopsTransfer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestLinkPresenter::cancelStopsTransfer()
{
    QFETCH(QString, how);
    Rig rig;
    const QProgressDialog &p = rig.progress();
    rig.comm.OpenSendReadSimulation();
    rig.comm.ReadSensorAllDataSlots();
    for (int g = 0; g < 5; ++g) {
        rig.tick();
        rig.feed(answerTo(rig.serial.takeRequest()));
    }
    rig.tick();  // group 5 is in flight
    const QByteArray inFlight = rig.serial.takeRequest();
    QCOMPARE(inFlight, buildRAreaRequest(5));
    QVERIFY(p.isVisible());
    const AreaGroup before = rig.areas.groups[5];

    if (how == "button") {
        QPushButton *button = p.findChild<QPushButton *>();
        QVERIFY(button);
        button->click();
    } else if (how == "escape") {
        QTest::keyClick(rig.dialog(), Qt::Key_Escape);
    } else {
        rig.dialog()->close();
    }
    QVERIFY(!p.isVisible());
    QVERIFY(!rig.comm.transferRunning());
    QCOMPARE(rig.comm.pendingCommand(), 0);

    // The late reply changes nothing; polling goes on; nothing more of the read is sent.
    rig.serial.feed(answerTo(inFlight));
    QCOMPARE(rig.areas.groups[5], before);
    QVERIFY(QMetaObject::invokeMethod(&rig.comm, "ReadSimulationTime"));
    rig.run();
    QVERIFY(rig.shown().isEmpty());
    QVERIFY(!p.isVisible());
    QCOMPARE(rig.comm.areaReadIndex(), 0);

    // The next read starts from group 0 and runs through.
    rig.comm.ReadSensorAllDataSlots();
    rig.tick();
    QCOMPARE(rig.comm.lastRequest(), buildRAreaRequest(0));
    QVERIFY(p.isVisible());
    rig.serial.feed(answerTo(rig.serial.takeRequest()));
    rig.run();
    QCOMPARE(rig.shown(), QStringList{"about|Parameters|Parameters Read OK"});
}

void TestLinkPresenter::boxesWaitUntilThePassReturned()
{
    Rig rig;
    WatchingPrompts watch(rig);
    // While the reboot's box is open the product information comes in: its box follows, not inside.
    watch.whileFirstBoxOpen = [&rig] {
        rig.tick();
        const QByteArray request = rig.serial.takeRequest();
        if (!request.isEmpty())
            rig.serial.feed(answerTo(request));
    };
    rig.comm.SensorRebootSlots();
    rig.comm.SensorInformationSlots();
    rig.tick();
    rig.serial.feed(answerTo(rig.serial.takeRequest()));
    QVERIFY(watch.boxes.isEmpty());
    QTRY_COMPARE(watch.boxes.size(), 2);
    QCOMPARE(watch.boxes[0].text, QStringLiteral("Sensor Reboot Complete"));
    QVERIFY(watch.boxes[1].text.startsWith(QStringLiteral("Product Name:")));

    // The parameter reply both closes the progress and says the read is done: the box comes after.
    rig.comm.ReadSensorAllDataSlots();
    rig.run();
    QTRY_COMPARE(watch.boxes.size(), 3);
    QCOMPARE(watch.boxes[2].text, QStringLiteral("Parameters Read OK"));
    QVERIFY(!watch.boxes[2].progressVisible);

    for (const WatchingPrompts::Box &box : watch.boxes) {
        QVERIFY2(!box.inReceivePass, qPrintable(box.text));
        // The handler that reported it has cleared its request: it has returned.
        QCOMPARE(box.pendingCommand, 0);
        QCOMPARE(box.openBoxes, 1);
    }
}

void TestLinkPresenter::boxWaitsOutAPassTheProgressLetsEventsInto()
{
    Rig rig;
    WatchingPrompts watch(rig);
    rig.comm.ReadSensorAllDataSlots();
    rig.tick();
    const QByteArray firstGroup = rig.serial.takeRequest();
    QVERIFY(rig.progress().isVisible());
    // As after the dialog's minimum duration: from then on, setting its value lets events run.
    QVERIFY(QMetaObject::invokeMethod(rig.dialog(), "forceShow"));
    // Refused at once, outside any pass: its box waits for the event loop.
    rig.areas.groups[37].out2Shape = Polygon;
    rig.areas.groups[37].out2Points = {{40000, 10}};
    rig.comm.WriteSensorAllDataSlots();
    QVERIFY(watch.boxes.isEmpty());
    // The value set from inside this pass runs the events, the box's turn among them.
    rig.serial.feed(answerTo(firstGroup));
    QTRY_COMPARE(watch.boxes.size(), 1);
    QVERIFY(watch.boxes[0].text.startsWith(QStringLiteral("Nothing was written")));
    QVERIFY(!watch.boxes[0].inReceivePass);
}

void TestLinkPresenter::replyWhileTheProgressShowsIsHandledOnceInOrder()
{
    // Setting the modal progress's value runs the event loop. Done from inside a receive pass, a
    // reply that came meanwhile was handled inside the handler of the one before, while that
    // request was still pending: taken for an answer to a request never sent.
    Rig rig;
    QList<int> steps;
    connect(rig.comm.reports(), &LinkReports::progressChanged, [&steps](int v) { steps << v; });
    rig.comm.ReadSensorAllDataSlots();
    rig.tick();
    QCOMPARE(rig.serial.takeRequest(), buildRAreaRequest(0));
    QVERIFY(rig.progress().isVisible());
    QVERIFY(QMetaObject::invokeMethod(rig.dialog(), "forceShow"));
    rig.feed(answerTo(buildRAreaRequest(0)));  // the dialog has a value now: it runs events from here on
    rig.tick();
    QCOMPARE(rig.serial.takeRequest(), buildRAreaRequest(1));

    // Group 2's answer comes in while group 1's is handled: before group 2 was asked for.
    bool ranInsidePass = false;
    QTimer::singleShot(0, &rig.comm, [&] {
        ranInsidePass = rig.serial.feeding > 0;
        rig.serial.feed(reply("RArea", 1264, {{5, 2}, {7, 42}}));
    });
    rig.serial.feed(answerTo(buildRAreaRequest(1)));
    QVERIFY(!ranInsidePass);
    QCOMPARE(rig.comm.areaReadIndex(), 2);
    QCOMPARE(rig.comm.pendingCommand(), 0);
    QTRY_COMPARE(rig.progress().value(), 2);
    // It answered nothing that was asked: group 2 is asked for and its answer taken, once.
    QCOMPARE(rig.areas.groups[2].openDelay, 0);
    rig.tick();
    QCOMPARE(rig.serial.takeRequest(), buildRAreaRequest(2));
    rig.feed(answerTo(buildRAreaRequest(2)));
    QCOMPARE(rig.comm.areaReadIndex(), 3);
    QCOMPARE(steps, (QList<int>{1, 2, 3}));
    QCOMPARE(rig.progress().value(), 3);
}

FIELDSMITH_TEST_MAIN(TestLinkPresenter)
#include "tst_link_presenter.moc"
