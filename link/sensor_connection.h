#pragma once

// One sensor reached over a serial port, TCP or UDP: the device, its transport and the link over
// it, opened from a sensor URL. Whoever talks to a sensor (the window, the verification, the demo
// sensor, the command line, the tests) opens it here and runs its jobs (sensor_job.h) on it.

#include "link_config.h"
#include "link_state.h"
#include "sensor_url.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <memory>

class QAbstractSocket;
class QTcpSocket;
class QUdpSocket;

namespace fieldsmith {

class SERIAL_COMM;
class Transport;
struct AreaModel;
struct ScanBuffers;
struct SensorParameters;

// The serial line's settings beyond the baud rate of the URL, as QSerialPort's enumerations.
struct SerialLine {
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
};

class SensorConnection : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Opening, Open };

    // The link reads into `areas` and `parameters` and puts the scans into `scan`; they are the
    // caller's and outlive the connection. The devices and the link live as long as the connection.
    SensorConnection(ScanBuffers &scan, AreaModel &areas, SensorParameters &parameters,
                     const LinkTimings &timings = LinkTimings(), QObject *parent = nullptr);
    ~SensorConnection() override;

    // Opens the device `url` names: a serial port with `line` applied and each setting checked, a
    // TCP connection once it is established, a UDP socket bound to the sensor. opened() or
    // failed() follows; for a serial port and an address that is none, before open() returns.
    // An open connection is closed first.
    void open(const SensorUrl &url, const SerialLine &line = SerialLine());
    // Safe to call twice; ends the link's pending work and closes the device.
    void close();

    // Derived from the link state: Open while a connection exists, live or not.
    State state() const;
    bool isOpen() const { return state() == State::Open; }
    // What is known of the sensor now: connecting, live, silent, not answering, lost.
    const LinkState &linkState() const { return linkState_; }
    const SensorUrl &url() const { return url_; }
    const SerialLine &serialLine() const { return line_; }
    // How long a TCP or UDP connection may take before it counts as failed.
    void setConnectTimeout(int ms) { connectTimer_.setInterval(ms); }

    SERIAL_COMM *link() const { return link_.get(); }
    QSerialPort *serialPort() const { return serialPort_.get(); }
    QTcpSocket *tcpSocket() const { return tcpSocket_.get(); }
    QUdpSocket *udpSocket() const { return udpSocket_.get(); }
    ScanBuffers &scanBuffers() const { return scan_; }
    AreaModel &areas() const { return areas_; }
    SensorParameters &parameters() const { return parameters_; }

signals:
    void stateChanged(fieldsmith::SensorConnection::State state);
    // Every change of health, and once a second of a silence.
    void linkStateChanged(const fieldsmith::LinkState &state);
    void opened();
    void failed(const QString &reason);
    // An open serial device vanished (unplugged), or the sensor closed its TCP connection; the
    // connection is closed already.
    void lost(const QString &reason);

private:
    void socketEstablished(QAbstractSocket *socket);
    void socketFailed(QAbstractSocket *socket, const QString &reason);
    void fail(const QString &reason);
    void setLinkState(const LinkState &state);
    void setHealth(LinkHealth health, const QString &reason = QString());
    // Live or silent, from how long ago the sensor was last heard.
    void checkSilence();
    void linkGaveUp();

    ScanBuffers &scan_;
    AreaModel &areas_;
    SensorParameters &parameters_;
    SensorUrl url_;
    SerialLine line_;
    LinkState linkState_;
    QTimer silenceTimer_;
    // Replies the link had taken when it gave up: only a newer one makes it live again.
    int repliesAtGiveUp_ = -1;
    QAbstractSocket *connecting_ = nullptr;
    QTimer connectTimer_;
    bool losing_ = false;
    QString lostReason_;
    bool closing_ = false;  // our own close makes the socket report a disconnect too

    // The devices go after the link and the transports that refer to them.
    std::unique_ptr<QSerialPort> serialPort_;
    std::unique_ptr<QTcpSocket> tcpSocket_;
    std::unique_ptr<QUdpSocket> udpSocket_;
    std::unique_ptr<Transport> serialTransport_;
    std::unique_ptr<Transport> tcpTransport_;
    std::unique_ptr<Transport> udpTransport_;
    std::unique_ptr<SERIAL_COMM> link_;
};

} // namespace fieldsmith
