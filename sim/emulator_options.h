#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace fieldsmith::sim {

// Misbehaviour on demand, to show how the tool copes with a poor link.
struct FaultOptions {
    int dropEvery = 0;     // drop every Nth reply
    int corruptEvery = 0;  // spoil the CRC of every Nth reply
    int chunkBytes = 0;    // send replies in pieces of this many bytes
    bool garbage = false;  // put noise before every reply
    int delayMs = 0;       // hold every reply back this long
    int writeStatus = 0;   // status every write is answered with
    int silentAfterMs = -1;  // from this long after the start (or setFaults) on, no reply and no stream
};

struct EmulatorOptions {
    QHostAddress bind = QHostAddress(QHostAddress::LocalHost);
    uint16_t tcpPort = 8080;
    uint16_t udpPort = 8080;
    uint16_t discoveryPort = 1900;
    bool serial = false;
    int model = 0;
    bool modelGiven = false;  // else a replayed recording names the model
    int etherMode = -1;  // -1 keeps what the state holds; 0 TCP, 1 UDP
    QString stateFile;
    QString replayFile;  // a recorded drive served as the scan instead of the synthetic scene
    int streamHz = 10;
    FaultOptions faults;
};

struct ParsedOptions {
    EmulatorOptions options;
    bool help = false;
    QString error;  // set when the command line is wrong
};

// `arguments` without the program name.
ParsedOptions parseEmulatorOptions(const QStringList &arguments);
QString emulatorUsage();

} // namespace fieldsmith::sim
