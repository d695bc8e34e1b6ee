#pragma once

// The byte channels SERIAL_COMM writes requests to and reads replies from: serial, TCP and UDP.

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QIODevice;
class QUdpSocket;

namespace fieldsmith {

// One byte channel to the sensor (serial port, TCP or UDP socket) as the link sees it. The link
// never opens or closes it; whoever owns the device does.
class Transport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOpen() const = 0;
    // Writes nothing when the channel is not open.
    virtual void write(const char *data, int size) = 0;
    // Everything that arrived since the last call.
    virtual QByteArray takeArrived() = 0;

signals:
    void bytesArrived();
};

// Any QIODevice read as a plain byte stream: a QSerialPort, a QTcpSocket, a pseudo-terminal.
// A device destroyed first leaves a closed transport.
class StreamTransport final : public Transport {
    Q_OBJECT
public:
    explicit StreamTransport(QIODevice *device, QObject *parent = nullptr);

    bool isOpen() const override;
    void write(const char *data, int size) override;
    QByteArray takeArrived() override;

private:
    QPointer<QIODevice> device_;
};

// A connected QUdpSocket read whole datagram by datagram: a plain read would cut one at a chunk.
class DatagramTransport final : public Transport {
    Q_OBJECT
public:
    explicit DatagramTransport(QUdpSocket *socket, QObject *parent = nullptr);

    bool isOpen() const override;
    void write(const char *data, int size) override;
    QByteArray takeArrived() override;

private:
    QPointer<QUdpSocket> socket_;
};

} // namespace fieldsmith
