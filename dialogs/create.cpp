/*
 * Offers the ways to start work and passes the user's choice on as signals. The constructor fills
 * the model list, wires the buttons, lists the serial ports and sends a network search. The
 * answers come later through the socket's readyRead and refill the Ethernet list. Connecting reads
 * the current tab to choose between a serial port and an Ethernet address.
 */
#include "create.h"

#include "ui_create.h"

#include <QEvent>
#include <QSerialPortInfo>
#include <QUdpSocket>

namespace fieldsmith {

Create::Create(const DiscoverySettings &discovery, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Create)
    , socket_(new QUdpSocket(this))
    , discovery_(discovery)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    // The row in the list is the device type itself, so the entries must keep this order:
    // CreateNewProject() and chooseDemoSensor() send the row number as the type.
    for (int type = 0; type < DeviceTypeCount; ++type)
        ui->LaserSensorType->addItem(QString::fromLatin1(deviceTypeInfo(type).modelText));
    ui->LaserSensorType->setCurrentIndex(0);

    connect(ui->Button_Quit, &QPushButton::clicked, this, &Create::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &Create::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &Create::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this, &Create::ConnectToLaserSensor);
    connect(ui->Button_Demo, &QPushButton::clicked, this, &Create::chooseDemoSensor);
    connect(ui->Button_Refresh, &QPushButton::clicked, this, &Create::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this, &Create::UpdateEthernetSetting);
    connect(socket_, &QUdpSocket::readyRead, this, &Create::ReadEthernetReceiveData);
    UpdateSerialPortSetting();
    UpdateEthernetSetting();
}

Create::~Create()
{
    // Frees only the record of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void Create::QuitButton()
{
    emit QuitSignal();
    close();
}

void Create::CreateNewProject()
{
    DEVICETYPE type = ui->LaserSensorType->currentIndex();
    emit CreateSignal(&type);
    // Sent second, so a receiver has the model before the interface.
    emit CreateInterface(ui->ConnecttabWidget->currentIndex());
    hide();
}

void Create::OpenProjectFile()
{
    emit OpenProjectSignal();
    hide();
}

void Create::ConnectToLaserSensor()
{
    if (ui->ConnecttabWidget->currentIndex() != 0) {
        // A refused address leaves the dialog open for another try; an empty one passes and is
        // sent on as it is.
        if (!acceptSensorAddress(this, ui->comboBox_Ethernet))
            return;
        emit OpenEthernetSignal(ui->comboBox_Ethernet->currentText().trimmed());
    } else {
        emit OpenSerialSignal(ui->comboBox_Serial->currentText().trimmed());
    }
    hide();
}

void Create::chooseDemoSensor()
{
    emit demoSensorChosen(ui->LaserSensorType->currentIndex());
    hide();
}

void Create::UpdateSerialPortSetting()
{
    // Drops the ports that have gone since the last refresh.
    ui->comboBox_Serial->clear();
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        ui->comboBox_Serial->addItem(port.portName());
}

void Create::UpdateEthernetSetting()
{
    sendDiscoveryRequest(socket_, discovery_);
}

void Create::ReadEthernetReceiveData()
{
    const QVector<DiscoveryAnswer> answers = readDiscoveryAnswers(socket_);
    showDiscoveryAnswers(ui->comboBox_Ethernet, answers);
    for (const DiscoveryAnswer &answer : answers) {
        // An answer without a mode is still listed by its address.
        if (!answer.mode.isEmpty())
            emit OpenEthernetMode(answer.mode);
    }
}

void Create::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

} // namespace fieldsmith
