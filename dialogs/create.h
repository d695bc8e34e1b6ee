#pragma once

#include "device_type.h"  // DEVICETYPE
#include "discovery.h"

#include <QDialog>

class QUdpSocket;

namespace Ui {
class Create;
}

namespace fieldsmith {

// The start dialog: a new design, a project file, or a connection by serial port or Ethernet,
// with the search for sensors on the network. It connects nothing itself; the window acts on
// its signals.
class Create : public QDialog {
    Q_OBJECT

public:
    // Sends the first search request before it returns.
    explicit Create(const DiscoverySettings &discovery, QWidget *parent = nullptr);
    ~Create() override;

    Ui::Create *form() const { return ui; }

signals:
    void QuitSignal();
    void OpenProjectSignal();
    // The pointer is valid only while the signal is being delivered.
    void CreateSignal(DEVICETYPE *Type);
    // 0 serial, 1 Ethernet.
    void CreateInterface(int Index);
    void OpenSerialSignal(QString PortName);
    void OpenEthernetSignal(QString Address);
    // Exactly "MODE: TCP" or "MODE: UDP".
    void OpenEthernetMode(QString Mode);
    // The user chose to try the program with the built-in demo sensor, for the model selected.
    void demoSensorChosen(int deviceType);

public slots:
    void QuitButton();
    void CreateNewProject();
    void OpenProjectFile();
    void ConnectToLaserSensor();
    void UpdateSerialPortSetting();
    void UpdateEthernetSetting();
    void ReadEthernetReceiveData();
    void chooseDemoSensor();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::Create *ui;
    QUdpSocket *socket_;
    DiscoverySettings discovery_;
};

} // namespace fieldsmith
