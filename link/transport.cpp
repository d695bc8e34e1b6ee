/*
 * Passes a Qt device's readyRead on as bytesArrived and moves bytes between that device and the
 * link. Both transports hold the device through a QPointer, so once it is destroyed they report
 * closed, drop writes and return no bytes.
 */
#include "transport.h"

#include <QIODevice>
#include <QUdpSocket>

namespace fieldsmith {

StreamTransport::StreamTransport(QIODevice *device, QObject *parent)
    : Transport(parent)
    , device_(device)
{
    if (device)
        connect(device, &QIODevice::readyRead, this, &Transport::bytesArrived);
}

bool StreamTransport::isOpen() const { return device_ && device_->isOpen(); }

void StreamTransport::write(const char *data, int size)
{
    if (isOpen())
        device_->write(data, size);
}

QByteArray StreamTransport::takeArrived() { return isOpen() ? device_->readAll() : QByteArray(); }

DatagramTransport::DatagramTransport(QUdpSocket *socket, QObject *parent)
    : Transport(parent)
    , socket_(socket)
{
    if (socket)
        connect(socket, &QIODevice::readyRead, this, &Transport::bytesArrived);
}

bool DatagramTransport::isOpen() const { return socket_ && socket_->isOpen(); }

void DatagramTransport::write(const char *data, int size)
{
    if (isOpen())
        socket_->write(data, size);
}

QByteArray DatagramTransport::takeArrived()
{
    QByteArray arrived;
    if (!socket_)
        return arrived;
    // Empties the whole queue in one call: QUdpSocket does not emit readyRead for later datagrams
    // while one is left unread.
    while (socket_->hasPendingDatagrams()) {
        const qint64 size = socket_->pendingDatagramSize();
        if (size < 0)
            break;
        QByteArray datagram(static_cast<int>(size), '\0');
        const qint64 got = socket_->readDatagram(datagram.data(), size);
        // An empty datagram gives 0 and a failed read gives -1; neither adds bytes, and the loop
        // goes on.
        if (got > 0)
            arrived.append(datagram.constData(), static_cast<int>(got));
    }
    return arrived;
}

} // namespace fieldsmith
