#pragma once

#include <QHostAddress>

namespace fieldsmith {

// The link's clocks, in milliseconds. Tests shorten them; the program uses the defaults.
struct LinkTimings {
    int schedulerMs = 20;
    int responseTimeoutMs = 2000;
    int serialScanPollMs = 50;
    int serialIntensityPollMs = 50;
    int streamRestartMs = 1000;
    int ioSimulationMs = 200;
};

// Where the link and the discovery talk to. Tests point these at 127.0.0.1 and free ports.
struct NetworkEndpoints {
    QHostAddress discoveryTarget = QHostAddress(QHostAddress::Broadcast);
    quint16 discoveryPort = 1900;
    quint16 sensorPort = 8080;
};

} // namespace fieldsmith
