#pragma once

#include "discovery.h"

#include <QDialog>

class QUdpSocket;

namespace Ui {
class EthnertSetting;
}

namespace fieldsmith {

// Connecting over Ethernet after start-up: searches for sensors and hands on the address chosen,
// with the transport and port to reach it by.
class EthnertSetting : public QDialog {
    Q_OBJECT

public:
    // Sends the first search request before it returns.
    explicit EthnertSetting(const DiscoverySettings &discovery, QWidget *parent = nullptr);
    ~EthnertSetting() override;

    Ui::EthnertSetting *form() const { return ui; }
    // The transport (0 TCP, 1 UDP) and the sensor's port shown; OK hands them on with the address.
    void setEndpoint(int mode, int port);
    int transportMode() const;
    int port() const;

signals:
    void OpenEthernetSignal(QString Address);
    // Exactly "MODE: TCP" or "MODE: UDP".
    void OpenEthernetMode(QString Mode);
    // The sensor's port, 1 to 65535; sent on OK before the address.
    void OpenEthernetPort(int Port);

public slots:
    // Confirms the address; the name is the one the window's wiring knows it by.
    void update();
    void fillPortsInfo();
    void ReadEthernetReceiveData();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::EthnertSetting *ui;
    QUdpSocket *socket_;
    DiscoverySettings discovery_;
};

} // namespace fieldsmith
