#include "connection_controller.h"

#include "ui_mainwindow.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "demo_sensor.h"
#include "design_entry.h"
#include "dock_controller.h"
#include "ethnert_setting.h"
#include "link_presenter.h"
#include "option_scene.h"
#include "paint_scan.h"
#include "records.h"
#include "sensor_connection.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "settings_dialog.h"
#include "status_text.h"
#include "window_dialogs.h"
#include "user_prompts.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace fieldsmith {

namespace {

StatusText *statusTextOf(QWidget *window)
{
    return window->findChild<StatusText *>();
}

} // namespace

ConnectionController::ConnectionController(Ui::MainWindow *form, Records &records,
                                           AreaEditingController *areaEditing, DesignEntry &entry,
                                           DockController *docks, SENSOR_SETTING *sensorSetting,
                                           WindowDialogs &dialogs, QWidget *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , records_(records)
    , areaEditing_(areaEditing)
    , entry_(entry)
    , docks_(docks)
    , sensorSetting_(sensorSetting)
    , dialogs_(dialogs)
    , window_(window)
    , connection_(std::make_unique<SensorConnection>(records.scanBuffers, records.areaModel, records.sensorParameters))
{
    presenter_ = std::make_unique<LinkPresenter>(connection_->link());
    connect(connection_.get(), &SensorConnection::opened, this, &ConnectionController::opened);
    connect(connection_.get(), &SensorConnection::failed, this, &ConnectionController::openFailed);
    connect(connection_.get(), &SensorConnection::lost, this, &ConnectionController::deviceLost);
    connect(docks_, &DockController::monitoringEntered, this, [this] { lastInput_.reset(); });
}

ConnectionController::~ConnectionController()
{
    demo_.reset();
    // Devices closing on their way out must not reach a controller half gone.
    connection_->disconnect(this);
    presenter_.reset();
    connection_.reset();
}

SERIAL_COMM *ConnectionController::link() const { return connection_->link(); }
QSerialPort *ConnectionController::serialPort() const { return connection_->serialPort(); }
QTcpSocket *ConnectionController::tcpSocket() const { return connection_->tcpSocket(); }
QUdpSocket *ConnectionController::udpSocket() const { return connection_->udpSocket(); }
void ConnectionController::setConnectTimeout(int ms) { connection_->setConnectTimeout(ms); }

void ConnectionController::setState(State state)
{
    state_ = state;
    if (state == State::Disconnected && deferredMode_ >= 0) {
        records_.scanBuffers.EthernetMode = deferredMode_;
        deferredMode_ = -1;
    }
    emit stateChanged();
}

// ---------------------------------------------------------------------------------------------
// Link kind and Ethernet mode

void ConnectionController::ConnectChangeUSARTModeSlot()
{
    ui->EthernetConnection->setChecked(false);
    ui->SerialConnection->setChecked(true);
    ui->EthnernetSetting->setEnabled(false);
    ui->SerialSetting->setEnabled(true);
    records_.scanBuffers.LinkType = 0;
    sensorSetting_->enableForLinkType(0);
}

void ConnectionController::ConnectChangeEthernetModeSlot()
{
    ui->EthernetConnection->setChecked(true);
    ui->SerialConnection->setChecked(false);
    ui->EthnernetSetting->setEnabled(true);
    ui->SerialSetting->setEnabled(false);
    records_.scanBuffers.LinkType = 1;
    sensorSetting_->enableForLinkType(1);
}

void ConnectionController::CreatConnectTypeSignalSlot(int Index)
{
    // The link reads the kind on every request: it changes only while nothing is connected.
    if (state_ != State::Disconnected)
        return;
    if (Index == 0)
        ConnectChangeUSARTModeSlot();
    else if (Index == 1)
        ConnectChangeEthernetModeSlot();
}

void ConnectionController::CreatEthnertModeSignalSlot(QString Mode)
{
    int mode = -1;
    if (Mode == QLatin1String("MODE: TCP"))
        mode = 0;
    else if (Mode == QLatin1String("MODE: UDP"))
        mode = 1;
    if (mode < 0)
        return;
    // Discovery answers come at any time; switching sockets under a running link would have it
    // write to one that is not open.
    if (state_ != State::Disconnected)
        deferredMode_ = mode;
    else
        records_.scanBuffers.EthernetMode = mode;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ConnectionController::OpenSerialPort()
{
    if (records_.scanBuffers.LinkType == 0)
        dialogs_.serial()->update();
    else if (records_.scanBuffers.LinkType == 1)
        dialogs_.ethernet()->update();
}

void ConnectionController::CreatOpenSerialPort(QString portName)
{
    if (state_ != State::Disconnected)
        CloseSerialPort();
    ConnectChangeUSARTModeSlot();
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);

    const SerialSettings s = dialogs_.serial()->GetSettings();
    SensorUrl url;
    url.kind = SensorUrl::Serial;
    url.path = portName;
    url.baud = s.baudRate;
    url.text = QStringLiteral("serial:") + portName;
    SerialLine line;
    line.dataBits = static_cast<QSerialPort::DataBits>(s.dataBits);
    line.parity = static_cast<QSerialPort::Parity>(s.parity);
    line.stopBits = static_cast<QSerialPort::StopBits>(s.stopBits);
    line.flowControl = static_cast<QSerialPort::FlowControl>(s.flowControl);
    // The port actually opened: the start dialog may name another one than the settings dialog.
    serialStatus_ = [portName, s] {
        return tr("Connected to %1 : %2, %3, %4, %5, %6")
            .arg(portName, s.baudRateText, s.dataBitsText, s.parityText, s.stopBitsText, s.flowControlText);
    };
    connection_->open(url, line);
}

void ConnectionController::opened()
{
    if (connection_->url().kind == SensorUrl::Serial)
        serialEstablished();
    else
        ethernetEstablished();
}

void ConnectionController::openFailed()
{
    if (connection_->url().kind == SensorUrl::Serial)
        showConnectionFailed(tr("Serial Open error"), ui->SerialSetting);
    else
        ethernetFailed();
}

void ConnectionController::serialEstablished()
{
    enterConnected();
    statusTextOf(window_)->showMessage(serialStatus_);
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    link()->OpenSendReadSimulation();
    if (readAfterConnecting())
        readAll();
}

void ConnectionController::CreatEthernetPort(QString address)
{
    if (state_ != State::Disconnected)
        CloseSerialPort();
    ConnectChangeEthernetModeSlot();
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);

    const QHostAddress host(address);
    connectingAddress_ = address;
    if (host.isNull()) {
        ethernetFailed();
        return;
    }
    SensorUrl url;
    url.kind = records_.scanBuffers.EthernetMode == 0 ? SensorUrl::Tcp : SensorUrl::Udp;
    url.host = host.toString();
    url.port = endpoints_.sensorPort;
    url.text = QStringLiteral("%1://%2:%3")
                   .arg(url.kind == SensorUrl::Tcp ? QLatin1String("tcp") : QLatin1String("udp"), address)
                   .arg(url.port);
    setState(State::Connecting);
    ui->Connection->setEnabled(false);
    ui->SerialConnection->setEnabled(false);
    ui->EthernetConnection->setEnabled(false);
    statusTextOf(window_)->showMessage(
        [address, port = endpoints_.sensorPort] { return tr("Connecting to %1:%2").arg(address).arg(port); });
    // Established or refused later, through the connection's signals: the window stays responsive.
    connection_->open(url);
}

void ConnectionController::ethernetEstablished()
{
    enterConnected();
    if (demo_)
        statusTextOf(window_)->showMessage(
            [endpoint = demo_->endpoint()] { return tr("Demo sensor, connected to %1").arg(endpoint); });
    else
        statusTextOf(window_)->showMessage([address = connectingAddress_, port = endpoints_.sensorPort] {
            return tr("Connected to %1:%2").arg(address).arg(port);
        });
    // Over Ethernet the design is read before the polling starts.
    if (readAfterConnecting())
        readAll();
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    link()->OpenSendReadSimulation();
}

void ConnectionController::ethernetFailed()
{
    stopDemo();
    setState(State::Disconnected);
    ui->Connection->setEnabled(true);
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);
    showConnectionFailed(tr("Ethernet Open error"), ui->EthnernetSetting);
}

void ConnectionController::showConnectionFailed(const QString &text, QAction *settingAction)
{
    prompts().critical(window_, tr("Error"), text);
    statusTextOf(window_)->showMessage([] { return tr("Open error"); });
    settingAction->setEnabled(true);
}

void ConnectionController::enterConnected()
{
    setState(State::Connected);
    for (QAction *a : {ui->SerialConnection, ui->EthernetConnection, ui->Connection, ui->SerialSetting})
        a->setEnabled(false);
    for (QAction *a : {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting, ui->SoftReboot,
                       ui->SensorInformation, ui->IOSimulation})
        a->setEnabled(true);
}

void ConnectionController::CloseSerialPort()
{
    IOPortDisplayer(0, 0);
    // The polling stops and a transfer still running is given up: its progress closes and what it
    // read stays undoable. The device closes with it.
    connection_->close();

    ui->Connection->setEnabled(true);
    if (records_.scanBuffers.LinkType == 0)
        ui->SerialSetting->setEnabled(true);
    else if (records_.scanBuffers.LinkType == 1)
        ui->EthnernetSetting->setEnabled(true);
    for (QAction *a : {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting, ui->SoftReboot,
                       ui->SensorInformation})
        a->setEnabled(false);
    // The simulation ends as when its dock is closed, so the next connection does not send the
    // simulated inputs, outputs or fault again while no dock shows them.
    ui->IOSimulation->setChecked(false);
    docks_->showIOSimulationDock(false);
    ui->IOSimulation->setEnabled(false);
    OPTION_SCENE *scene = areaEditing_->optionScene();
    scene->paintOutline()->hide();
    scene->paintStrength()->hide();

    statusTextOf(window_)->showMessage(QStringLiteral("Disconnected"));
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);

    stopDemo();
    setState(State::Disconnected);
}

void ConnectionController::startDemo(int deviceType)
{
    if (state_ != State::Disconnected)
        CloseSerialPort();
    auto demo = std::make_unique<DemoSensor>();
    QString error;
    if (!demo->start(deviceType, &error)) {
        prompts().critical(window_, tr("Error"), tr("The demo sensor could not be started: %1").arg(error));
        return;
    }
    endpointsBeforeDemo_ = endpoints_;
    NetworkEndpoints endpoints = endpoints_;
    endpoints.sensorPort = demo->port();
    endpoints_ = endpoints;
    demo_ = std::move(demo);
    CreatEthnertModeSignalSlot(QStringLiteral("MODE: TCP"));
    CreatEthernetPort(demo_->address().toString());
}

void ConnectionController::stopDemo()
{
    if (!demo_)
        return;
    demo_.reset();
    endpoints_ = endpointsBeforeDemo_;
}

void ConnectionController::handleError(QSerialPort::SerialPortError error)
{
    // The connection closes a vanished device itself and reports it once (deviceLost); what is
    // left here are the errors that leave the line usable.
    Q_UNUSED(error);
}

void ConnectionController::deviceLost(const QString &reason)
{
    if (handlingLoss_)
        return;
    // The window is disconnected before the box: the box lets events run.
    handlingLoss_ = true;
    const SensorUrl url = connection_->url();
    CloseSerialPort();
    // Which connection went, and why: the bare reason ("Input/output error") names neither.
    const QString where = url.kind == SensorUrl::Serial
        ? tr("the serial port %1").arg(url.path)
        : tr("the sensor at %1:%2 (%3)")
              .arg(url.host)
              .arg(url.port)
              .arg(url.kind == SensorUrl::Tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"));
    prompts().critical(window_, QStringLiteral("Critical Error"), tr("The connection to %1 was lost: %2").arg(where, reason));
    handlingLoss_ = false;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the design

namespace {
// The sensor a design was read from, as the file field names it.
QString sensorUrlText(const SensorUrl &url)
{
    switch (url.kind) {
    case SensorUrl::Tcp:
        return QStringLiteral("tcp://%1:%2").arg(url.host).arg(url.port);
    case SensorUrl::Udp:
        return QStringLiteral("udp://%1:%2").arg(url.host).arg(url.port);
    case SensorUrl::Serial:
        break;
    }
    return QStringLiteral("serial:%1").arg(url.path);
}
} // namespace

bool ConnectionController::readAfterConnecting()
{
    if (!entry_.unsaved())
        return true;
    const QStringList buttons{tr("Read the sensor's design"), tr("Connect without reading")};
    const QString text = tr("The design has changes that are not saved.\n"
                            "Reading the sensor's design replaces it; Undo brings it back.");
    return prompts().question(window_, tr("Warning"), text, buttons) == 0;
}

SensorJob *ConnectionController::startJob(SensorJob::Kind kind, const Design &design)
{
    if (state_ != State::Connected)
        return nullptr;
    const bool transfer = kind == SensorJob::ReadAll || kind == SensorJob::WriteAll || kind == SensorJob::Verify
        || kind == SensorJob::Compare;
    if (transfer && link()->transferRunning())
        return nullptr;
    auto *job = new SensorJob(*connection_, kind, design, this);
    ++runningJobs_;
    // A check ends in one answer of its own: the verified box or the differences.
    const bool givesOwnAnswer = kind == SensorJob::Verify || kind == SensorJob::Compare;
    if (givesOwnAnswer)
        presenter_->setCompletionsShown(false);
    connect(job, &SensorJob::finished, this, [this, job, givesOwnAnswer](const JobResult &result) {
        job->deleteLater();
        --runningJobs_;
        if (givesOwnAnswer)
            presenter_->setCompletionsShown(true);
        // What was read, even of a transfer cut short, replaces ours; Undo brings ours back.
        if (job->kind() == SensorJob::ReadAll && result.hasDesign)
            entry_.replace(result.design, DesignSource::Sensor, sensorUrlText(connection_->url()));
        emit jobFinished(job->kind(), result);
    });
    job->start();
    return job;
}

void ConnectionController::readAll()
{
    startJob(SensorJob::ReadAll, entry_.current());
}

void ConnectionController::writeAll()
{
    // Asked only when something would be written.
    if (state_ == State::Connected && writeGuard_ && !writeGuard_())
        return;
    startJob(SensorJob::Verify, entry_.current());
}

void ConnectionController::readInformation()
{
    startJob(SensorJob::Information, Design());
}

void ConnectionController::reboot()
{
    startJob(SensorJob::Reboot, Design());
}

// ---------------------------------------------------------------------------------------------
// Live data

void ConnectionController::OpenCloseReadScanf(bool on)
{
    PAINT_OUTLINE *item = areaEditing_->optionScene()->paintOutline();
    if (on && state_ == State::Connected) {
        item->show();
        link()->OpenSendReadScanf();
    } else {
        item->hide();
        link()->CloseSendReadScanf();
    }
}

void ConnectionController::OpenCloseReadIntensity(bool on)
{
    PAINT_STRENGTH *item = areaEditing_->optionScene()->paintStrength();
    if (on && state_ == State::Connected) {
        item->show();
        link()->OpenSendReadIntensity();
    } else {
        item->hide();
        link()->CloseSendReadIntensity();
    }
}

void ConnectionController::OpenMonitoringMode()
{
    docks_->enterMonitoring();
}

void ConnectionController::IOPortDisplayer(uint Inport, uint Outport)
{
    ui->InputlcdNum->display(static_cast<int>(Inport));
    QLabel *const inputs[6] = {ui->InputPort1, ui->InputPort2, ui->InputPort3,
                               ui->InputPort4, ui->InputPort5, ui->InputPort6};
    for (int n = 1; n <= 6; ++n) {
        const bool on = Inport & (1u << (n - 1));
        inputs[n - 1]->setPixmap(QPixmap(QStringLiteral(":/images/%1%2.png").arg(on ? QLatin1String("Green") : QLatin1String("Gray")).arg(n)));
    }
    const struct {
        QLabel *label;
        const char *on;
        const char *off;
    } outputs[3] = {{ui->OutputPort1, ":/images/Yellow1.png", ":/images/Gray1.png"},
                    {ui->OutputPort2, ":/images/Orange2.png", ":/images/Gray2.png"},
                    {ui->OutputPort3, ":/images/Red3.png", ":/images/Gray3.png"}};
    for (int n = 0; n < 3; ++n)
        outputs[n].label->setPixmap(QPixmap(QLatin1String(Outport & (1u << n) ? outputs[n].on : outputs[n].off)));
}

void ConnectionController::MonitorGraphicDisplay(uint Inport, uint Outport)
{
    Q_UNUSED(Outport);
    if (!docks_->monitoring() || lastInput_ == Inport)
        return;
    lastInput_ = Inport;
    const int group = static_cast<int>(std::min<uint>(Inport, AreaModel::GroupCount - 1));
    // As a click in the area list: the tables, edit controls, handles and picture all follow, so
    // an edit cannot land in a group other than the one shown.
    ui->AreaTableWidget->selectRow(group);
    areaEditing_->areaTable()->AreaTableClickChangeSlots(group, 0);
}

void ConnectionController::OpenDispGraphSlot() { setDisplayStyle(0); }
void ConnectionController::OpenDispCloudSlot() { setDisplayStyle(1); }
void ConnectionController::OpenDispLineSlot() { setDisplayStyle(2); }

void ConnectionController::setDisplayStyle(int style)
{
    records_.scanBuffers.DisplayMode = style;
    QAction *const actions[3] = {ui->DispGraph, ui->DispCloud, ui->DispLine};
    for (int i = 0; i < 3; ++i) {
        actions[i]->setCheckable(i == style);
        if (i == style)
            actions[i]->setChecked(true);
    }
    areaEditing_->optionScene()->UpdataPaintOutline();
}

} // namespace fieldsmith
