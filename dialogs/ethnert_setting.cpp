/*
 * Lets the user pick a sensor's address, transport and port, and sends them on as three signals
 * when the choice is confirmed. A search goes out from the constructor or fillPortsInfo(); its
 * answers arrive later through readyRead, replace the address list and may change the transport
 * shown.
 */
#include "ethnert_setting.h"

#include "ui_ethnertsetting.h"

#include <QEvent>
#include <QUdpSocket>

namespace fieldsmith {

EthnertSetting::EthnertSetting(const DiscoverySettings &discovery, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EthnertSetting)
    , socket_(new QUdpSocket(this))
    , discovery_(discovery)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &EthnertSetting::update);
    // Cancel sends nothing and leaves the form as edited.
    connect(ui->Cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(socket_, &QUdpSocket::readyRead, this, &EthnertSetting::ReadEthernetReceiveData);
    fillPortsInfo();
}

EthnertSetting::~EthnertSetting()
{
    delete ui;
}

void EthnertSetting::update()
{
    // The check stands before the first signal, so a refused address changes nothing outside and
    // the dialog stays open.
    if (!acceptSensorAddress(this, ui->Eth_ComboBox))
        return;
    // The transport and port first: the address is what connects.
    emit OpenEthernetMode(transportMode() == 1 ? QStringLiteral("MODE: UDP") : QStringLiteral("MODE: TCP"));
    emit OpenEthernetPort(port());
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText().trimmed());
    hide();
}

void EthnertSetting::setEndpoint(int mode, int port)
{
    // Any mode other than 1 counts as TCP, and transportMode() reads the box by the same rule.
    ui->Eth_TransportBox->setCurrentIndex(mode == 1 ? 1 : 0);
    ui->Eth_PortBox->setValue(port);
}

int EthnertSetting::transportMode() const { return ui->Eth_TransportBox->currentIndex() == 1 ? 1 : 0; }
int EthnertSetting::port() const { return ui->Eth_PortBox->value(); }

void EthnertSetting::fillPortsInfo()
{
    sendDiscoveryRequest(socket_, discovery_);
}

void EthnertSetting::ReadEthernetReceiveData()
{
    const QVector<DiscoveryAnswer> answers = readDiscoveryAnswers(socket_);
    showDiscoveryAnswers(ui->Eth_ComboBox, answers);
    for (const DiscoveryAnswer &answer : answers) {
        if (answer.mode.isEmpty())
            continue;
        // The transport the sensor names is the one to offer.
        if (answer.mode == QLatin1String("MODE: TCP"))
            ui->Eth_TransportBox->setCurrentIndex(0);
        else if (answer.mode == QLatin1String("MODE: UDP"))
            ui->Eth_TransportBox->setCurrentIndex(1);
        // Sent at once, without waiting for OK. With several answers each named mode is sent in
        // turn, and the last one decides the box: TCP followed by UDP leaves UDP.
        emit OpenEthernetMode(answer.mode);
    }
}

void EthnertSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

} // namespace fieldsmith
