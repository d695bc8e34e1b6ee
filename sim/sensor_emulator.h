#pragma once

#include "emulator_options.h"
#include "sensor_core.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace fieldsmith::sim {

class PseudoTerminal;

// One party the sensor talks to: a TCP connection, a UDP sender or the serial line. Keeps what
// arrived from it and sends in order, one piece per turn of the event loop, so a reply cut into
// pieces really arrives in pieces.
class EmulatorPeer : public QObject {
    Q_OBJECT
public:
    explicit EmulatorPeer(QObject *parent);

    void send(const QByteArray &bytes, int chunkBytes, int delayMs);
    // Bytes handed to the transport but not yet taken by the peer.
    virtual qint64 backlog() const { return 0; }

    RequestReader reader;
    bool streaming = false;
    int nextPacket = 0;

protected:
    virtual void transmit(const QByteArray &bytes) = 0;

private:
    void pump();

    struct Piece {
        qint64 due;  // nanoseconds on clock_
        QByteArray bytes;
    };
    QList<Piece> queue_;
    QTimer pumpTimer_;
    QElapsedTimer clock_;
};

// The emulated sensor on its endpoints: TCP, UDP, discovery and optionally a pseudo-terminal.
class SensorEmulator : public QObject {
    Q_OBJECT
public:
    explicit SensorEmulator(const EmulatorOptions &options, QObject *parent = nullptr);
    ~SensorEmulator() override;

    // Loads the state file when one is named, then opens every endpoint.
    bool start(QString *error);
    // "tcp 127.0.0.1:8080" ... one line per endpoint, as the executable prints them.
    QStringList endpointLines() const;

    uint16_t tcpPort() const;
    uint16_t udpPort() const;
    uint16_t discoveryPort() const;
    QString serialPath() const;

    SensorCore &core() { return *core_; }
    const FaultOptions &faults() const { return options_.faults; }
    void setFaults(const FaultOptions &faults);
    // Seconds of scene time; the default counts from construction.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    bool saveState(QString *error) const;
    int repliesSent() const { return repliesSent_; }

signals:
    // Every good request, after it was answered (tag such as "RArea").
    void requestHandled(const QByteArray &tag);

private:
    void acceptTcp();
    void readUdp();
    void readDiscovery();
    void receive(EmulatorPeer *peer, const QByteArray &bytes);
    void reply(EmulatorPeer *peer, QByteArray frame, bool hasCrc);
    void streamTick();
    bool silent() const;
    void updateStreamTimer();
    QList<EmulatorPeer *> peers() const;
    double now() const { return clock_(); }

    EmulatorOptions options_;
    std::unique_ptr<SensorCore> core_;
    QTcpServer *tcpServer_ = nullptr;
    QUdpSocket *udpSocket_ = nullptr;
    QUdpSocket *discoverySocket_ = nullptr;
    PseudoTerminal *pty_ = nullptr;
    EmulatorPeer *serialPeer_ = nullptr;
    QList<QPointer<EmulatorPeer>> tcpPeers_;
    QHash<QString, EmulatorPeer *> udpPeers_;
    QTimer streamTimer_;
    QElapsedTimer streamClock_;
    qint64 streamSlots_ = 0;  // packet slots of the stream clock already served
    QElapsedTimer started_;
    QElapsedTimer faultsSince_;
    std::function<double()> clock_;
    int repliesSent_ = 0;
};

} // namespace fieldsmith::sim
