#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace fieldsmith {

namespace sim {
class SensorEmulator;
}

// A sensor to try the program with before any hardware arrives: the emulator, run inside the
// program on loopback, answering TCP and UDP on one free port, with an object moving through
// its scene.
class DemoSensor : public QObject {
    Q_OBJECT
public:
    explicit DemoSensor(QObject *parent = nullptr);
    ~DemoSensor() override;

    // Starts the sensor for device type 0..4 (its scan clamp and scene size); false with a reason
    // when no port could be opened. Starting a running sensor again restarts it.
    bool start(int deviceType, QString *error);
    void stop();
    bool isRunning() const { return emulator_ != nullptr; }

    // 127.0.0.1, and the port that both TCP and UDP answer on; 0 while stopped.
    QHostAddress address() const { return QHostAddress(QHostAddress::LocalHost); }
    uint16_t port() const { return port_; }
    // "127.0.0.1:PORT", for the status bar and the connection dialogs.
    QString endpoint() const;

    // The running emulator, for tests and for a clock of their own; null while stopped.
    sim::SensorEmulator *emulator() const { return emulator_.get(); }

private:
    std::unique_ptr<sim::SensorEmulator> emulator_;
    uint16_t port_ = 0;
};

} // namespace fieldsmith
