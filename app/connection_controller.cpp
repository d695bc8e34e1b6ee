#include "connection_controller.h"

#include "ui_mainwindow.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "demo_sensor.h"
#include "dock_controller.h"
#include "ethnert_setting.h"
#include "group_history.h"
#include "link_presenter.h"
#include "option_scene.h"
#include "paint_scan.h"
#include "records.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "settings_dialog.h"
#include "transport.h"
#include "user_prompts.h"

#include <QHostAddress>
#include <QStatusBar>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace fieldsmith {

namespace {

// Long enough for a sensor on a slow network, short enough that a wrong address is told soon.
constexpr int ConnectTimeoutMs = 3000;

QStatusBar *statusBarOf(QWidget *window)
{
    return window->findChild<QStatusBar *>();
}

} // namespace

ConnectionController::ConnectionController(Ui::MainWindow *form, Records &records,
                                           AreaEditingController *areaEditing, DockController *docks,
                                           SENSOR_SETTING *sensorSetting, SettingsDialog *serialSettings,
                                           EthnertSetting *ethernetSetting, QWidget *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , records_(records)
    , areaEditing_(areaEditing)
    , docks_(docks)
    , sensorSetting_(sensorSetting)
    , serialSettings_(serialSettings)
    , ethernetSetting_(ethernetSetting)
    , window_(window)
    , serialPort_(std::make_unique<QSerialPort>())
    , tcpSocket_(std::make_unique<QTcpSocket>())
    , udpSocket_(std::make_unique<QUdpSocket>())
{
    serialTransport_ = std::make_unique<StreamTransport>(serialPort_.get());
    tcpTransport_ = std::make_unique<StreamTransport>(tcpSocket_.get());
    udpTransport_ = std::make_unique<DatagramTransport>(udpSocket_.get());
    link_ = std::make_unique<SERIAL_COMM>(serialTransport_.get(), tcpTransport_.get(), udpTransport_.get(),
                                          &records.scanBuffers, &records.areaModel, &records.sensorParameters);
    presenter_ = std::make_unique<LinkPresenter>(link_.get());

    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(ConnectTimeoutMs);
    connect(&connectTimeout_, &QTimer::timeout, this, &ConnectionController::ethernetFailed);
    for (QAbstractSocket *socket : {static_cast<QAbstractSocket *>(tcpSocket_.get()),
                                    static_cast<QAbstractSocket *>(udpSocket_.get())}) {
        connect(socket, &QAbstractSocket::connected, this, [this, socket] {
            if (socket == connectingSocket_)
                ethernetEstablished();
        });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
            if (socket == connectingSocket_)
                ethernetFailed();
        });
    }

    // A Read All ends with the parameters, or early when it is cancelled or times out.
    connect(link_.get(), &SERIAL_COMM::ReceiveParameters, this, &ConnectionController::finishRead);
    connect(link_->reports(), &LinkReports::progressClosed, this, &ConnectionController::finishRead);
}

ConnectionController::~ConnectionController()
{
    demo_.reset();
    // Devices closing on their way out must not reach a controller half gone.
    connectTimeout_.stop();
    for (QObject *device : std::initializer_list<QObject *>{serialPort_.get(), tcpSocket_.get(), udpSocket_.get(),
                                                           link_.get()})
        device->disconnect(this);
    disconnect(link_->reports(), nullptr, this, nullptr);
}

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
        serialSettings_->update();
    else if (records_.scanBuffers.LinkType == 1)
        ethernetSetting_->update();
}

void ConnectionController::CreatOpenSerialPort(QString portName)
{
    if (state_ != State::Disconnected)
        CloseSerialPort();
    ConnectChangeUSARTModeSlot();
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);

    const SerialSettings s = serialSettings_->GetSettings();
    QSerialPort &port = *serialPort_;
    port.setPortName(portName);
    // A setting the port refuses (a baud rate of 0 from an empty custom field, a parity the
    // adapter lacks) must not leave a line that only seems to work.
    const bool ok = s.baudRate > 0 && port.open(QIODevice::ReadWrite) && port.setBaudRate(s.baudRate)
        && port.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits))
        && port.setParity(static_cast<QSerialPort::Parity>(s.parity))
        && port.setStopBits(static_cast<QSerialPort::StopBits>(s.stopBits))
        && port.setFlowControl(static_cast<QSerialPort::FlowControl>(s.flowControl));
    if (!ok) {
        port.close();
        showConnectionFailed(tr("Serial Open error"), ui->SerialSetting);
        return;
    }
    enterConnected();
    // The port actually opened: the start dialog may name another one than the settings dialog.
    statusBarOf(window_)->showMessage(tr("Connected to %1 : %2, %3, %4, %5, %6")
                                          .arg(portName, s.baudRateText, s.dataBitsText, s.parityText,
                                               s.stopBitsText, s.flowControlText));
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    link_->OpenSendReadSimulation();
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
    QAbstractSocket *socket = records_.scanBuffers.EthernetMode == 0 ? static_cast<QAbstractSocket *>(tcpSocket_.get())
                                                                     : static_cast<QAbstractSocket *>(udpSocket_.get());
    connectingAddress_ = address;
    connectingSocket_ = socket;
    if (host.isNull()) {
        ethernetFailed();
        return;
    }
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    setState(State::Connecting);
    ui->Connection->setEnabled(false);
    ui->SerialConnection->setEnabled(false);
    ui->EthernetConnection->setEnabled(false);
    statusBarOf(window_)->showMessage(tr("Connecting to %1:%2").arg(address).arg(endpoints_.sensorPort));
    // Established or refused later, through the socket's signals: the window stays responsive.
    connectTimeout_.start();
    socket->connectToHost(host, endpoints_.sensorPort, QIODevice::ReadWrite);
    if (connectingSocket_ == socket && socket->state() == QAbstractSocket::ConnectedState)
        ethernetEstablished();
}

void ConnectionController::ethernetEstablished()
{
    connectTimeout_.stop();
    connectingSocket_ = nullptr;
    enterConnected();
    if (demo_)
        statusBarOf(window_)->showMessage(tr("Demo sensor, connected to %1").arg(demo_->endpoint()));
    else
        statusBarOf(window_)->showMessage(tr("Connect%1:%2").arg(connectingAddress_).arg(endpoints_.sensorPort));
    // Over Ethernet the design is read before the polling starts.
    if (readAfterConnecting())
        readAll();
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    link_->OpenSendReadSimulation();
}

void ConnectionController::ethernetFailed()
{
    connectTimeout_.stop();
    if (connectingSocket_) {
        // A refused socket stays opened as a device until closed, and the link would take it as open.
        connectingSocket_->abort();
        connectingSocket_->close();
    }
    connectingSocket_ = nullptr;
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
    statusBarOf(window_)->showMessage(tr("Open error"));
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
    if (state_ == State::Connecting) {
        connectTimeout_.stop();
        connectingSocket_->abort();
        connectingSocket_ = nullptr;
    }
    IOPortDisplayer(0, 0);
    link_->CloseSendReadScanf();
    link_->CloseSendReadIntensity();
    link_->CloseSendReadSimulation();
    // A transfer still running is given up: its progress closes and what it read stays undoable.
    link_->cancelTransfer();
    link_->ClearLinkState();
    link_->StopResponseTimer();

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

    statusBarOf(window_)->showMessage(QStringLiteral("Disconnected"));
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);

    serialPort_->close();
    // Disconnecting from the host alone would leave the device open for the link.
    tcpSocket_->close();
    // A UDP socket keeping its peer would count as open and could be taken for a working link.
    udpSocket_->abort();
    link_->CloseSerialPortSlots();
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
    if (error != QSerialPort::ResourceError || handlingLoss_ || !serialPort_->isOpen())
        return;
    // The port is closed before the box: a vanished device keeps reporting while it stays open,
    // and the box lets those reports run.
    handlingLoss_ = true;
    const QString text = serialPort_->errorString();
    CloseSerialPort();
    prompts().critical(window_, QStringLiteral("Critical Error"), text);
    handlingLoss_ = false;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the design

bool ConnectionController::readAfterConnecting()
{
    if (!records_.areaModel.modified)
        return true;
    const QStringList buttons{tr("Read the sensor's design"), tr("Connect without reading")};
    const QString text = tr("The design has changes that are not saved.\n"
                            "Reading the sensor's design replaces it; Undo brings each group back.");
    return prompts().question(window_, tr("Warning"), text, buttons) == 0;
}

void ConnectionController::readAll()
{
    if (!beforeRead_)
        beforeRead_ = records_.areaModel.groups;
    link_->ReadSensorAllDataSlots();
}

void ConnectionController::writeAll()
{
    link_->WriteSensorAllDataSlots();
}

void ConnectionController::finishRead()
{
    if (!beforeRead_)
        return;
    AreaModel &model = records_.areaModel;
    const QList<AreaGroup> before = std::move(*beforeRead_);
    beforeRead_.reset();
    // What the sensor holds is not an unsaved change of the user's.
    const bool modified = model.modified;
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        recordReplacement(model, g, before[g]);
    model.modified = modified;
    areaEditing_->showReplacedDesign();
}

// ---------------------------------------------------------------------------------------------
// Live data

void ConnectionController::OpenCloseReadScanf(bool on)
{
    PAINT_OUTLINE *item = areaEditing_->optionScene()->paintOutline();
    if (on && state_ == State::Connected) {
        item->show();
        link_->OpenSendReadScanf();
    } else {
        item->hide();
        link_->CloseSendReadScanf();
    }
}

void ConnectionController::OpenCloseReadIntensity(bool on)
{
    PAINT_STRENGTH *item = areaEditing_->optionScene()->paintStrength();
    if (on && state_ == State::Connected) {
        item->show();
        link_->OpenSendReadIntensity();
    } else {
        item->hide();
        link_->CloseSendReadIntensity();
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
    if (!docks_->monitoring() || Inport == lastInput_)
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
