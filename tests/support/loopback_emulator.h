#pragma once

#include "sensor_emulator.h"

#include <QHostAddress>
#include <QString>

#include <memory>

namespace fieldsmith {

// The sensor emulator in-process for a test. Whatever ports the options name, every endpoint gets
// a free one, so programs running side by side never meet; the scene holds still at time 0, so a
// scan can be compared to the scene exactly. Null, with the reason as a warning, when an endpoint
// cannot be opened or the address is not loopback: a test never serves the network.
inline std::unique_ptr<sim::SensorEmulator> startEmulator(sim::EmulatorOptions options = sim::EmulatorOptions())
{
    if (!options.bind.isLoopback()) {
        qWarning("emulator: %s is not a loopback address", qPrintable(options.bind.toString()));
        return nullptr;
    }
    options.tcpPort = options.udpPort = options.discoveryPort = 0;
    auto emulator = std::make_unique<sim::SensorEmulator>(options);
    emulator->setClock([] { return 0.0; });
    QString error;
    if (!emulator->start(&error)) {
        qWarning("emulator: %s", qPrintable(error));
        return nullptr;
    }
    return emulator;
}

// The usual sensor: with its serial line or without, misbehaving as `faults` say.
inline std::unique_ptr<sim::SensorEmulator> startEmulator(bool serial, const sim::FaultOptions &faults = sim::FaultOptions())
{
    sim::EmulatorOptions options;
    options.serial = serial;
    options.faults = faults;
    return startEmulator(options);
}

} // namespace fieldsmith
