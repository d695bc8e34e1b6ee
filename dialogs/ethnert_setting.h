#pragma once

#include "discovery.h"

#include <QDialog>

class QUdpSocket;

namespace Ui {
class EthnertSetting;
}

namespace fieldsmith {

// Connecting over Ethernet after start-up: searches for sensors and hands on the address chosen.
class EthnertSetting : public QDialog {
    Q_OBJECT

public:
    // Sends the first search request before it returns.
    explicit EthnertSetting(const DiscoverySettings &discovery, QWidget *parent = nullptr);
    ~EthnertSetting() override;

    Ui::EthnertSetting *form() const { return ui; }

signals:
    void OpenEthernetSignal(QString Address);
    // Exactly "MODE: TCP" or "MODE: UDP".
    void OpenEthernetMode(QString Mode);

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
