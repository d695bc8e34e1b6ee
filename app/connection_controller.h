#pragma once

#include "area_model.h"
#include "link_config.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QAbstractSocket;
class QAction;
class QTcpSocket;
class QUdpSocket;
class QWidget;
class SENSOR_SETTING;
class SettingsDialog;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class AreaEditingController;
class DemoSensor;
class DockController;
class EthnertSetting;
class LinkPresenter;
class SERIAL_COMM;
class Transport;
struct Records;

// The sensor connection of the window: the three transports and the link over them, which one is
// in use, opening and closing it, the status bar's connection texts, the live scan polling, the IO
// lamps and LCD, monitoring mode driven by the sensor's inputs, and the scan display style.
class ConnectionController : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected };

    // The form, the records, the editors, the docks and the dialogs are not owned; `window` parents
    // the message boxes and carries the status bar.
    ConnectionController(Ui::MainWindow *form, Records &records, AreaEditingController *areaEditing,
                         DockController *docks, SENSOR_SETTING *sensorSetting, SettingsDialog *serialSettings,
                         EthnertSetting *ethernetSetting, QWidget *window, QObject *parent);
    ~ConnectionController() override;

    SERIAL_COMM *link() const { return link_.get(); }
    QSerialPort *serialPort() const { return serialPort_.get(); }
    QTcpSocket *tcpSocket() const { return tcpSocket_.get(); }
    QUdpSocket *udpSocket() const { return udpSocket_.get(); }
    LinkPresenter *presenter() const { return presenter_.get(); }

    State state() const { return state_; }
    // The sensor's port for TCP and UDP; tests point it at the emulator.
    void setEndpoints(const NetworkEndpoints &endpoints) { endpoints_ = endpoints; }
    const NetworkEndpoints &endpoints() const { return endpoints_; }
    // How long a TCP connection may take to be established before it counts as failed.
    void setConnectTimeout(int ms) { connectTimeout_.setInterval(ms); }
    // The Ethernet mode a discovery answer reported while connected; the next connection uses it.
    int deferredEthernetMode() const { return deferredMode_; }
    // The built-in demo sensor while it runs (from startDemo until the disconnect); else null.
    DemoSensor *demoSensor() const { return demo_.get(); }

public slots:
    void ConnectChangeUSARTModeSlot();
    void ConnectChangeEthernetModeSlot();
    void CreatConnectTypeSignalSlot(int Index);
    void CreatEthnertModeSignalSlot(QString Mode);
    void OpenSerialPort();
    void CreatOpenSerialPort(QString portName);
    void CreatEthernetPort(QString address);
    void CloseSerialPort();
    void handleError(QSerialPort::SerialPortError error);
    void OpenCloseReadScanf(bool on);
    void OpenCloseReadIntensity(bool on);
    void OpenMonitoringMode();
    void IOPortDisplayer(uint Inport, uint Outport);
    void MonitorGraphicDisplay(uint Inport, uint Outport);
    void OpenDispGraphSlot();
    void OpenDispCloudSlot();
    void OpenDispLineSlot();

    // Read All: the sensor's design replaces ours, and one undo per group brings ours back.
    void readAll();
    // Write All: everything sent to the sensor passes here first.
    void writeAll();
    // Starts the demo sensor for device type 0..4 and connects to it over TCP as to any sensor.
    void startDemo(int deviceType);

signals:
    void stateChanged();

private:
    void ethernetEstablished();
    void ethernetFailed();
    void enterConnected();
    void showConnectionFailed(const QString &text, QAction *settingAction);
    // Asks before the automatic read replaces a design with unsaved changes; true to read.
    bool readAfterConnecting();
    void finishRead();
    void setDisplayStyle(int style);
    void setState(State state);
    void stopDemo();

    Ui::MainWindow *ui;
    Records &records_;
    AreaEditingController *areaEditing_;
    DockController *docks_;
    SENSOR_SETTING *sensorSetting_;
    SettingsDialog *serialSettings_;
    EthnertSetting *ethernetSetting_;
    QWidget *window_;
    NetworkEndpoints endpoints_;

    // The devices go after the link and the transports that refer to them.
    std::unique_ptr<QSerialPort> serialPort_;
    std::unique_ptr<QTcpSocket> tcpSocket_;
    std::unique_ptr<QUdpSocket> udpSocket_;
    std::unique_ptr<Transport> serialTransport_;
    std::unique_ptr<Transport> tcpTransport_;
    std::unique_ptr<Transport> udpTransport_;
    std::unique_ptr<SERIAL_COMM> link_;
    std::unique_ptr<LinkPresenter> presenter_;

    State state_ = State::Disconnected;
    QAbstractSocket *connectingSocket_ = nullptr;
    QString connectingAddress_;
    QTimer connectTimeout_;
    int deferredMode_ = -1;
    bool handlingLoss_ = false;
    // The input value that last chose the group in monitoring mode; kept across modes.
    uint lastInput_ = 0;
    // The design as it stood before a running Read All replaced it.
    std::optional<QList<AreaGroup>> beforeRead_;
    // The demo sensor outlives nothing it serves: it stops on disconnect, before the sockets go.
    std::unique_ptr<DemoSensor> demo_;
    NetworkEndpoints endpointsBeforeDemo_;
};

} // namespace fieldsmith
