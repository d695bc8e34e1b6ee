#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QAction;
class QLabel;
class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class ConnectionController;
class DeviceTypeSetting;
class ScanRecorder;
struct ScanBuffers;

// Connections ▸ Record: records the live scan and the IO states of the connected sensor into a
// recording file until the action is unchecked, the sensor is disconnected or a write fails. The
// status bar shows how long and how large the recording is.
class RecordController : public QObject {
    Q_OBJECT
public:
    RecordController(Ui::MainWindow *form, ConnectionController *connection, ScanBuffers &scan,
                     const DeviceTypeSetting &deviceType, QMainWindow *window, QObject *parent);
    ~RecordController() override;

    QAction *recordAction() const { return record_; }
    QLabel *statusLabel() const { return status_; }
    ScanRecorder *recorder() const { return recorder_; }

public slots:
    // Asks for a file and starts; without a connection or a file name nothing happens.
    void start();
    void stop();

private:
    void toggled(bool on);
    void showStatus();
    void failed(const QString &reason);
    void retranslate();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::MainWindow *ui;
    ConnectionController *connection_;
    ScanBuffers &scan_;
    const DeviceTypeSetting &deviceType_;
    QMainWindow *window_;
    QAction *record_;
    QLabel *status_;
    ScanRecorder *recorder_;
    QTimer statusTimer_;
};

} // namespace fieldsmith
