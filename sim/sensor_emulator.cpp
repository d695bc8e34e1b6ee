/*
 * Runs the emulated sensor on its sockets and an optional pseudo-terminal. Bytes from TCP, UDP and
 * the serial line go to receive with their peer, whose reader yields whole requests; SensorCore
 * answers them, and reply applies the configured faults before the peer queues the bytes for its
 * own timer to send. RAuto only sets the peer's streaming flag, and one shared timer then serves
 * the streaming peers with cloud packets. start must succeed before core() is used, and sending
 * relies on a running Qt event loop.
 */
#include "sensor_emulator.h"

#include "pseudo_terminal.h"
#include "recording_file.h"

#include <QFileInfo>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace fieldsmith::sim {

namespace {
// Noise put before replies: starts of tags included, so a reader that matches on a part of a tag
// or resynchronises badly is caught.
const QByteArray kGarbage = QByteArray::fromHex("00ff55aa") + "RAreWSim" + QByteArray::fromHex("7e");
constexpr qint64 kStreamBacklogLimit = 1 << 20;
constexpr int kUdpPeerLimit = 64;

// Owns its socket: reparenting ties the socket's life to the peer. The low-delay option and the
// flush after each write push every piece out at once, so that chunks are less likely to be merged
// on the way.
class TcpPeer final : public EmulatorPeer {
public:
    TcpPeer(QTcpSocket *socket, QObject *parent) : EmulatorPeer(parent), socket_(socket)
    {
        socket_->setParent(this);
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    qint64 backlog() const override { return socket_->bytesToWrite(); }
    QTcpSocket *socket() const { return socket_; }

protected:
    void transmit(const QByteArray &bytes) override
    {
        // Queued pieces can fall due between the disconnect and the peer's deletion; they are
        // dropped here.
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return;
        socket_->write(bytes);
        socket_->flush();
    }

private:
    QTcpSocket *socket_;
};

// Borrows the emulator's one UDP socket and remembers where to send. Each queued piece becomes a
// datagram of its own, so a chunked reply arrives as several.
class UdpPeer final : public EmulatorPeer {
public:
    UdpPeer(QUdpSocket *socket, const QHostAddress &address, uint16_t port, QObject *parent)
        : EmulatorPeer(parent), socket_(socket), address_(address), port_(port)
    {
    }

protected:
    void transmit(const QByteArray &bytes) override { socket_->writeDatagram(bytes, address_, port_); }

private:
    QUdpSocket *socket_;
    QHostAddress address_;
    uint16_t port_;
};

class SerialPeer final : public EmulatorPeer {
public:
    SerialPeer(PseudoTerminal *pty, QObject *parent) : EmulatorPeer(parent), pty_(pty) {}

protected:
    void transmit(const QByteArray &bytes) override { pty_->write(bytes); }

private:
    PseudoTerminal *pty_;
};

// Whole milliseconds until `due` (nanoseconds on `clock`), rounded up: a delayed reply never
// leaves before its time, however the two clocks' milliseconds fall.
int msUntil(const QElapsedTimer &clock, qint64 due)
{
    const qint64 left = due - clock.nsecsElapsed();
    return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

QString hostText(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QStringLiteral("[%1]").arg(address.toString())
               : address.toString();
}
} // namespace

EmulatorPeer::EmulatorPeer(QObject *parent) : QObject(parent)
{
    pumpTimer_.setSingleShot(true);
    connect(&pumpTimer_, &QTimer::timeout, this, &EmulatorPeer::pump);
    clock_.start();
}

// All pieces of one call share a due time, and pump spaces them over separate timer events. A
// chunk size of 0 or less sends the bytes whole; 25 bytes in chunks of 10 become 10, 10 and 5.
void EmulatorPeer::send(const QByteArray &bytes, int chunkBytes, int delayMs)
{
    const qint64 due = clock_.nsecsElapsed() + qint64(delayMs) * 1000000;
    if (chunkBytes <= 0) {
        queue_.append({due, bytes});
    } else {
        for (int at = 0; at < bytes.size(); at += chunkBytes)
            queue_.append({due, bytes.mid(at, chunkBytes)});
    }
    // A running timer already waits for the head of the queue. New pieces join at the end, so a
    // short delay never overtakes an earlier, longer one.
    if (!pumpTimer_.isActive())
        pumpTimer_.start(msUntil(clock_, queue_.first().due));
}

void EmulatorPeer::pump()
{
    if (queue_.isEmpty())
        return;
    // The timer may fire slightly before the due time on clock_, so the head is checked again and
    // the rest waited out.
    if (queue_.first().due > clock_.nsecsElapsed()) {
        pumpTimer_.start(msUntil(clock_, queue_.first().due));
        return;
    }
    transmit(queue_.takeFirst().bytes);
    // Even a wait of 0 ms returns to the event loop first; a loop here would hand over all due
    // pieces in one go.
    if (!queue_.isEmpty())
        pumpTimer_.start(msUntil(clock_, queue_.first().due));
}

SensorEmulator::SensorEmulator(const EmulatorOptions &options, QObject *parent)
    : QObject(parent), options_(options)
{
    started_.start();
    faultsSince_.start();
    clock_ = [this] { return started_.elapsed() / 1000.0; };
    connect(&streamTimer_, &QTimer::timeout, this, &SensorEmulator::streamTick);
    streamTimer_.setTimerType(Qt::PreciseTimer);
    // At 15 revolutions a second this is 1000 / 90 = 11 ms; the floor of 1 keeps high rates from
    // giving an interval of 0.
    streamTimer_.setInterval(qMax(1, 1000 / (options_.streamHz * SensorCore::CloudPacketsPerRevolution)));
    streamClock_.start();
}

SensorEmulator::~SensorEmulator() = default;

bool SensorEmulator::start(QString *error)
{
    // Without an explicit model the recording's header decides it. This has to come first, because
    // the factory state and the core are both built from the model.
    if (!options_.replayFile.isEmpty() && !options_.modelGiven) {
        RecordingFile recording;
        if (!recording.open(options_.replayFile, error))
            return false;
        options_.model = recording.header().deviceType;
    }
    SensorState state = SensorState::factoryDefault(options_.model);
    if (!options_.stateFile.isEmpty() && QFileInfo::exists(options_.stateFile)) {
        if (!state.load(options_.stateFile, error))
            return false;
    }
    if (options_.etherMode >= 0)
        state.parameters[16] = static_cast<uint16_t>(options_.etherMode);
    // The core exists before the sockets open, since the handlers connected below use it directly.
    core_ = std::make_unique<SensorCore>(std::move(state), options_.model);
    core_->setWriteStatus(options_.faults.writeStatus);
    if (!options_.replayFile.isEmpty() && !core_->replay(options_.replayFile, error))
        return false;

    const auto failed = [&](const QString &what, const QString &why) {
        *error = QStringLiteral("cannot open %1 on %2: %3").arg(what, hostText(options_.bind), why);
        return false;
    };
    tcpServer_ = new QTcpServer(this);
    if (!tcpServer_->listen(options_.bind, options_.tcpPort))
        return failed(QStringLiteral("TCP port %1").arg(options_.tcpPort), tcpServer_->errorString());
    connect(tcpServer_, &QTcpServer::newConnection, this, &SensorEmulator::acceptTcp);

    udpSocket_ = new QUdpSocket(this);
    if (!udpSocket_->bind(options_.bind, options_.udpPort))
        return failed(QStringLiteral("UDP port %1").arg(options_.udpPort), udpSocket_->errorString());
    connect(udpSocket_, &QUdpSocket::readyRead, this, &SensorEmulator::readUdp);

    discoverySocket_ = new QUdpSocket(this);
    if (!discoverySocket_->bind(options_.bind, options_.discoveryPort, QUdpSocket::ShareAddress))
        return failed(QStringLiteral("discovery port %1").arg(options_.discoveryPort),
                      discoverySocket_->errorString());
    connect(discoverySocket_, &QUdpSocket::readyRead, this, &SensorEmulator::readDiscovery);

    if (options_.serial) {
        pty_ = new PseudoTerminal(this);
        if (!pty_->open(error))
            return false;
        serialPeer_ = new SerialPeer(pty_, this);
        connect(pty_, &PseudoTerminal::received, this,
                [this](const QByteArray &bytes) { receive(serialPeer_, bytes); });
    }
    return true;
}

QStringList SensorEmulator::endpointLines() const
{
    const QString host = hostText(options_.bind);
    QStringList lines;
    lines << QStringLiteral("tcp %1:%2").arg(host).arg(tcpPort())
          << QStringLiteral("udp %1:%2").arg(host).arg(udpPort())
          << QStringLiteral("discovery %1:%2").arg(host).arg(discoveryPort());
    if (pty_)
        lines << QStringLiteral("serial %1").arg(pty_->slavePath());
    return lines;
}

// These report the port actually bound, so a configured port of 0 shows the one the system chose;
// before start they give 0.
uint16_t SensorEmulator::tcpPort() const { return tcpServer_ ? tcpServer_->serverPort() : 0; }
uint16_t SensorEmulator::udpPort() const { return udpSocket_ ? udpSocket_->localPort() : 0; }
uint16_t SensorEmulator::discoveryPort() const { return discoverySocket_ ? discoverySocket_->localPort() : 0; }
QString SensorEmulator::serialPath() const { return pty_ ? pty_->slavePath() : QString(); }

// Restarts the time silentAfterMs is measured from but not repliesSent_, so dropEvery and
// corruptEvery keep counting across the change. Before start there is no core, and start passes on
// the write status itself.
void SensorEmulator::setFaults(const FaultOptions &faults)
{
    options_.faults = faults;
    faultsSince_.restart();
    if (core_)
        core_->setWriteStatus(faults.writeStatus);
}

bool SensorEmulator::saveState(QString *error) const
{
    if (options_.stateFile.isEmpty() || !core_)
        return true;
    return core_->state().save(options_.stateFile, error);
}

void SensorEmulator::acceptTcp()
{
    while (QTcpSocket *socket = tcpServer_->nextPendingConnection()) {
        auto *peer = new TcpPeer(socket, this);
        tcpPeers_.append(peer);
        connect(socket, &QTcpSocket::readyRead, peer, [this, peer, socket] { receive(peer, socket->readAll()); });
        // The socket emitting this signal is a child of the peer, so the peer must not be deleted
        // inside the handler. It leaves the list first so that updateStreamTimer no longer counts
        // it.
        connect(socket, &QTcpSocket::disconnected, peer, [this, peer] {
            tcpPeers_.removeAll(peer);
            peer->deleteLater();
            updateStreamTimer();
        });
    }
}

void SensorEmulator::readUdp()
{
    while (udpSocket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udpSocket_->receiveDatagram();
        if (!datagram.isValid())
            continue;
        // UDP has no connections, so address and port together identify a sender, and a reader for
        // each keeps their partial requests apart.
        const QString key = QStringLiteral("%1|%2").arg(datagram.senderAddress().toString()).arg(datagram.senderPort());
        EmulatorPeer *peer = udpPeers_.value(key);
        if (!peer) {
            // At the limit all senders are forgotten at once, with their partial requests, queued
            // replies and streaming flags; one that sends again starts afresh.
            if (udpPeers_.size() >= kUdpPeerLimit) {
                qDeleteAll(udpPeers_);
                udpPeers_.clear();
            }
            peer = new UdpPeer(udpSocket_, datagram.senderAddress(), static_cast<uint16_t>(datagram.senderPort()), this);
            udpPeers_.insert(key, peer);
        }
        receive(peer, datagram.data());
    }
}

void SensorEmulator::readDiscovery()
{
    while (discoverySocket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = discoverySocket_->receiveDatagram();
        if (!datagram.isValid())
            continue;
        // Only the value 1 announces UDP and its port; other values announce TCP. These answers
        // bypass reply, so the faults and the reply counter do not touch them.
        const int mode = core_->state().parameters[16] == 1 ? 1 : 0;
        const auto answer = discoveryReply(datagram.data(), mode, mode == 1 ? udpPort() : tcpPort());
        if (answer)
            discoverySocket_->writeDatagram(*answer, datagram.senderAddress(), static_cast<uint16_t>(datagram.senderPort()));
    }
}

void SensorEmulator::receive(EmulatorPeer *peer, const QByteArray &bytes)
{
    peer->reader.append(bytes);
    while (auto request = peer->reader.next()) {
        const Command command = request->command;
        if (command == Command::RAuto) {
            // A start repeated while streaming keeps the packet position, so the revolution under
            // way is not broken off.
            const bool start = request->frame.at(5) == char(1);
            if (start && !peer->streaming)
                peer->nextPacket = 0;
            peer->streaming = start;
            updateStreamTimer();
        } else if (auto answer = core_->answer(*request, now())) {
            const bool hasCrc = command != Command::RScan && command != Command::RStre;
            reply(peer, *answer, hasCrc);
            if (command == Command::RBoot) {
                // A restarting sensor stops streaming until it is asked again.
                for (EmulatorPeer *p : peers())
                    p->streaming = false;
                updateStreamTimer();
            }
        }
        emit requestHandled(QByteArray(requestLayout(command).tag));
    }
}

// The count rises before the drop test, so dropped replies count too: with dropEvery 3, replies 3,
// 6 and 9 are lost. Replies held back by silence are not counted, though their requests have
// already taken effect in the core.
void SensorEmulator::reply(EmulatorPeer *peer, QByteArray frame, bool hasCrc)
{
    const FaultOptions &f = options_.faults;
    if (silent())
        return;
    const int n = ++repliesSent_;
    if (f.dropEvery > 0 && n % f.dropEvery == 0)
        return;
    // XOR with a nonzero value always changes the byte, here the last of the CRC. Scan replies
    // have none and are left alone, as the change would pass for a measured value.
    if (hasCrc && f.corruptEvery > 0 && n % f.corruptEvery == 0)
        frame[frame.size() - 1] = static_cast<char>(frame[frame.size() - 1] ^ 0x5A);
    if (f.garbage)
        frame.prepend(kGarbage);
    peer->send(frame, f.chunkBytes, f.delayMs);
}

QList<EmulatorPeer *> SensorEmulator::peers() const
{
    QList<EmulatorPeer *> all;
    for (const auto &p : tcpPeers_) {
        if (p)
            all << p.data();
    }
    all << udpPeers_.values();
    if (serialPeer_)
        all << serialPeer_;
    return all;
}

void SensorEmulator::updateStreamTimer()
{
    bool any = false;
    for (EmulatorPeer *p : peers())
        any = any || p->streaming;
    // Clock and slot count are reset together because streamTick measures its target from this
    // restart. If the timer already runs, both stay untouched and a new peer joins at the current
    // pace.
    if (any && !streamTimer_.isActive()) {
        streamClock_.restart();
        streamSlots_ = 0;
        streamTimer_.start();
    }
    else if (!any)
        streamTimer_.stop();
}

bool SensorEmulator::silent() const
{
    return options_.faults.silentAfterMs >= 0 && faultsSince_.elapsed() >= options_.faults.silentAfterMs;
}

void SensorEmulator::streamTick()
{
    if (silent())
        return;
    // The timer only wakes us; the clock decides how many packets are due, so the rate holds
    // whatever the timer's granularity. A late wake-up catches up at most one revolution.
    const qint64 target = streamClock_.elapsed() * options_.streamHz * SensorCore::CloudPacketsPerRevolution / 1000;
    // At 15 revolutions a second, 100 ms give a target of 9 slots. If the next wake-up comes at
    // 300 ms, the target is 27 and 18 are open, but only 6 are served; setting streamSlots_ to 27
    // writes off the other 12.
    const int due = static_cast<int>(qMin<qint64>(target - streamSlots_, SensorCore::CloudPacketsPerRevolution));
    streamSlots_ = target;
    const double t = now();
    QByteArray packets[SensorCore::CloudPacketsPerRevolution];
    for (int slot = 0; slot < due; ++slot) {
        for (EmulatorPeer *p : peers()) {
            if (!p->streaming)
                continue;
            const int index = p->nextPacket;
            // The index moves on even when the packet is skipped below, so a slow peer gets gaps
            // in the revolution and not stale data later.
            p->nextPacket = (index + 1) % SensorCore::CloudPacketsPerRevolution;
            // A peer that does not read loses packets rather than filling our memory.
            if (p->backlog() > kStreamBacklogLimit)
                continue;
            // Peers at the same index in this tick share one packet, so it is sampled once and
            // noted once for the outputs.
            if (packets[index].isEmpty()) {
                packets[index] = core_->cloudPacket(index, t);
                core_->noteStreamed(packets[index], t);
            }
            p->send(packets[index], 0, 0);
        }
    }
}

} // namespace fieldsmith::sim
