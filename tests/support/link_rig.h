#pragma once

#include "fake_device.h"
#include "link_config.h"
#include "records.h"
#include "serial_comm.h"
#include "transport.h"

#include <QHostAddress>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace fieldsmith {

// Timers that never fire on their own: the test turns the scheduler and the time-out by hand.
inline LinkTimings manualTimings()
{
    LinkTimings t;
    t.schedulerMs = 24 * 3600 * 1000;
    t.responseTimeoutMs = 24 * 3600 * 1000;
    return t;
}

// In-memory pipes under the link: what it writes is kept, what the test feeds is read.
struct MemoryWires {
    FakeDevice serial, tcp, udp;
    StreamTransport serialLink{&serial};
    StreamTransport tcpLink{&tcp};
    StreamTransport udpLink{&udp};
};

// Real devices under the link, as the window opens them: a serial port (the emulator's
// pseudo-terminal) and TCP and UDP sockets on loopback.
struct LoopbackWires {
    QSerialPort serial;
    QTcpSocket tcp;
    QUdpSocket udp;
    StreamTransport serialLink{&serial};
    StreamTransport tcpLink{&tcp};
    DatagramTransport udpLink{&udp};
};

// SERIAL_COMM as the window wires it: one transport per link kind over the rig's wires, on
// records of its own or on those a test hands in (a window's). The link is freed before the
// records and the wires it reads.
template <typename Wires>
class LinkRig : public Wires {
public:
    explicit LinkRig(const LinkTimings &timings = LinkTimings(), Records *shared = nullptr)
        : ownRecords(shared ? nullptr : std::make_unique<Records>())
        , records(shared ? *shared : *ownRecords)
        , scan(records.scanBuffers)
        , areas(records.areaModel)
        , parameters(records.sensorParameters)
        , comm(&this->serialLink, &this->tcpLink, &this->udpLink, &scan, &areas, &parameters, timings)
    {
    }

    void tick() { QVERIFY(QMetaObject::invokeMethod(&comm, "SerialPortSendData")); }
    void timeout() { QVERIFY(QMetaObject::invokeMethod(&comm, "ReadWriteOverTime")); }

    // Loopback wires: opens one device and chooses its link kind, as connecting does.
    bool openSerial(const QString &path)
    {
        scan.LinkType = 0;
        this->serial.setPortName(path);
        return this->serial.open(QIODevice::ReadWrite) && this->serial.setBaudRate(115200);
    }
    bool openTcp(quint16 port, const QHostAddress &host = QHostAddress(QHostAddress::LocalHost))
    {
        scan.LinkType = 1;
        scan.EthernetMode = 0;
        this->tcp.connectToHost(host, port);
        return this->tcp.waitForConnected(5000);
    }
    bool openUdp(quint16 port, const QHostAddress &host = QHostAddress(QHostAddress::LocalHost))
    {
        scan.LinkType = 1;
        scan.EthernetMode = 1;
        if (!this->udp.bind(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        this->udp.connectToHost(host, port);
        return this->udp.waitForConnected(5000);
    }

    std::unique_ptr<Records> ownRecords;
    Records &records;
    ScanBuffers &scan;
    AreaModel &areas;
    SensorParameters &parameters;
    SERIAL_COMM comm;
};

using MemoryLinkRig = LinkRig<MemoryWires>;
using LoopbackLinkRig = LinkRig<LoopbackWires>;

} // namespace fieldsmith
