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

// Where the link talks to. Tests point it at a free port. The search for sensors has its own
// target (DiscoverySettings, discovery_search.h), since the dialogs that search know nothing of the link.
struct NetworkEndpoints {
    quint16 sensorPort = 8080;
};

} // namespace fieldsmith
