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
    if (!acceptSensorAddress(this, ui->Eth_ComboBox))
        return;
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText().trimmed());
    hide();
}

void EthnertSetting::fillPortsInfo()
{
    sendDiscoveryRequest(socket_, discovery_);
}

void EthnertSetting::ReadEthernetReceiveData()
{
    const QVector<DiscoveryAnswer> answers = readDiscoveryAnswers(socket_);
    showDiscoveryAnswers(ui->Eth_ComboBox, answers);
    for (const DiscoveryAnswer &answer : answers) {
        if (!answer.mode.isEmpty())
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
