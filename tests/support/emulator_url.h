#pragma once

#include "sensor_emulator.h"
#include "sensor_url.h"

namespace fieldsmith {

// Where a link reaches the in-process emulator, as a user would write it for the command line.
inline SensorUrl emulatorUrl(SensorUrl::Kind kind, const sim::SensorEmulator &e)
{
    SensorUrl u;
    u.kind = kind;
    u.host = QStringLiteral("127.0.0.1");
    u.port = kind == SensorUrl::Udp ? e.udpPort() : e.tcpPort();
    u.path = e.serialPath();
    u.text = kind == SensorUrl::Serial
        ? QStringLiteral("serial:") + u.path
        : QStringLiteral("%1://127.0.0.1:%2").arg(kind == SensorUrl::Udp ? "udp" : "tcp").arg(u.port);
    return u;
}

} // namespace fieldsmith
