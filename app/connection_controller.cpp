#include "connection_controller.h"

#include "ui_mainwindow.h"

#include "area_editing_controller.h"
#include "demo_sensor.h"
#include "design_entry.h"
#include "dock_controller.h"
#include "ethnert_setting.h"
#include "link_presenter.h"
#include "option_scene.h"
#include "paint_scan.h"
#include "records.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "settings_dialog.h"
#include "status_text.h"
#include "user_prompts.h"
#include "window_dialogs.h"

#include <QEvent>
#include <QHostAddress>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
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
    connect(connection_.get(), &SensorConnection::linkStateChanged, this, &ConnectionController::linkStateArrived);

    // A permanent field of its own: the connection texts of the message field never hide it.
    linkLabel_ = new QLabel(window);
    linkLabel_->setObjectName(QStringLiteral("LinkStateLabel"));
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->statusBar()->addPermanentWidget(linkLabel_);
    linkLabel_->installEventFilter(this);

    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (!reopen_)
            return;
        automaticAttempt_ = true;
        reopen_();
    });
    applyLinkState();
    showLinkState();
}

ConnectionController::~ConnectionController()
{
    reconnectTimer_.stop();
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
void ConnectionController::setLinkTimings(const LinkTimings &timings) { connection_->link()->setTimings(timings); }

ConnectionController::State ConnectionController::state() const
{
    switch (connection_->state()) {
    case SensorConnection::State::Open:
        return State::Connected;
    case SensorConnection::State::Opening:
        return State::Connecting;
    case SensorConnection::State::Closed:
        break;
    }
    return State::Disconnected;
}

bool ConnectionController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == linkLabel_ && event->type() == QEvent::LanguageChange)
        showLinkState();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The link state

void ConnectionController::linkStateArrived(const LinkState &state)
{
    const State now = this->state();
    const bool stateMoved = now != shownState_;
    shownState_ = now;
    if (now == State::Disconnected && deferredMode_ >= 0) {
        records_.scanBuffers.EthernetMode = deferredMode_;
        deferredMode_ = -1;
    }
    if (state.isLive()) {
        backoffMs_ = 0;
        reconnectTimer_.stop();
        lostReason_.clear();
    } else if (state.health == LinkHealth::Lost || state.health == LinkHealth::NotAnswering) {
        lostReason_ = state.reason;
    }
    applyLinkState();
    showLinkState();
    if (state.health == LinkHealth::NotAnswering)
        planReconnect();
    if (stateMoved)
        emit stateChanged();
    emit linkStateChanged(state);
}

void ConnectionController::applyLinkState()
{
    const LinkState &s = connection_->linkState();
    const bool open = s.isOpen();
    const bool connecting = s.health == LinkHealth::Connecting;
    const bool idle = !open && !connecting;
    const int kind = records_.scanBuffers.LinkType;
    ui->Connection->setEnabled(idle);
    ui->SerialConnection->setEnabled(idle);
    ui->EthernetConnection->setEnabled(idle);
    ui->SerialSetting->setEnabled(idle && kind == 0);
    ui->EthnernetSetting->setEnabled(idle && kind == 1);
    // From a lost link, Disconnect clears the faded picture of the sensor it left.
    ui->DisConnection->setEnabled(open || s.health == LinkHealth::Lost);
    for (QAction *a : {ui->ReadAllSetting, ui->SoftReboot, ui->SensorInformation, ui->IOSimulation})
        a->setEnabled(open);
    // A write goes only to a sensor heard within the last second.
    ui->WriteAllSetting->setEnabled(s.isLive());
    ui->Reconnect->setEnabled(bool(reopen_) && !connecting && !s.isLive());
}

void ConnectionController::showLinkState()
{
    LinkState state = connection_->linkState();
    // Between the attempts of an automatic reconnect the link is still the one that was lost.
    if (reconnectTimer_.isActive() && !state.isOpen() && !lostReason_.isEmpty()) {
        state.health = LinkHealth::Lost;
        state.reason = lostReason_;
    }
    QString text = linkStateText(state);
    if (reconnectTimer_.isActive())
        text = tr("%1; reconnecting in %2 s").arg(text).arg((reconnectTimer_.interval() + 999) / 1000);
    linkLabel_->setText(text);
}

void ConnectionController::setAutoReconnect(bool on)
{
    autoReconnect_ = on;
    ui->AutoReconnect->setChecked(on);
    if (!on) {
        reconnectTimer_.stop();
        backoffMs_ = 0;
    } else {
        const LinkHealth health = connection_->linkState().health;
        if (health == LinkHealth::Lost || health == LinkHealth::NotAnswering)
            planReconnect();
    }
    applyLinkState();
    showLinkState();
}

void ConnectionController::setReconnectBackoff(int firstMs, int maxMs)
{
    firstBackoffMs_ = firstMs;
    maxBackoffMs_ = maxMs;
}

void ConnectionController::planReconnect()
{
    if (!autoReconnect_ || !reopen_ || reconnectTimer_.isActive())
        return;
    backoffMs_ = backoffMs_ == 0 ? firstBackoffMs_ : std::min(2 * backoffMs_, maxBackoffMs_);
    reconnectTimer_.start(backoffMs_);
    showLinkState();
}

void ConnectionController::reconnect()
{
    if (!reopen_)
        return;
    reconnectTimer_.stop();
    automaticAttempt_ = false;
    reopen_();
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
    if (state() != State::Disconnected)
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
    if (state() != State::Disconnected)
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
    if (state() != State::Disconnected)
        closeConnection();
    ConnectChangeUSARTModeSlot();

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
    reopen_ = [this, portName] { CreatOpenSerialPort(portName); };
    connection_->open(url, line);
}

void ConnectionController::opened()
{
    automaticAttempt_ = false;
    if (connection_->url().kind == SensorUrl::Serial)
        serialEstablished();
    else
        ethernetEstablished();
}

void ConnectionController::openFailed()
{
    if (automaticAttempt_) {
        // The sensor is not back yet: try again later, without a box at every attempt.
        automaticAttempt_ = false;
        stopDemo();
        applyLinkState();
        statusTextOf(window_)->showMessage([] { return tr("Open error"); });
        planReconnect();
        return;
    }
    if (connection_->url().kind == SensorUrl::Serial)
        showConnectionFailed(tr("Serial Open error"), ui->SerialSetting);
    else
        ethernetFailed();
}

void ConnectionController::serialEstablished()
{
    statusTextOf(window_)->showMessage(serialStatus_);
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    link()->OpenSendReadSimulation();
    if (readAfterConnecting())
        readAll();
}

void ConnectionController::CreatEthernetPort(QString address)
{
    if (state() != State::Disconnected)
        closeConnection();
    ConnectChangeEthernetModeSlot();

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
    if (!demo_) {
        const int mode = records_.scanBuffers.EthernetMode;
        const quint16 port = endpoints_.sensorPort;
        reopen_ = [this, address, mode, port] {
            // The same sensor, the same way, whatever a search reported meanwhile.
            if (state() != State::Disconnected)
                closeConnection();
            records_.scanBuffers.EthernetMode = mode;
            endpoints_.sensorPort = port;
            CreatEthernetPort(address);
        };
    } else {
        reopen_ = nullptr;
    }
    statusTextOf(window_)->showMessage(
        [address, port = endpoints_.sensorPort] { return tr("Connecting to %1:%2").arg(address).arg(port); });
    // Established or refused later, through the connection's signals: the window stays responsive.
    connection_->open(url);
}

void ConnectionController::setSensorPort(int port)
{
    if (port < 1 || port > 65535)
        return;
    endpoints_.sensorPort = static_cast<quint16>(port);
}

void ConnectionController::ethernetEstablished()
{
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
    applyLinkState();
    showConnectionFailed(tr("Ethernet Open error"), ui->EthnernetSetting);
}

void ConnectionController::showConnectionFailed(const QString &text, QAction *settingAction)
{
    prompts().critical(window_, tr("Error"), text);
    statusTextOf(window_)->showMessage([] { return tr("Open error"); });
    settingAction->setEnabled(true);
}

void ConnectionController::CloseSerialPort()
{
    // The user's Disconnect: no automatic reconnect after it.
    reconnectTimer_.stop();
    backoffMs_ = 0;
    lostReason_.clear();
    closeConnection();
}

void ConnectionController::closeConnection()
{
    // The polling stops and a transfer still running is given up: its progress closes and what it
    // read stays undoable. The device closes with it.
    const LinkHealth before = connection_->linkState().health;
    connection_->close();
    // Closed already (a lost or failed link): what follows the state hears it once more all the same.
    if (before == LinkHealth::Closed)
        emit linkStateChanged(connection_->linkState());

    // The simulation ends as when its dock is closed, so the next connection does not send the
    // simulated inputs, outputs or fault again while no dock shows them.
    ui->IOSimulation->setChecked(false);
    docks_->showIOSimulationDock(false);
    OPTION_SCENE *scene = areaEditing_->optionScene();
    scene->paintOutline()->hide();
    scene->paintStrength()->hide();

    statusTextOf(window_)->showMessage(QStringLiteral("Disconnected"));
    stopDemo();
    applyLinkState();
    showLinkState();
}

void ConnectionController::startDemo(int deviceType)
{
    if (state() != State::Disconnected)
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

void ConnectionController::deviceLost(const QString &reason)
{
    if (handlingLoss_)
        return;
    handlingLoss_ = true;
    // The connection is closed already. What it showed stays, faded (the link state says "lost"),
    // until the user disconnects or the sensor is back; the simulation ends as on a disconnect.
    ui->IOSimulation->setChecked(false);
    docks_->showIOSimulationDock(false);
    const SensorUrl url = connection_->url();
    // Which connection went, and why: the bare reason ("Input/output error") names neither.
    const QString where = url.kind == SensorUrl::Serial
        ? tr("the serial port %1").arg(url.path)
        : tr("the sensor at %1:%2 (%3)")
              .arg(url.host)
              .arg(url.port)
              .arg(url.kind == SensorUrl::Tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"));
    const QString text = tr("The connection to %1 was lost: %2").arg(where, reason);
    statusTextOf(window_)->showMessage([text] { return text; });
    if (autoReconnect_ && reopen_)
        planReconnect();
    else
        prompts().critical(window_, QStringLiteral("Critical Error"), text);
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
    if (state() != State::Connected)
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
    // Only to a sensor heard just now; asked only when something would be written.
    if (!connection_->linkState().isLive())
        return;
    if (writeGuard_ && !writeGuard_())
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
    if (on && state() == State::Connected) {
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
    if (on && state() == State::Connected) {
        item->show();
        link()->OpenSendReadIntensity();
    } else {
        item->hide();
        link()->CloseSendReadIntensity();
    }
}

} // namespace fieldsmith
