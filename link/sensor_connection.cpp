#include "sensor_connection.h"

#include "link_reports.h"
#include "scan_buffers.h"
#include "serial_comm.h"
#include "transport.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

namespace fieldsmith {

namespace {
// Long enough for a sensor on a slow network, short enough that a wrong address is told soon.
constexpr int ConnectTimeoutMs = 3000;
} // namespace

SensorConnection::SensorConnection(ScanBuffers &scan, AreaModel &areas, SensorParameters &parameters,
                                   const LinkTimings &timings, QObject *parent)
    : QObject(parent)
    , scan_(scan)
    , areas_(areas)
    , parameters_(parameters)
    , serialPort_(std::make_unique<QSerialPort>())
    , tcpSocket_(std::make_unique<QTcpSocket>())
    , udpSocket_(std::make_unique<QUdpSocket>())
{
    serialTransport_ = std::make_unique<StreamTransport>(serialPort_.get());
    tcpTransport_ = std::make_unique<StreamTransport>(tcpSocket_.get());
    udpTransport_ = std::make_unique<DatagramTransport>(udpSocket_.get());
    link_ = std::make_unique<SERIAL_COMM>(serialTransport_.get(), tcpTransport_.get(), udpTransport_.get(), &scan,
                                          &areas, &parameters, timings);

    qRegisterMetaType<LinkState>();
    silenceTimer_.setInterval(LinkState::SilenceMs / 4);
    connect(&silenceTimer_, &QTimer::timeout, this, &SensorConnection::checkSilence);
    // Queued, as every listener of the link's reports: the give-up is taken after its pass.
    connect(link_->reports(), &LinkReports::message, this, [this](const LinkMessage &message) {
        if (message.id == LinkMessage::ConnectTimeout)
            linkGaveUp();
    }, Qt::QueuedConnection);

    connectTimer_.setSingleShot(true);
    connectTimer_.setInterval(ConnectTimeoutMs);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        if (connecting_)
            socketFailed(connecting_, tr("no answer within %1 ms").arg(connectTimer_.interval()));
    });
    for (QAbstractSocket *socket : {static_cast<QAbstractSocket *>(tcpSocket_.get()),
                                    static_cast<QAbstractSocket *>(udpSocket_.get())}) {
        connect(socket, &QAbstractSocket::connected, this, [this, socket] {
            if (socket == connecting_)
                socketEstablished(socket);
        });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
            if (socket == connecting_)
                socketFailed(socket, socket->errorString());
        });
    }
    // A sensor that closes its end is gone at once: waiting for the response time-outs would only
    // report it later, and as silence.
    connect(tcpSocket_.get(), &QAbstractSocket::disconnected, this, [this] {
        if (closing_ || losing_ || state() != State::Open || url_.kind != SensorUrl::Tcp)
            return;
        losing_ = true;
        lostReason_ = tr("closed by the sensor");
        close();
        emit lost(lostReason_);
        losing_ = false;
    });
    connect(serialPort_.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A vanished device keeps reporting while it stays open: close it once and say so once.
        if (error != QSerialPort::ResourceError || losing_ || state() != State::Open || url_.kind != SensorUrl::Serial)
            return;
        losing_ = true;
        lostReason_ = serialPort_->errorString();
        close();
        emit lost(lostReason_);
        losing_ = false;
    });
}

SensorConnection::~SensorConnection()
{
    connectTimer_.stop();
    // Devices closing on their way out must not reach a connection half gone.
    for (QObject *device : std::initializer_list<QObject *>{serialPort_.get(), tcpSocket_.get(), udpSocket_.get()})
        device->disconnect(this);
    link_.reset();
}

SensorConnection::State SensorConnection::state() const
{
    if (linkState_.health == LinkHealth::Connecting)
        return State::Opening;
    return linkState_.isOpen() ? State::Open : State::Closed;
}

void SensorConnection::setLinkState(const LinkState &state)
{
    if (state == linkState_)
        return;
    const State before = this->state();
    linkState_ = state;
    if (linkState_.isOpen())
        silenceTimer_.start();
    else
        silenceTimer_.stop();
    if (this->state() != before)
        emit stateChanged(this->state());
    emit linkStateChanged(linkState_);
}

void SensorConnection::setHealth(LinkHealth health, const QString &reason)
{
    LinkState state;
    state.health = health;
    state.reason = reason;
    if (health == LinkHealth::Live)
        link_->restartSilence();  // a new connection has its second before it counts as silent
    setLinkState(state);
}

void SensorConnection::checkSilence()
{
    if (!linkState_.isOpen())
        return;
    if (linkState_.health == LinkHealth::NotAnswering) {
        // The link stopped asking; only an answer heard since then brings it back.
        if (link_->repliesTaken() == repliesAtGiveUp_)
            return;
        repliesAtGiveUp_ = -1;
    }
    LinkState state;
    const qint64 silent = link_->silentMs();
    if (silent > LinkState::SilenceMs) {
        state.health = LinkHealth::NoData;
        state.silentMs = silent;
    } else {
        state.health = LinkHealth::Live;
    }
    setLinkState(state);
}

void SensorConnection::linkGaveUp()
{
    if (!linkState_.isOpen())
        return;
    repliesAtGiveUp_ = link_->repliesTaken();
    setHealth(LinkHealth::NotAnswering, tr("the sensor did not answer (time-out)"));
}

void SensorConnection::open(const SensorUrl &url, const SerialLine &line)
{
    if (state() != State::Closed)
        close();
    url_ = url;
    line_ = line;
    if (url.kind == SensorUrl::Serial) {
        scan_.LinkType = 0;
        QSerialPort &port = *serialPort_;
        port.setPortName(url.path);
        // A setting the port refuses (a baud rate of 0, a parity the adapter lacks) must not leave
        // a line that only seems to work.
        const bool ok = url.baud > 0 && port.open(QIODevice::ReadWrite) && port.setBaudRate(url.baud)
            && port.setDataBits(line.dataBits) && port.setParity(line.parity) && port.setStopBits(line.stopBits)
            && port.setFlowControl(line.flowControl);
        if (!ok) {
            const QString reason = url.baud > 0 ? port.errorString() : tr("no baud rate");
            port.close();
            fail(reason);
            return;
        }
        setHealth(LinkHealth::Live);
        emit opened();
        return;
    }

    scan_.LinkType = 1;
    scan_.EthernetMode = url.kind == SensorUrl::Udp ? 1 : 0;
    QAbstractSocket *socket = url.kind == SensorUrl::Udp ? static_cast<QAbstractSocket *>(udpSocket_.get())
                                                         : static_cast<QAbstractSocket *>(tcpSocket_.get());
    if (url.host.isEmpty()) {
        fail(tr("no address"));
        return;
    }
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    connecting_ = socket;
    setHealth(LinkHealth::Connecting);
    // Established or refused later, through the socket's signals: nothing waits on the network.
    connectTimer_.start();
    const QHostAddress address(url.host);
    if (address.isNull())
        socket->connectToHost(url.host, url.port, QIODevice::ReadWrite);
    else
        socket->connectToHost(address, url.port, QIODevice::ReadWrite);
    if (connecting_ == socket && socket->state() == QAbstractSocket::ConnectedState)
        socketEstablished(socket);
}

void SensorConnection::socketEstablished(QAbstractSocket *socket)
{
    Q_UNUSED(socket);
    connectTimer_.stop();
    connecting_ = nullptr;
    setHealth(LinkHealth::Live);
    emit opened();
}

void SensorConnection::socketFailed(QAbstractSocket *socket, const QString &reason)
{
    connectTimer_.stop();
    connecting_ = nullptr;
    // A refused socket stays opened as a device until closed, and the link would take it as open.
    socket->abort();
    socket->close();
    fail(reason);
}

void SensorConnection::fail(const QString &reason)
{
    setHealth(LinkHealth::Closed);
    emit failed(reason);
}

void SensorConnection::close()
{
    closing_ = true;
    connectTimer_.stop();
    if (connecting_) {
        connecting_->abort();
        connecting_ = nullptr;
    }
    link_->CloseSendReadScanf();
    link_->CloseSendReadIntensity();
    link_->CloseSendReadSimulation();
    // A transfer still running is given up: its progress closes.
    link_->cancelTransfer();
    link_->ClearLinkState();
    link_->StopResponseTimer();
    serialPort_->close();
    // Disconnecting from the host alone would leave the device open for the link.
    tcpSocket_->close();
    // A UDP socket keeping its peer would count as open and could be taken for a working link.
    udpSocket_->abort();
    // A lost sensor's last scan stays, to be shown as what it was; a close by the user clears it.
    if (losing_)
        link_->dropReceivedBytes();
    else
        link_->CloseSerialPortSlots();
    closing_ = false;
    repliesAtGiveUp_ = -1;
    // Lost, not closed, when the sensor ended it: nothing should take it for the user's close.
    if (losing_)
        setHealth(LinkHealth::Lost, lostReason_);
    else
        setHealth(LinkHealth::Closed);
}

} // namespace fieldsmith
