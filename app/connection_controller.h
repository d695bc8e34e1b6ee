#pragma once

#include "area_model.h"
#include "link_config.h"
#include "sensor_job.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractSocket;
class QAction;
class QTcpSocket;
class QUdpSocket;
class QWidget;
class SENSOR_SETTING;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class AreaEditingController;
class DemoSensor;
class DesignEntry;
class SensorConnection;
class DockController;
class WindowDialogs;
class LinkPresenter;
class SERIAL_COMM;
struct Records;

// The sensor connection of the window: which link kind is in use, opening and closing it (through
// a SensorConnection, which owns the devices and the link), the jobs run on it, the status bar's
// connection texts, the live scan polling, the IO lamps and LCD, monitoring mode driven by the
// sensor's inputs, and the scan display style.
class ConnectionController : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected };

    // The form, the records, the editors, the docks and the dialogs are not owned; `window` parents
    // the message boxes and carries the status bar.
    // A design the sensor gives enters the window through `entry`.
    ConnectionController(Ui::MainWindow *form, Records &records, AreaEditingController *areaEditing,
                         DesignEntry &entry, DockController *docks, SENSOR_SETTING *sensorSetting,
                         WindowDialogs &dialogs, QWidget *window,
                         QObject *parent);
    ~ConnectionController() override;

    SensorConnection *sensor() const { return connection_.get(); }
    SERIAL_COMM *link() const;
    QSerialPort *serialPort() const;
    QTcpSocket *tcpSocket() const;
    QUdpSocket *udpSocket() const;
    LinkPresenter *presenter() const { return presenter_.get(); }

    // Runs `kind` on the connected sensor; jobFinished() follows. Null, and nothing started, while
    // no sensor is connected or another transfer runs.
    SensorJob *startJob(SensorJob::Kind kind, const Design &design);
    // True from a job's start until its jobFinished() was handled.
    bool busy() const { return runningJobs_ > 0; }

    State state() const { return state_; }
    // The sensor's port for TCP and UDP; tests point it at the emulator.
    void setEndpoints(const NetworkEndpoints &endpoints) { endpoints_ = endpoints; }
    const NetworkEndpoints &endpoints() const { return endpoints_; }
    // How long a TCP connection may take to be established before it counts as failed.
    void setConnectTimeout(int ms);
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
    // Write All: the design is written and read back to verify it (jobFinished with Verify).
    void writeAll();
    // Asked before Write All sends anything; false stops it.
    void setWriteGuard(std::function<bool()> guard) { writeGuard_ = std::move(guard); }
    void readInformation();
    void reboot();
    // Starts the demo sensor for device type 0..4 and connects to it over TCP as to any sensor.
    void startDemo(int deviceType);

signals:
    void stateChanged();
    void jobFinished(fieldsmith::SensorJob::Kind kind, const fieldsmith::JobResult &result);

private:
    void opened();
    void openFailed();
    void serialEstablished();
    void ethernetEstablished();
    void ethernetFailed();
    void deviceLost(const QString &reason);
    void enterConnected();
    void showConnectionFailed(const QString &text, QAction *settingAction);
    // Asks before the automatic read replaces a design with unsaved changes; true to read.
    bool readAfterConnecting();
    void setDisplayStyle(int style);
    void setState(State state);
    void stopDemo();

    Ui::MainWindow *ui;
    Records &records_;
    AreaEditingController *areaEditing_;
    DesignEntry &entry_;
    DockController *docks_;
    SENSOR_SETTING *sensorSetting_;
    WindowDialogs &dialogs_;
    QWidget *window_;
    NetworkEndpoints endpoints_;

    std::unique_ptr<SensorConnection> connection_;
    std::unique_ptr<LinkPresenter> presenter_;

    State state_ = State::Disconnected;
    QString connectingAddress_;
    // The status text of the serial connection being opened, worded in the language of the moment.
    std::function<QString()> serialStatus_;
    int runningJobs_ = 0;
    int deferredMode_ = -1;
    bool handlingLoss_ = false;
    // The input value that last chose the group in monitoring mode; none right after monitoring
    // was entered, so the inputs' group is shown even when the value has not changed meanwhile.
    std::optional<uint> lastInput_;
    // The demo sensor outlives nothing it serves: it stops on disconnect, before the sockets go.
    std::unique_ptr<DemoSensor> demo_;
    NetworkEndpoints endpointsBeforeDemo_;
    std::function<bool()> writeGuard_;
};

} // namespace fieldsmith
