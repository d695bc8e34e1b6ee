#include "demo_sensor.h"

#include "sensor_emulator.h"

#include <QTcpServer>
#include <QUdpSocket>

#include <algorithm>

namespace fieldsmith {

namespace {
// A port that is free for TCP and for UDP on loopback at this moment; 0 when none was found.
uint16_t freeLoopbackPort()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTcpServer tcp;
        if (!tcp.listen(QHostAddress(QHostAddress::LocalHost), 0))
            return 0;
        QUdpSocket udp;
        if (udp.bind(QHostAddress(QHostAddress::LocalHost), tcp.serverPort()))
            return tcp.serverPort();
    }
    return 0;
}
} // namespace

DemoSensor::DemoSensor(QObject *parent)
    : QObject(parent)
{
}

DemoSensor::~DemoSensor() = default;

bool DemoSensor::start(int deviceType, QString *error)
{
    stop();
    // Another program may take the port between the probe and the emulator's bind: try again.
    QString reason = tr("no free port on 127.0.0.1");
    for (int attempt = 0; attempt < 5; ++attempt) {
        const uint16_t port = freeLoopbackPort();
        if (port == 0)
            break;
        sim::EmulatorOptions options;
        options.bind = QHostAddress(QHostAddress::LocalHost);
        options.tcpPort = options.udpPort = port;
        // Its discovery responder listens on a free loopback port of its own, out of the way of
        // a real sensor's.
        options.discoveryPort = 0;
        options.model = std::clamp(deviceType, 0, 4);
        auto emulator = std::make_unique<sim::SensorEmulator>(options);
        if (emulator->start(&reason)) {
            emulator_ = std::move(emulator);
            port_ = port;
            return true;
        }
    }
    if (error)
        *error = reason;
    return false;
}

void DemoSensor::stop()
{
    emulator_.reset();
    port_ = 0;
}

QString DemoSensor::endpoint() const
{
    return QStringLiteral("%1:%2").arg(address().toString()).arg(port_);
}

} // namespace fieldsmith
