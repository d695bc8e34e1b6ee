#include "sensor_session.h"

#include "scan_buffers.h"
#include "serial_comm.h"
#include "transport.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

namespace fieldsmith {

int exitCodeOf(const SessionResult &result)
{
    switch (result.outcome) {
    case SessionResult::Written:
    case SessionResult::Read:
        return 0;
    case SessionResult::Refused:
        return 1;
    case SessionResult::NotReached:
    case SessionResult::TimedOut:
        return 3;
    case SessionResult::Different:
        return 4;
    }
    return 1;
}

SensorSession::SensorSession(const SensorUrl &url, const LinkTimings &timings, QObject *parent)
    : QObject(parent)
    , url_(url)
    , timings_(timings)
    , scan_(std::make_unique<ScanBuffers>())
    , areas_(std::make_unique<AreaModel>())
{
    connectTimer_.setSingleShot(true);
    // Connecting gets as long as four silent requests would.
    connectTimer_.setInterval(4 * timings_.responseTimeoutMs);
    connect(&connectTimer_, &QTimer::timeout, this,
            [this] { finish(SessionResult::NotReached, QStringLiteral("no connection within %1 ms").arg(connectTimer_.interval())); });
}

// The link goes first: it must not see its devices vanish under it.
SensorSession::~SensorSession()
{
    link_.reset();
    delete transport_;
    delete device_;
    delete udp_;
}

void SensorSession::setDesign(const QList<AreaGroup> &groups, const SensorParameters &parameters)
{
    design_ = groups;
    designParameters_ = parameters;
}

void SensorSession::start(Job job)
{
    job_ = job;
    clock_.start();
    switch (url_.kind) {
    case SensorUrl::Tcp: {
        auto *socket = new QTcpSocket;
        device_ = socket;
        transport_ = new StreamTransport(socket);
        scan_->LinkType = 1;
        scan_->EthernetMode = 0;
        connect(socket, &QTcpSocket::connected, this, &SensorSession::deviceReady);
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
            if (!link_)
                finish(SessionResult::NotReached, socket->errorString());
        });
        connectTimer_.start();
        socket->connectToHost(url_.host, url_.port);
        break;
    }
    case SensorUrl::Udp: {
        udp_ = new QUdpSocket;
        transport_ = new DatagramTransport(udp_);
        scan_->LinkType = 1;
        scan_->EthernetMode = 1;
        connect(udp_, &QUdpSocket::connected, this, &SensorSession::deviceReady);
        connect(udp_, &QAbstractSocket::errorOccurred, this, [this] {
            if (!link_)
                finish(SessionResult::NotReached, udp_->errorString());
        });
        connectTimer_.start();
        udp_->connectToHost(url_.host, url_.port);
        break;
    }
    case SensorUrl::Serial: {
        auto *port = new QSerialPort;
        device_ = port;
        transport_ = new StreamTransport(port);
        scan_->LinkType = 0;
        port->setPortName(url_.path);
        if (!port->open(QIODevice::ReadWrite) || !port->setBaudRate(url_.baud)) {
            const QString why = port->errorString();
            QTimer::singleShot(0, this, [this, why] { finish(SessionResult::NotReached, why); });
            return;
        }
        QTimer::singleShot(0, this, &SensorSession::deviceReady);
        break;
    }
    }
}

void SensorSession::deviceReady()
{
    if (done_ || link_)
        return;
    connectTimer_.stop();
    Transport *serial = url_.kind == SensorUrl::Serial ? transport_ : nullptr;
    Transport *tcp = url_.kind == SensorUrl::Tcp ? transport_ : nullptr;
    Transport *udp = url_.kind == SensorUrl::Udp ? transport_ : nullptr;
    link_ = std::make_unique<SERIAL_COMM>(serial, tcp, udp, scan_.get(), areas_.get(), &parameters_, timings_);
    // Queued: a message arrives from inside a reply handler, and the link finishes its bookkeeping
    // (request flags) only after the message went out.
    connect(link_->reports(), &LinkReports::message, this, &SensorSession::onMessage, Qt::QueuedConnection);
    connect(link_->reports(), &LinkReports::progressChanged, this, &SensorSession::progress);
    if (job_ == ReadAll) {
        startRead();
        return;
    }
    areas_->groups = design_;
    while (areas_->groups.size() < AreaModel::GroupCount)
        areas_->groups.append(AreaGroup());
    parameters_ = designParameters_;
    link_->WriteSensorAllDataSlots();
}

void SensorSession::startRead()
{
    reading_ = true;
    for (AreaGroup &group : areas_->groups)
        group = AreaGroup();
    parameters_ = SensorParameters();
    link_->ReadSensorAllDataSlots();
}

void SensorSession::onMessage(const LinkMessage &message)
{
    if (done_)
        return;
    switch (message.id) {
    case LinkMessage::ConnectTimeout:
        finish(SessionResult::TimedOut, QStringLiteral("the sensor stopped answering"));
        return;
    case LinkMessage::DesignRefused:
        finish(SessionResult::Refused, linkMessageText(message));
        return;
    case LinkMessage::ParametersSettingError:
    case LinkMessage::FlashWriteError:
    case LinkMessage::AreaWriteUnknownStatus:
    case LinkMessage::CaseWriteUnknownStatus:
        if (refusal_.isEmpty())
            refusal_ = linkMessageText(message);
        break;
    case LinkMessage::ParametersReadOk:
        if (reading_) {
            result_.groups = areas_->groups;
            result_.parameters = parameters_;
            if (job_ == ReadAll) {
                finish(SessionResult::Read);
            } else {
                result_.differences = compareDesigns(design_, designParameters_, result_.groups, result_.parameters);
                finish(result_.differences.isEmpty() ? SessionResult::Written : SessionResult::Different);
            }
            return;
        }
        break;
    default:
        break;
    }
    // A write-all is over when nothing of it is left to send; a refusal anywhere fails it.
    if (!reading_ && job_ != ReadAll && !link_->transferRunning()) {
        if (!refusal_.isEmpty())
            finish(SessionResult::Refused, refusal_);
        else if (job_ == WriteAndVerify)
            startRead();
        else
            finish(SessionResult::Written);
    }
}

void SensorSession::finish(SessionResult::Outcome outcome, const QString &message)
{
    if (done_)
        return;
    done_ = true;
    connectTimer_.stop();
    if (link_) {
        link_->ClearLinkState();
        link_->StopResponseTimer();
    }
    result_.outcome = outcome;
    result_.message = message;
    result_.elapsedMs = clock_.elapsed();
    if (device_)
        device_->close();
    if (udp_)
        udp_->close();
    emit finished();
}

} // namespace fieldsmith
