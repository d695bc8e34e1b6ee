#pragma once

#include "link_config.h"
#include "link_state.h"
#include "sensor_connection.h"
#include "sensor_job.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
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
class DockController;
class WindowDialogs;
class LinkPresenter;
class SERIAL_COMM;
struct Records;

// The sensor connection of the window: which link kind is in use, opening, closing and reopening
// it (through a SensorConnection, which owns the devices and the link), the jobs run on it, the
// status bar's connection texts and link state, the actions that the link state allows, and the
// live scan polling.
class ConnectionController : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected };

    // The form, the records, the editors, the docks and the dialogs are not owned; `window` parents
    // the message boxes and carries the status bar.
    // A design the sensor gives enters the window through `entry`.
    ConnectionController(Ui::MainWindow *form, Records &records, AreaEditingController *areaEditing,
                         DesignEntry &entry, DockController *docks, SENSOR_SETTING *sensorSetting,
                         WindowDialogs &dialogs, QWidget *window, QObject *parent);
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

    // Derived from the link state: Connected while a connection exists, live or not.
    State state() const;
    const LinkState &linkState() const { return connection_->linkState(); }
    QLabel *linkStateLabel() const { return linkLabel_; }
    // The sensor's port for TCP and UDP; tests point it at the emulator.
    void setEndpoints(const NetworkEndpoints &endpoints) { endpoints_ = endpoints; }
    const NetworkEndpoints &endpoints() const { return endpoints_; }
    // How long a TCP connection may take to be established before it counts as failed.
    void setConnectTimeout(int ms);
    // The link's clocks; tests shorten them.
    void setLinkTimings(const LinkTimings &timings);
    // The Ethernet mode a discovery answer reported while connected; the next connection uses it.
    int deferredEthernetMode() const { return deferredMode_; }
    // The built-in demo sensor while it runs (from startDemo until the disconnect); else null.
    DemoSensor *demoSensor() const { return demo_.get(); }
    // Reopening a lost or silent sensor by itself, after 1, 2, 4 ... up to 30 s; off by default.
    void setAutoReconnect(bool on);
    bool autoReconnect() const { return autoReconnect_; }
    // The delay before the next automatic attempt, in ms; 0 while none is planned.
    int reconnectDelay() const { return reconnectTimer_.isActive() ? reconnectTimer_.interval() : 0; }
    // First delay of the automatic reconnect's backoff; tests shorten it.
    void setReconnectBackoff(int firstMs, int maxMs);

public slots:
    void ConnectChangeUSARTModeSlot();
    void ConnectChangeEthernetModeSlot();
    void CreatConnectTypeSignalSlot(int Index);
    void CreatEthnertModeSignalSlot(QString Mode);
    void OpenSerialPort();
    void CreatOpenSerialPort(QString portName);
    void CreatEthernetPort(QString address);
    // The sensor's TCP and UDP port from now on (the Ethernet settings).
    void setSensorPort(int port);
    void CloseSerialPort();
    // Opens again the sensor last connected, the same way.
    void reconnect();
    void OpenCloseReadScanf(bool on);
    void OpenCloseReadIntensity(bool on);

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
    void linkStateChanged(const fieldsmith::LinkState &state);
    void jobFinished(fieldsmith::SensorJob::Kind kind, const fieldsmith::JobResult &result);

private:
    void opened();
    void openFailed();
    void serialEstablished();
    void ethernetEstablished();
    void ethernetFailed();
    void deviceLost(const QString &reason);
    void linkStateArrived(const LinkState &state);
    void showConnectionFailed(const QString &text, QAction *settingAction);
    // Asks before the automatic read replaces a design with unsaved changes; true to read.
    bool readAfterConnecting();
    // The actions and the state label as the link state allows.
    void applyLinkState();
    void showLinkState();
    void planReconnect();
    // Closes the connection and clears what it showed; the user's Disconnect adds ending the
    // automatic reconnect.
    void closeConnection();
    void stopDemo();
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    QLabel *linkLabel_ = nullptr;

    State shownState_ = State::Disconnected;
    QString connectingAddress_;
    // The status text of the serial connection being opened, worded in the language of the moment.
    std::function<QString()> serialStatus_;
    int runningJobs_ = 0;
    int deferredMode_ = -1;
    bool handlingLoss_ = false;
    // How to open the last sensor again; empty before the first connection and for the demo.
    std::function<void()> reopen_;
    bool autoReconnect_ = false;
    bool automaticAttempt_ = false;  // the open running was started by the backoff, not the user
    int firstBackoffMs_ = 1000;
    int maxBackoffMs_ = 30000;
    int backoffMs_ = 0;  // the delay last planned; 0 until a live link needs none
    QString lostReason_;  // why the link was last lost, until it is live again or closed by the user
    QTimer reconnectTimer_;
    // The demo sensor outlives nothing it serves: it stops on disconnect, before the sockets go.
    std::unique_ptr<DemoSensor> demo_;
    NetworkEndpoints endpointsBeforeDemo_;
    std::function<bool()> writeGuard_;
};

} // namespace fieldsmith
