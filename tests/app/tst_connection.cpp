// The window's connection control without a sensor: link kind and Ethernet mode, TCP attempts that
// fail or succeed against loopback ports of the test's own, disconnecting, the lamps, monitoring
// mode and the display styles.
#include "status_text.h"
#include "area_editing_controller.h"
#include "connection_controller.h"
#include "create.h"
#include "device_type.h"
#include "ethnert_setting.h"
#include "window_fixture.h"
#include "option_scene.h"
#include "paint_scan.h"
#include "recording_prompts.h"
#include "serial_comm.h"
#include "test_main.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>

using namespace fieldsmith;

namespace {

// Compares the pixels, because two pixmaps loaded separately cannot be compared directly.
bool showsImage(const QLabel *label, const QString &path)
{
    return label->pixmap(Qt::ReturnByValue).toImage() == QPixmap(path).toImage();
}

// A loopback port where nothing listens.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The server closes on return, which leaves the
    // number without a listener.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

// Each test starts with a new window and a listening loopback port from init(), so none depends on
// another. The tests act through menu actions, emitted signals and direct calls to the controller,
// then read the result from the form, the records and the link.
class TestConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> w;
    QTcpServer sensor;  // accepts TCP connections like a sensor that never answers

    Ui::MainWindow *ui() const { return w->form(); }
    ConnectionController *connection() const { return w->window->connection(); }
    QString status() const { return w->window->statusText()->text(); }

    void connectTcp()
    {
        // Connects by the Ethernet mode found in the records, so with EthernetMode 1 this opens
        // UDP in spite of the method's name. The wait that follows runs the event loop, which the
        // TCP handshake needs in order to be noticed.
        connection()->CreatEthernetPort(QStringLiteral("127.0.0.1"));
        QTRY_COMPARE(connection()->state(), ConnectionController::State::Connected);
    }

private slots:
    void init()
    {
        w = std::make_unique<WindowFixture>();
        QVERIFY(sensor.listen(QHostAddress::LocalHost, 0));
        NetworkEndpoints endpoints;
        // The port is known only after listen() has picked one, so the endpoints are set last.
        endpoints.sensorPort = sensor.serverPort();
        connection()->setEndpoints(endpoints);
    }
    void cleanup()
    {
        // The window goes first, so its sockets are gone before the server they talk to closes.
        w.reset();
        sensor.close();
    }

    void linkKindAndEthernetMode();
    void failedTcpAttempts_data();
    void failedTcpAttempts();
    void tcpConnectsOnceEstablished();
    void statusTextSurvivesMenusAndLanguage();
    void reportedModeWaitsForTheNextConnection();
    void disconnectClosesUdpAndEndsTheSimulation();
    void lampsShowTheBits();
    void monitoringFollowsTheInputs();
    void displayStyles();
    void newModelSetsTheScanClamp();
};

// The connection message stays through a menu's status tip and is worded again in the other
// language; a text that has no translation stays as it was.
void TestConnection::statusTextSurvivesMenusAndLanguage()
{
    // An unmodified design keeps connecting from asking about unsaved changes.
    w->records->areaModel.modified = false;
    w->window->applyTexts(Language::English);
    connectTcp();
    const QString english = QStringLiteral("Connected to 127.0.0.1:%1").arg(sensor.serverPort());
    QCOMPARE(status(), english);

    // What hovering a menu entry and leaving it does: a tip, then an empty one.
    QStatusTipEvent tip(QStringLiteral("Read all the settings of the sensor"));
    // sendEvent() delivers at once, so the status can be checked without running the event loop.
    QCoreApplication::sendEvent(w->window.get(), &tip);
    QStatusTipEvent noTip{QString()};
    QCoreApplication::sendEvent(w->window.get(), &noTip);
    QCOMPARE(status(), english);
    // A status bar hides its ordinary widgets while a temporary message shows, and the text alone
    // would not reveal that. isHidden() works even if the window itself is not on screen.
    QVERIFY(!w->window->statusText()->isHidden());

    // The switch goes to Chinese and back, and the port number has to survive both rewordings.
    w->window->applyTexts(Language::Chinese);
    QCOMPARE(status(), QString::fromUtf8("连接到127.0.0.1:%1").arg(sensor.serverPort()));
    w->window->applyTexts(Language::English);
    QCOMPARE(status(), english);

    ui()->DisConnection->trigger();
    w->window->applyTexts(Language::Chinese);
    QCOMPARE(status(), QStringLiteral("Disconnected"));
}

void TestConnection::linkKindAndEthernetMode()
{
    ScanBuffers &scan = w->records->scanBuffers;
    // LinkType 1 is Ethernet and 0 is serial. The checked action, the settings entry and the
    // parameter field of each kind must change over together.
    connection()->CreatConnectTypeSignalSlot(1);
    QCOMPARE(scan.LinkType, 1);
    QVERIFY(ui()->EthernetConnection->isChecked() && !ui()->SerialConnection->isChecked());
    QVERIFY(ui()->EthnernetSetting->isEnabled() && !ui()->SerialSetting->isEnabled());
    QVERIFY(ui()->SensorEtherMode->isEnabled() && !ui()->Para_RS232BaudRate->isEnabled());
    // 7 is no link kind, so the choice made before stays.
    connection()->CreatConnectTypeSignalSlot(7);
    QCOMPARE(scan.LinkType, 1);
    ui()->SerialConnection->trigger();
    QCOMPARE(scan.LinkType, 0);
    QVERIFY(!ui()->EthernetConnection->isChecked() && ui()->SerialConnection->isChecked());
    QVERIFY(!ui()->SensorEtherMode->isEnabled() && ui()->Para_RS232BaudRate->isEnabled());

    connection()->CreatEthnertModeSignalSlot(QStringLiteral("MODE: UDP"));
    QCOMPARE(scan.EthernetMode, 1);
    // The text is matched with its case: had this been taken for TCP, the mode would have gone
    // back to 0.
    connection()->CreatEthnertModeSignalSlot(QStringLiteral("mode: tcp"));
    QCOMPARE(scan.EthernetMode, 1);
    // The same slot reached by the start dialog's signal, this time with a text that is
    // recognised.
    emit w->window->startDialog()->OpenEthernetMode(QStringLiteral("MODE: TCP"));
    QCOMPARE(scan.EthernetMode, 0);
}

void TestConnection::failedTcpAttempts_data()
{
    QTest::addColumn<QString>("address");
    // With `refusedPort` false the endpoint stays the listening port, so such a row can fail only
    // because of its address.
    QTest::addColumn<bool>("refusedPort");
    QTest::newRow("refused") << "127.0.0.1" << true;
    QTest::newRow("empty address") << "" << false;
    QTest::newRow("not an address") << "sensor" << false;
}

void TestConnection::failedTcpAttempts()
{
    QFETCH(QString, address);
    QFETCH(bool, refusedPort);
    if (refusedPort) {
        NetworkEndpoints endpoints;
        endpoints.sensorPort = closedPort();
        connection()->setEndpoints(endpoints);
    }
    w->window->applyTexts(Language::English);
    QElapsedTimer clock;
    clock.start();
    // The checks right after this run before the event loop has had a turn, so they see the state
    // in which the attempt has only begun.
    emit w->window->startDialog()->OpenEthernetSignal(address);
    // An open socket is not a connection: nothing counts as connected before the handshake.
    QVERIFY(connection()->state() != ConnectionController::State::Connected);
    QVERIFY(!ui()->DisConnection->isEnabled());
    QTRY_COMPARE(connection()->state(), ConnectionController::State::Disconnected);
    // The wait above would accept up to its default of five seconds; this holds the failure to
    // three.
    QVERIFY(clock.elapsed() < 3000);
    // The whole log is compared, so a second message for the same failure would fail the test too.
    QCOMPARE(w->prompts.log(), QStringList{"critical|Error|Ethernet Open error"});
    QCOMPARE(status(), QStringLiteral("Open error"));
    // The controls for another attempt are back, while those that need a sensor stay off.
    QVERIFY(ui()->EthnernetSetting->isEnabled() && ui()->Connection->isEnabled());
    QVERIFY(!ui()->DisConnection->isEnabled() && !ui()->ReadAllSetting->isEnabled());
    QVERIFY(!w->window->connection()->tcpSocket()->isOpen());
    QVERIFY(!connection()->link()->scanTimer().isActive());
}

void TestConnection::tcpConnectsOnceEstablished()
{
    w->records->areaModel.modified = false;
    w->window->applyTexts(Language::English);
    emit w->window->startDialog()->OpenEthernetSignal(QStringLiteral("127.0.0.1"));
    // Read before the event loop runs, so the attempt is still pending. The text changes to
    // "Connected" only once the handshake is done.
    QCOMPARE(status(), QStringLiteral("Connecting to 127.0.0.1:%1").arg(sensor.serverPort()));
    QTRY_COMPARE(connection()->state(), ConnectionController::State::Connected);
    QCOMPARE(status(), QStringLiteral("Connected to 127.0.0.1:%1").arg(sensor.serverPort()));
    // The two loops check opposite groups: actions that need a connection are enabled, and those
    // that set one up are locked while it lasts. The object name in the message tells which action
    // failed.
    for (QAction *a : {ui()->DisConnection, ui()->ReadAllSetting, ui()->WriteAllSetting, ui()->SoftReboot,
                       ui()->SensorInformation, ui()->IOSimulation})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    for (QAction *a : {ui()->Connection, ui()->SerialConnection, ui()->EthernetConnection, ui()->SerialSetting,
                       ui()->EthnernetSetting})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // Polling and the read of the design started; nothing was asked of an unmodified design.
    QVERIFY(connection()->link()->scanTimer().isActive());
    QVERIFY(connection()->link()->simulationTimer().isActive());
    // The read of the design shows as a request flag on the link. The silent server never answers
    // it, so the flag is still set here.
    QVERIFY(connection()->link()->requests().ReadAreasRequest);
    QVERIFY(w->window->areaEditing()->optionScene()->paintOutline()->isVisible());
    QVERIFY(w->prompts.shown.isEmpty());

    ui()->DisConnection->trigger();
    QCOMPARE(status(), QStringLiteral("Disconnected"));
    QVERIFY(!connection()->link()->scanTimer().isActive());
    QVERIFY(!connection()->link()->transferRunning());
    // The timers stop at once, but the socket may need turns of the event loop to close, hence the
    // wait.
    QTRY_VERIFY(!connection()->tcpSocket()->isOpen());
    QVERIFY(!w->window->areaEditing()->optionScene()->paintOutline()->isVisible());
    // The serial settings stay disabled because the link kind is still Ethernet; disconnecting
    // restores the choices of the current kind only.
    QVERIFY(ui()->Connection->isEnabled() && ui()->EthnernetSetting->isEnabled() && !ui()->SerialSetting->isEnabled());

    // With "Distance" unchecked and the Chinese texts, the next connection leaves the scan alone.
    w->window->applyTexts(Language::Chinese);
    ui()->Distance->trigger();
    connectTcp();
    QCOMPARE(status(), QStringLiteral("连接到127.0.0.1:%1").arg(sensor.serverPort()));
    QVERIFY(!connection()->link()->scanTimer().isActive());
    QVERIFY(!w->window->areaEditing()->optionScene()->paintOutline()->isVisible());
}

void TestConnection::reportedModeWaitsForTheNextConnection()
{
    connectTcp();
    // A discovery answer while connected must not move the link to the UDP socket, which is not open.
    emit w->window->ethernetSetting()->OpenEthernetMode(QStringLiteral("MODE: UDP"));
    // While connected, the reported mode is held in deferredEthernetMode() and the records keep
    // the old one. Closing the connection moves it over, so the next connection uses it.
    QCOMPARE(w->records->scanBuffers.EthernetMode, 0);
    QCOMPARE(connection()->deferredEthernetMode(), 1);
    connection()->CloseSerialPort();
    QCOMPARE(w->records->scanBuffers.EthernetMode, 1);

    // The UDP connection that follows uses the UDP socket and leaves TCP alone.
    connection()->CreatEthernetPort(QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(connection()->state(), ConnectionController::State::Connected);
    // The UDP peer has the number of the TCP test port, though no UDP socket listens there. UDP
    // has no handshake, so the state still reaches Connected.
    QCOMPARE(connection()->udpSocket()->peerPort(), sensor.serverPort());
    // The first connection's TCP socket may still be closing at this point, so its state is waited
    // for.
    QTRY_COMPARE(connection()->tcpSocket()->state(), QAbstractSocket::UnconnectedState);
}

void TestConnection::disconnectClosesUdpAndEndsTheSimulation()
{
    // Set before connecting, which makes connectTcp() take the UDP socket.
    w->records->scanBuffers.EthernetMode = 1;
    connectTcp();
    QVERIFY(connection()->udpSocket()->isOpen());
    ui()->IOSimulation->trigger();
    // isVisibleTo() tells whether the dock would show if the window did, so the result does not
    // depend on the window being on screen.
    QVERIFY(ui()->IOSimulationDock->isVisibleTo(w->window.get()));
    ui()->InportGrouptBox->setChecked(true);
    ui()->FaultGroupBox->setChecked(true);
    AreaModel &model = w->records->areaModel;
    // The flags are set directly, together with the boxes above, so the test can tell that
    // disconnecting clears both the form and the model.
    model.simInputOn = model.simFaultOn = true;

    ui()->DisConnection->trigger();
    QVERIFY(!connection()->udpSocket()->isOpen());
    QCOMPARE(connection()->udpSocket()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!ui()->IOSimulation->isChecked() && !ui()->IOSimulation->isEnabled());
    QVERIFY(!ui()->IOSimulationDock->isVisibleTo(w->window.get()));
    QVERIFY(!ui()->InportGrouptBox->isChecked() && !ui()->FaultGroupBox->isChecked());
    QVERIFY(!model.simInputOn && !model.simFaultOn);

    // Disconnecting again changes nothing and reports nothing.
    ui()->DisConnection->setEnabled(true);
    // Enabling the action first is needed, because trigger() does nothing on a disabled one.
    ui()->DisConnection->trigger();
    QCOMPARE(connection()->state(), ConnectionController::State::Disconnected);
    QVERIFY(w->prompts.shown.isEmpty());
}

void TestConnection::lampsShowTheBits()
{
    // The lowest bit is port 1: 0b101001 is 32 + 8 + 1 = 41 and lights inputs 6, 4 and 1, while
    // 0b110 lights outputs 3 and 2.
    connection()->IOPortDisplayer(0b101001, 0b110);
    QCOMPARE(ui()->InputlcdNum->intValue(), 41);
    const bool inputsOn[6] = {true, false, false, true, false, true};
    QLabel *const inputs[6] = {ui()->InputPort1, ui()->InputPort2, ui()->InputPort3,
                               ui()->InputPort4, ui()->InputPort5, ui()->InputPort6};
    for (int n = 0; n < 6; ++n) {
        // Images are numbered from 1 and the array from 0, hence n + 1.
        const QString path = QStringLiteral(":/images/%1%2.png").arg(inputsOn[n] ? "Green" : "Gray").arg(n + 1);
        QVERIFY2(showsImage(inputs[n], path), qPrintable(path));
    }
    // Lit inputs are all green, but lit outputs differ in colour by port, so they are checked one
    // by one.
    QVERIFY(showsImage(ui()->OutputPort1, ":/images/Gray1.png"));
    QVERIFY(showsImage(ui()->OutputPort2, ":/images/Orange2.png"));
    QVERIFY(showsImage(ui()->OutputPort3, ":/images/Red3.png"));

    // Disconnecting turns everything off, also in monitoring mode.
    ui()->Monitoring->trigger();
    connection()->CloseSerialPort();
    QCOMPARE(ui()->InputlcdNum->intValue(), 0);
    QVERIFY(showsImage(ui()->InputPort1, ":/images/Gray1.png"));
    QVERIFY(showsImage(ui()->OutputPort3, ":/images/Gray3.png"));
}

void TestConnection::monitoringFollowsTheInputs()
{
    AreaModel &model = w->records->areaModel;
    // Group 5 gets a first point and a delay of its own, so the table and the delay box can show
    // later that they really followed to this group.
    model.groups[5].out1Points = {QPoint(1000, 0), QPoint(0, 1000)};
    model.groups[5].out1Shape = Polygon;
    model.groups[5].openDelay = 2;
    SERIAL_COMM *link = connection()->link();
    // Emits the table's signal in place of a mouse click, so no visible window is needed.
    const auto clickRow = [this](int row) { emit ui()->AreaTableWidget->cellClicked(row, 0); };

    emit link->IOPortSignals(5, 0);  // editing: the inputs choose nothing
    QCOMPARE(model.currentGroup, 0);

    ui()->Monitoring->trigger();
    QVERIFY(w->window->monitoring());
    QVERIFY(!ui()->EditionControlDock->isVisibleTo(w->window.get()) && !ui()->Edition->isChecked());
    QVERIFY(ui()->DataTable->isChecked() && !ui()->SensorSetting->isChecked());
    // The same value 5 was already sent while editing, yet it must count now: entering monitoring
    // makes the inputs choose afresh.
    emit link->IOPortSignals(5, 0);
    QCOMPARE(model.currentGroup, 5);
    // Everything that shows the current group follows, as after a click in the area list.
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QStringLiteral("1000"));
    // The delay of 2 set above is also the index in the box.
    QCOMPARE(ui()->Area_OpenDelay->currentIndex(), 2);
    QCOMPARE(ui()->AreaTableWidget->currentRow(), 5);
    QCOMPARE(ui()->InputlcdNum->intValue(), 5);

    // The same value again chooses nothing while monitoring goes on: the user's click stays.
    clickRow(2);
    // The click moved to group 2 while the inputs still read 5. Only a changed value may take the
    // choice back.
    emit link->IOPortSignals(5, 0);
    QCOMPARE(model.currentGroup, 2);
    // 200 lies beyond the last group, so the choice stops at 63.
    emit link->IOPortSignals(200, 0);
    QCOMPARE(model.currentGroup, 63);

    // Entered again, by either road, monitoring shows the inputs' group though their value is
    // the one seen last.
    for (QAction *enter : {ui()->Monitoring, ui()->Edition}) {
        // Leaves monitoring at the start of each round. In the second round Edition is triggered
        // twice, first to begin editing and then to end it, which is the other way into
        // monitoring.
        ui()->Edition->trigger();  // editing again
        QVERIFY(!w->window->monitoring());
        // Row 7 moves the choice away from 63, so finding 63 again afterwards must be the work of
        // the inputs.
        clickRow(7);
        enter->trigger();
        QVERIFY(w->window->monitoring());
        emit link->IOPortSignals(200, 0);
        QCOMPARE(model.currentGroup, 63);
        QCOMPARE(ui()->AreaTableWidget->currentRow(), 63);
    }
}

void TestConnection::displayStyles()
{
    QAction *const actions[3] = {ui()->DispGraph, ui()->DispCloud, ui()->DispLine};
    // Style 0 comes last, so it too is reached from another style and not just found as it was.
    for (int style : {1, 2, 0}) {
        actions[style]->trigger();
        QCOMPARE(w->records->scanBuffers.DisplayMode, style);
        for (int i = 0; i < 3; ++i) {
            // The chosen action alone is checkable; the other two lose that property along with
            // their check mark.
            QCOMPARE(actions[i]->isCheckable(), i == style);
            QCOMPARE(actions[i]->isChecked(), i == style);
        }
    }
}

void TestConnection::newModelSetsTheScanClamp()
{
    // Choosing this model in the menu stands for device type 4, whose clamp must reach the link
    // without a connection.
    ui()->Laser50->trigger();
    QCOMPARE(connection()->link()->maxRange(), deviceTypeInfo(4).scanClamp);
    DEVICETYPE type = 1;
    // The signal carries a pointer, so `type` has to live until the slots have run. The new clamp
    // is read straight after the emit.
    emit w->window->startDialog()->CreateSignal(&type);
    QCOMPARE(connection()->link()->maxRange(), deviceTypeInfo(1).scanClamp);
    // If both types had the same clamp, the comparison above would pass even with nothing changed.
    QVERIFY(deviceTypeInfo(1).scanClamp != deviceTypeInfo(4).scanClamp);
}

FIELDSMITH_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
