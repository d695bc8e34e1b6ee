// The real main window against the emulated sensor over TCP, UDP and a pseudo-terminal, connected
// through the start dialog's signals as a user connects.
#include "status_text.h"
#include "verification_controller.h"
#include "area_editing_controller.h"
#include "area_table.h"
#include "connection_controller.h"
#include "create.h"
#include "design.h"
#include "design_entry.h"
#include "paint_scan.h"
#include "option_scene.h"
#include "monitor_controller.h"
#include "preferences_controller.h"
#include "project_file.h"
#include "window_fixture.h"
#include "point_items.h"
#include "project_file_controller.h"
#include "recording_prompts.h"
#include "loopback_emulator.h"
#include "serial_comm.h"
#include "settings_dialog.h"
#include "test_main.h"

#include "ui_mainwindow.h"
#include "ui_ethnertsetting.h"
#include "ethnert_setting.h"
#include "ui_output_page.h"
#include "ui_settingsdialog.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStatusBar>

#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {

constexpr int kWait = 10000;

QList<QPointF> handlePositions(QGraphicsScene *scene)
{
    QList<QPointF> out;
    for (QGraphicsItem *item : scene->items())
        if (item->type() == POINT_POINT::Type)
            out << item->scenePos();
    return out;
}

bool showsImage(const QLabel *label, const QString &path)
{
    return label->pixmap(Qt::ReturnByValue).toImage() == QPixmap(path).toImage();
}

// Group 3 of the emulated sensor: a polygon in Out 1, as the sensor stores and returns it.
AreaGroup polygonGroup()
{
    AreaGroup g;
    g.openDelay = 2;
    g.detectionSize = 1;
    g.out1Shape = Polygon;
    g.out1Points = {QPoint(1500, 0), QPoint(1000, 1000), QPoint(-1500, 200)};
    return g;
}

} // namespace

class TestConnectionE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> w;
    std::unique_ptr<SensorEmulator> emulator;

    Ui::MainWindow *ui() const { return w->form(); }
    ConnectionController *connection() const { return w->window->connection(); }
    SensorCore &sensor() const { return emulator->core(); }

    bool startEmulator(bool serial)
    {
        EmulatorOptions options;
        options.serial = serial;
        options.streamHz = 50;
        emulator = fieldsmith::startEmulator(options);
        return emulator != nullptr;
    }

    // Connects over Ethernet in `mode` ("MODE: TCP" / "MODE: UDP") from the start dialog.
    void connectEthernet(const QString &mode)
    {
        QVERIFY(w->connectEthernet(mode.endsWith("UDP") ? emulator->udpPort() : emulator->tcpPort(), mode));
    }

    void waitForReadAll()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!connection()->busy(), kWait);
    }

private slots:
    void init()
    {
        w = std::make_unique<WindowFixture>();
        w->window->applyTexts(Language::English);
    }
    void cleanup()
    {
        w.reset();
        emulator.reset();
    }

    void tcpReadEditAndWrite();
    void udpLampsMonitoringAndDisplayStyles();
    void modifiedDesignAsksAndReadIsUndoable();
    void serialConnectsAndSurvivesTheDeviceVanishing();
    void serialSettingsThePortRefuses();
    void aLostSensorShowsLostAndReconnects();
    void aSilentSensorShowsNoDataThenNotAnswering();
    void autoReconnectBringsALostSensorBack();
    void ethernetSettingNamesTransportAndPort();
    void aDamagedFileAsksBeforeWriteAll();
    void lossyWritesAllVerify_data();
    void lossyWritesAllVerify();
};

void TestConnectionE2E::tcpReadEditAndWrite()
{
    QVERIFY(startEmulator(false));
    connectEthernet(QStringLiteral("MODE: TCP"));
    waitForReadAll();
    // The link's box follows once the reply's receive pass has returned.
    QTRY_COMPARE(w->prompts.log(), QStringList{"about|Parameters|Parameters Read OK"});

    // The sensor's design is in the model, the coordinate tables, the area list and the scene.
    AreaModel &model = w->records->areaModel;
    const AreaGroup sensorGroup0 = sensor().state().decodedGroup(0);
    QCOMPARE(model.groups[0], sensorGroup0);
    QCOMPARE(model.groups[0].out1Shape, Arc);
    const QPoint first = sensorGroup0.out1Points[0];
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QString::number(first.x()));
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 2)->text(), QString::number(first.y()));
    QVERIFY(handlePositions(ui()->graphicsView->scene()).contains(QPointF(first.x(), -first.y())));
    QVERIFY(!model.modified);

    // An edit of group 3 and Write All: the sensor keeps exactly that group.
    ui()->AreaTableWidget->selectRow(3);
    w->window->areaEditing()->areaTable()->AreaTableClickChangeSlots(3, 0);
    model.groups[3] = polygonGroup();
    w->window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    QSignalSpy handled(emulator.get(), &SensorEmulator::requestHandled);
    ui()->WriteAllSetting->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{QByteArray("WPara")}), kWait);
    QCOMPARE(sensor().state().decodedGroup(3), polygonGroup());
    for (int g : {1, 2, 63})
        QCOMPARE(sensor().state().decodedGroup(g).out1Points, model.groups[g].out1Points);
}

void TestConnectionE2E::udpLampsMonitoringAndDisplayStyles()
{
    QVERIFY(startEmulator(false));
    // The inputs choose group 5, which sees the scene with the factory group's areas.
    sensor().state().areas[5] = sensor().state().areas[0];
    sensor().setInputs(5);
    const int outputs = sensor().outputStates(5, 0.0);
    QVERIFY(outputs != 0);
    connectEthernet(QStringLiteral("MODE: UDP"));
    QVERIFY(connection()->udpSocket()->isOpen());
    QCOMPARE(connection()->tcpSocket()->state(), QAbstractSocket::UnconnectedState);
    waitForReadAll();
    QCOMPARE(w->records->areaModel.groups[5], sensor().state().decodedGroup(5));

    QTRY_COMPARE_WITH_TIMEOUT(ui()->InputlcdNum->intValue(), 5, kWait);
    QVERIFY(showsImage(ui()->InputPort1, ":/images/Green1.png"));
    QVERIFY(showsImage(ui()->InputPort2, ":/images/Gray2.png"));
    QVERIFY(showsImage(ui()->InputPort3, ":/images/Green3.png"));
    QTRY_VERIFY(showsImage(ui()->OutputPort1, outputs & 1 ? ":/images/Yellow1.png" : ":/images/Gray1.png"));
    QVERIFY(showsImage(ui()->OutputPort2, outputs & 2 ? ":/images/Orange2.png" : ":/images/Gray2.png"));
    QVERIFY(showsImage(ui()->OutputPort3, outputs & 4 ? ":/images/Red3.png" : ":/images/Gray3.png"));
    QCOMPARE(w->records->areaModel.currentGroup, 0);  // editing: the inputs choose nothing here

    // Monitoring: the group the inputs choose shows everywhere.
    ui()->Monitoring->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(w->records->areaModel.currentGroup, 5, kWait);
    const QPoint first = w->records->areaModel.groups[5].out1Points[0];
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QString::number(first.x()));
    QVERIFY(handlePositions(ui()->graphicsView->scene()).contains(QPointF(first.x(), -first.y())));

    // The streamed scan reaches the scene in each display style, each drawn its own way.
    QGraphicsScene *scene = ui()->graphicsView->scene();
    QSignalSpy scans(connection()->link(), &SERIAL_COMM::ReceiveScanfData);
    QList<QImage> pictures;
    for (QAction *style : {ui()->DispGraph, ui()->DispCloud, ui()->DispLine}) {
        style->trigger();
        scans.clear();
        QVERIFY(scans.wait(kWait));
        QImage picture(400, 400, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        scene->render(&painter, QRectF(), QRectF(-6000, -6000, 12000, 12000));
        painter.end();
        pictures << picture;
    }
    QVERIFY(pictures[0] != pictures[1] && pictures[1] != pictures[2] && pictures[0] != pictures[2]);
}

void TestConnectionE2E::modifiedDesignAsksAndReadIsUndoable()
{
    QVERIFY(startEmulator(false));
    AreaModel &model = w->records->areaModel;
    model.groups[0] = polygonGroup();
    w->window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    QVERIFY(model.modified);

    // "Connect without reading" keeps the design.
    w->prompts.answers.enqueue(1);
    connectEthernet(QStringLiteral("MODE: TCP"));
    QCOMPARE(w->prompts.log(),
             QStringList{"question|Warning|The design has changes that are not saved.\n"
                         "Reading the sensor's design replaces it; Undo brings it back."});
    QCOMPARE(w->prompts.shown[0].buttons, QStringList({"Read the sensor's design", "Connect without reading"}));
    QVERIFY(!connection()->link()->requests().ReadAreasRequest);
    QVERIFY(connection()->link()->scanTimer().isActive());
    ui()->DisConnection->trigger();

    // Reading replaces it, and one undo brings it back.
    w->prompts.clear();
    w->prompts.answers.enqueue(0);
    connectEthernet(QStringLiteral("MODE: TCP"));
    waitForReadAll();
    QCOMPARE(w->prompts.shown.first().kind, QStringLiteral("question"));
    QCOMPARE(model.groups[0], sensor().state().decodedGroup(0));
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QString::number(model.groups[0].out1Points[0].x()));
    // What the sensor holds is no unsaved change; the design before it, back by one Undo, is.
    QVERIFY(!model.modified);
    ui()->Undo->trigger();
    QCOMPARE(model.groups[0], polygonGroup());
    QVERIFY(model.modified);
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QStringLiteral("1500"));
    ui()->Redo->trigger();
    QCOMPARE(model.groups[0], sensor().state().decodedGroup(0));
}

void TestConnectionE2E::serialConnectsAndSurvivesTheDeviceVanishing()
{
    QVERIFY(startEmulator(true));
    emit w->window->startDialog()->OpenSerialSignal(emulator->serialPath());
    QCOMPARE(connection()->state(), ConnectionController::State::Connected);
    QCOMPARE(w->window->statusText()->text(),
             QStringLiteral("Connected to %1 : 576000, 8, None, 1, None").arg(emulator->serialPath()));
    waitForReadAll();
    QCOMPARE(w->records->areaModel.groups[0], sensor().state().decodedGroup(0));
    QTRY_COMPARE_WITH_TIMEOUT(ui()->InputlcdNum->intValue(), 0, kWait);
    w->prompts.clear();
    const QString serialPath = emulator->serialPath();

    // The pseudo-terminal goes away under the open port.
    emulator.reset();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->state(), ConnectionController::State::Disconnected, kWait);
    QCOMPARE(w->prompts.shown.size(), 1);
    QCOMPARE(w->prompts.shown[0].kind, QStringLiteral("critical"));
    QCOMPARE(w->prompts.shown[0].title, QStringLiteral("Critical Error"));
    QVERIFY2(w->prompts.shown[0].text.startsWith(
                 QStringLiteral("The connection to the serial port %1 was lost: ").arg(serialPath)),
             qPrintable(w->prompts.shown[0].text));
    QVERIFY(!connection()->serialPort()->isOpen());
    QCOMPARE(connection()->linkState().health, LinkHealth::Lost);
    // Lost: a new connection, the same one again, or Disconnect to clear what it left.
    QVERIFY(ui()->Connection->isEnabled() && ui()->SerialSetting->isEnabled() && ui()->Reconnect->isEnabled());
    QVERIFY(ui()->DisConnection->isEnabled() && !ui()->WriteAllSetting->isEnabled());
    QCOMPARE(w->window->statusText()->text(), w->prompts.shown[0].text);
    // Nothing keeps reporting: no further box while the event loop runs on.
    QTest::qWait(300);
    QCOMPARE(w->prompts.shown.size(), 1);
}

void TestConnectionE2E::aLostSensorShowsLostAndReconnects()
{
    // A sensor that closes its TCP connection is lost at once: the scan stays, faded, the lamps go
    // grey, the fingerprint is no longer "Verified" and nothing can be written. Back on the same
    // port, Reconnect makes everything live and verified again.
    QVERIFY(startEmulator(false));
    sensor().setInputs(5);
    connectEthernet(QStringLiteral("MODE: TCP"));
    waitForReadAll();
    QTRY_COMPARE_WITH_TIMEOUT(ui()->InputlcdNum->intValue(), 5, kWait);
    QSignalSpy scans(connection()->link(), &SERIAL_COMM::ReceiveScanfData);
    QVERIFY(scans.wait(kWait));
    PAINT_OUTLINE *scan = w->window->areaEditing()->optionScene()->paintOutline();
    QLabel *fingerprint = w->window->verification()->fingerprintLabel();
    QVERIFY(scan->isVisible() && scan->opacity() == 1.0);
    QVERIFY2(fingerprint->text().startsWith(QStringLiteral("Verified")), qPrintable(fingerprint->text()));
    QCOMPARE(connection()->linkStateLabel()->text(), QStringLiteral("Live"));
    QVERIFY(ui()->WriteAllSetting->isEnabled() && !ui()->Reconnect->isEnabled());
    w->prompts.clear();
    const quint16 port = emulator->tcpPort();

    // The response time-out is far longer than the wait allows: the closed connection tells.
    emulator.reset();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->linkState().health, LinkHealth::Lost, 2000);
    QCOMPARE(connection()->linkStateLabel()->text(), QStringLiteral("Lost: closed by the sensor"));
    QCOMPARE(w->prompts.shown.size(), 1);
    QCOMPARE(w->prompts.shown[0].kind, QStringLiteral("critical"));
    QCOMPARE(w->prompts.shown[0].text,
             QStringLiteral("The connection to the sensor at 127.0.0.1:%1 (TCP) was lost: closed by the sensor").arg(port));
    QVERIFY(scan->isVisible());
    QCOMPARE(scan->opacity(), MonitorController::FadedOpacity);
    QVERIFY(w->records->scanBuffers.CloudPointCount > 0);  // the last scan, not an empty one
    QCOMPARE(ui()->InputlcdNum->intValue(), 0);
    QVERIFY(showsImage(ui()->InputPort1, ":/images/Gray1.png"));
    QVERIFY2(fingerprint->text().contains(QStringLiteral(", last verified ")) && !fingerprint->text().startsWith("Verified"),
             qPrintable(fingerprint->text()));
    QVERIFY(!ui()->WriteAllSetting->isEnabled() && !ui()->ReadAllSetting->isEnabled());
    QVERIFY(ui()->Reconnect->isEnabled() && ui()->DisConnection->isEnabled());
    QCOMPARE(connection()->state(), ConnectionController::State::Disconnected);

    // The sensor is back where it was.
    EmulatorOptions options;
    options.tcpPort = port;
    options.udpPort = 0;
    options.discoveryPort = 0;
    options.streamHz = 50;
    emulator = std::make_unique<SensorEmulator>(options);
    emulator->setClock([] { return 0.0; });
    QString error;
    QVERIFY2(emulator->start(&error), qPrintable(error));
    sensor().setInputs(5);
    ui()->Reconnect->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->state(), ConnectionController::State::Connected, kWait);
    waitForReadAll();
    QTRY_COMPARE_WITH_TIMEOUT(ui()->InputlcdNum->intValue(), 5, kWait);
    QCOMPARE(connection()->linkState().health, LinkHealth::Live);
    QCOMPARE(scan->opacity(), 1.0);
    QVERIFY2(fingerprint->text().startsWith(QStringLiteral("Verified")), qPrintable(fingerprint->text()));
    QVERIFY(ui()->WriteAllSetting->isEnabled() && !ui()->Reconnect->isEnabled());
}

void TestConnectionE2E::aSilentSensorShowsNoDataThenNotAnswering()
{
    // Over UDP a sensor that dies tells nothing: after a second of silence the link says so, with
    // the silence's age; a job that then ends in four time-outs leaves it "not answering", still
    // open, never "connected" as if all were well.
    QVERIFY(startEmulator(false));
    sensor().setInputs(5);
    LinkTimings timings;
    timings.responseTimeoutMs = 700;
    connection()->setLinkTimings(timings);
    connectEthernet(QStringLiteral("MODE: UDP"));
    waitForReadAll();
    QTRY_COMPARE_WITH_TIMEOUT(ui()->InputlcdNum->intValue(), 5, kWait);
    PAINT_OUTLINE *scan = w->window->areaEditing()->optionScene()->paintOutline();
    w->prompts.clear();

    emulator.reset();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->linkState().health, LinkHealth::NoData, 2000);
    QVERIFY2(connection()->linkStateLabel()->text().startsWith(QStringLiteral("No data for ")),
             qPrintable(connection()->linkStateLabel()->text()));
    QCOMPARE(scan->opacity(), MonitorController::FadedOpacity);
    QVERIFY(showsImage(ui()->InputPort1, ":/images/Gray1.png"));
    QVERIFY(!ui()->WriteAllSetting->isEnabled());
    QVERIFY(!w->window->verification()->fingerprintLabel()->text().startsWith(QStringLiteral("Verified")));
    QTRY_VERIFY_WITH_TIMEOUT(connection()->linkStateLabel()->text() != QStringLiteral("No data for 1 s"), 3000);

    // The read the user asks for gives up after four time-outs of one request.
    QList<JobResult> results;
    connect(connection(), &ConnectionController::jobFinished, this,
            [&results](SensorJob::Kind, const JobResult &result) { results << result; });
    ui()->ReadAllSetting->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, kWait);
    QCOMPARE(results[0].outcome, JobResult::TimedOut);
    QTRY_COMPARE_WITH_TIMEOUT(connection()->linkState().health, LinkHealth::NotAnswering, kWait);
    QCOMPARE(connection()->linkStateLabel()->text(),
             QStringLiteral("Not answering: the sensor did not answer (time-out)"));
    QVERIFY(!ui()->WriteAllSetting->isEnabled() && ui()->Reconnect->isEnabled());
    // Still open: it can be closed, or tried again.
    QCOMPARE(connection()->state(), ConnectionController::State::Connected);
}

void TestConnectionE2E::autoReconnectBringsALostSensorBack()
{
    QVERIFY(startEmulator(false));
    connection()->setReconnectBackoff(100, 400);
    ui()->AutoReconnect->setChecked(true);
    QVERIFY(connection()->autoReconnect());
    connectEthernet(QStringLiteral("MODE: TCP"));
    waitForReadAll();
    // The read's own box comes after its pass: let it come before the boxes are counted.
    QTRY_COMPARE_WITH_TIMEOUT(w->prompts.log(), QStringList{"about|Parameters|Parameters Read OK"}, kWait);
    const quint16 port = emulator->tcpPort();
    w->prompts.clear();
    emulator.reset();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->linkState().health, LinkHealth::Lost, 2000);
    // Backing off while the sensor stays away, with no box at each attempt.
    QTRY_COMPARE_WITH_TIMEOUT(connection()->reconnectDelay(), 400, kWait);
    QVERIFY2(connection()->linkStateLabel()->text().contains(QStringLiteral("reconnecting in")),
             qPrintable(connection()->linkStateLabel()->text()));
    QVERIFY2(w->prompts.shown.isEmpty(), qPrintable(w->prompts.log().join(QLatin1Char('\n'))));

    EmulatorOptions options;
    options.tcpPort = port;
    options.udpPort = 0;
    options.discoveryPort = 0;
    emulator = std::make_unique<SensorEmulator>(options);
    QString error;
    QVERIFY2(emulator->start(&error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(connection()->linkState().health, LinkHealth::Live, kWait);
    waitForReadAll();
    QCOMPARE(connection()->reconnectDelay(), 0);
    QVERIFY(w->prompts.shown.isEmpty() || w->prompts.log() == QStringList{"about|Parameters|Parameters Read OK"});
}

void TestConnectionE2E::ethernetSettingNamesTransportAndPort()
{
    // The Ethernet settings reach a UDP sensor on a port of its own without a search, and the
    // next run starts with the same transport and port.
    QVERIFY(startEmulator(false));
    const quint16 port = emulator->udpPort();
    EthnertSetting *dialog = w->window->ethernetSetting();
    dialog->setEndpoint(1, port);
    dialog->form()->Eth_ComboBox->setEditText(QStringLiteral("127.0.0.1"));
    dialog->form()->Enter->click();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->state(), ConnectionController::State::Connected, kWait);
    QVERIFY(connection()->udpSocket()->isOpen());
    QCOMPARE(connection()->tcpSocket()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(connection()->sensor()->url().port, port);
    waitForReadAll();
    QCOMPARE(w->records->areaModel.groups[0], sensor().state().decodedGroup(0));

    ui()->DisConnection->trigger();
    w->window->WritePreferences();
    w = std::make_unique<WindowFixture>();
    QCOMPARE(w->window->connection()->endpoints().sensorPort, port);
    QCOMPARE(w->records->scanBuffers.EthernetMode, 1);
    EthnertSetting *again = w->window->ethernetSetting();
    QCOMPARE(again->transportMode(), 1);
    QCOMPARE(again->port(), int(port));
    // The tests after this one start from no preferences.
    QSettings(PreferencesController::Organization, PreferencesController::Application).clear();
}

void TestConnectionE2E::serialSettingsThePortRefuses()
{
    QVERIFY(startEmulator(true));
    // An empty custom baud rate gives 0, which no port takes.
    SettingsDialog *settings = w->window->serialSettings();
    QComboBox *baud = settings->form()->baudRateBox;
    baud->setCurrentIndex(baud->count() - 1);
    baud->setEditText(QString());
    settings->form()->serialPortInfoListBox->setEditText(emulator->serialPath());
    settings->update();
    QCOMPARE(settings->GetSettings().baudRate, 0);
    QCOMPARE(connection()->state(), ConnectionController::State::Disconnected);
    QCOMPARE(w->prompts.log(), QStringList{"critical|Error|Serial Open error"});
    QCOMPARE(w->window->statusText()->text(), QStringLiteral("Open error"));
    QVERIFY(!connection()->serialPort()->isOpen());
    QVERIFY(ui()->SerialSetting->isEnabled() && !ui()->DisConnection->isEnabled());

    // A port that is not there.
    w->prompts.clear();
    emit w->window->startDialog()->OpenSerialSignal(emulator->serialPath() + "-gone");
    QCOMPARE(w->prompts.log(), QStringList{"critical|Error|Serial Open error"});
}

void TestConnectionE2E::lossyWritesAllVerify_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("tcp") << "MODE: TCP";
    QTest::newRow("udp") << "MODE: UDP";
}

void TestConnectionE2E::lossyWritesAllVerify()
{
    // A sensor that loses every tenth reply: each lost one costs a time-out and a retry, and every
    // Write All still ends verified, as the command line's do on the same line.
    QFETCH(QString, mode);
    EmulatorOptions options;
    options.streamHz = 50;
    options.faults.dropEvery = 10;
    emulator = fieldsmith::startEmulator(options);
    QVERIFY(emulator);
    // A short time-out keeps the twenty writes quick; the replies of a loopback sensor come in
    // well under it.
    LinkTimings timings;
    timings.responseTimeoutMs = 120;
    connection()->setLinkTimings(timings);
    connectEthernet(mode);
    waitForReadAll();
    QVERIFY(w->window->verification()->sensorFingerprint().size() == 16);

    AreaModel &model = w->records->areaModel;
    QList<SensorJob::Kind> kinds;
    QList<JobResult> results;
    connect(connection(), &ConnectionController::jobFinished, this,
            [&](SensorJob::Kind kind, const JobResult &result) { kinds << kind; results << result; });
    for (int write = 0; write < 20; ++write) {
        model.groups[3] = polygonGroup();
        model.groups[3].openDelay = write;
        w->window->areaEditing()->areaTable()->SaveUndoAreaTableData();
        ui()->WriteAllSetting->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), write + 1, 30000);
        QCOMPARE(kinds.last(), SensorJob::Verify);
        QVERIFY2(results.last().outcome == JobResult::Done,
                 qPrintable(QStringLiteral("write %1: %2").arg(write).arg(results.last().message)));
        QCOMPARE(sensor().state().decodedGroup(3).openDelay, write);
        QVERIFY2(w->window->verification()->fingerprintLabel()->text().contains(QStringLiteral("Verified")),
                 qPrintable(w->window->verification()->fingerprintLabel()->text()));
        QCOMPARE(connection()->state(), ConnectionController::State::Connected);
    }
}

FIELDSMITH_TEST_MAIN(TestConnectionE2E)
// A design read from a damaged file goes to the sensor only when the user says so, once asked.
void TestConnectionE2E::aDamagedFileAsksBeforeWriteAll()
{
    QVERIFY(startEmulator(false));
    connectEthernet(QStringLiteral("MODE: TCP"));
    waitForReadAll();
    QTemporaryDir dir;
    Design design = w->window->designEntry().current();
    design.groups[3] = polygonGroup();
    QByteArray bytes = projectFileBytes(design);
    QVERIFY(bytes.endsWith("CoordTableDataEnd\r\n"));
    bytes.chop(int(qstrlen("CoordTableDataEnd\r\n")));
    const QString path = dir.filePath(QStringLiteral("cut.RQ05"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    w->prompts.fileNames.enqueue(path);
    w->window->openfile();
    QCOMPARE(w->records->areaModel.groups[3], polygonGroup());
    w->prompts.clear();

    QSignalSpy handled(emulator.get(), &SensorEmulator::requestHandled);
    w->prompts.answers.enqueue(1);  // Cancel
    ui()->WriteAllSetting->trigger();
    QCOMPARE(w->prompts.log(),
             QStringList{"question|Warning|This design was read from a damaged file, "
                         + QDir::toNativeSeparators(path)
                         + ".\nThe file is damaged (an end marker is missing; first at line "
                         + QString::number(bytes.count('\n') + 1)
                         + "). What could be read was taken.\nParts of it may be missing. "
                           "Write it to the sensor anyway?"});
    QCOMPARE(w->prompts.shown.last().buttons, (QStringList{"Write Anyway", "Cancel"}));
    // Refused before any job starts: nothing pending, nothing asked of the link.
    QVERIFY(!connection()->busy());
    QVERIFY(!connection()->link()->transferRunning());
    QVERIFY(!handled.contains(QVariantList{QByteArray("WArea")}));

    w->prompts.clear();
    w->prompts.answers.enqueue(0);  // Write Anyway
    ui()->WriteAllSetting->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{QByteArray("WPara")}), kWait);
    QCOMPARE(sensor().state().decodedGroup(3), polygonGroup());
    waitForReadAll();

    // Once saved, the design is the user's own: no question any more.
    w->prompts.fileNames.enqueue(dir.filePath(QStringLiteral("whole.RQ05")));
    QVERIFY(w->window->projectFiles()->save());
    w->prompts.clear();
    handled.clear();
    ui()->WriteAllSetting->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{QByteArray("WPara")}), kWait);
    QCOMPARE(w->prompts.log().filter(QStringLiteral("question|")), QStringList());
}

#include "tst_connection_e2e.moc"
