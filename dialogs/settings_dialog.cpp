/*
 * Keeps a record of serial line parameters and the form that edits it. The boxes carry the numeric
 * values as item data, and updateSettings() copies the whole form into the record. Enter does that
 * before it sends the port name, so a receiver that calls GetSettings() sees the new values.
 * Choosing another baud rate entry also refreshes the record at once.
 */
#include "settings_dialog.h"

#include "ui_settingsdialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSerialPortInfo>

SettingsDialog::SettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SettingsDialog)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    customBaudRate_ = new QIntValidator(0, 4000000, this);
    // Without this, pressing Enter on a typed rate would add it to the list as an entry without
    // data, which here means the custom entry.
    ui->baudRateBox->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->Enter, &QPushButton::clicked, this, &SettingsDialog::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Filled before the connection below, so that adding the first rate doesn't run the slot while
    // the other boxes are still empty.
    fillParameters();
    connect(ui->baudRateBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomBaudRatePolicy);
    fillPortsInfo();
    // The first record of the form; until now the port name was empty and fillPortsInfo() had
    // nothing to keep.
    updateSettings();
}

SettingsDialog::~SettingsDialog()
{
    delete ui;
}

// The entries stay the same in both languages: their texts also go into the connection message.
void SettingsDialog::fillParameters()
{
    for (int rate : {576000, 115200, 9600, 19200, 38400})
        ui->baudRateBox->addItem(QString::number(rate), rate);
    // Having no item data is what marks this entry as custom; both checkCustomBaudRatePolicy() and
    // updateSettings() test for it.
    ui->baudRateBox->addItem(QStringLiteral("Custom"));

    for (int bits : {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8})
        ui->dataBitsBox->addItem(QString::number(bits), bits);
    // Row 3 is 8 data bits. The other boxes stay on their first row: 576000, no parity, one stop
    // bit, no flow control.
    ui->dataBitsBox->setCurrentIndex(3);

    ui->parityBox->addItem(QStringLiteral("None"), QSerialPort::NoParity);
    ui->parityBox->addItem(QStringLiteral("Even"), QSerialPort::EvenParity);
    ui->parityBox->addItem(QStringLiteral("Odd"), QSerialPort::OddParity);
    ui->parityBox->addItem(QStringLiteral("Mark"), QSerialPort::MarkParity);
    ui->parityBox->addItem(QStringLiteral("Space"), QSerialPort::SpaceParity);

    // The data must be the enumerator, not the row or the text: 1.5 stop bits has the value 3 and
    // 2 stop bits the value 2.
    ui->stopBitsBox->addItem(QStringLiteral("1"), QSerialPort::OneStop);
    ui->stopBitsBox->addItem(QStringLiteral("1.5"), QSerialPort::OneAndHalfStop);
    ui->stopBitsBox->addItem(QStringLiteral("2"), QSerialPort::TwoStop);

    ui->flowControlBox->addItem(QStringLiteral("None"), QSerialPort::NoFlowControl);
    ui->flowControlBox->addItem(QStringLiteral("RTS/CTS"), QSerialPort::HardwareControl);
    ui->flowControlBox->addItem(QStringLiteral("XON/XOFF"), QSerialPort::SoftwareControl);
}

void SettingsDialog::update()
{
    updateSettings();
    emit OpenSerialSignal(settings_.name);
    hide();
}

void SettingsDialog::fillPortsInfo()
{
    QComboBox *ports = ui->serialPortInfoListBox;
    ports->clear();
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports->addItem(info.portName());
    // The port in use stays chosen after a refresh; a typed path the system does not list (a
    // pseudo-terminal, a symlinked adapter) stays only while it still exists.
    const QString current = settings_.name;
    if (current.isEmpty())
        return;
    const int listed = ports->findText(current);
    if (listed >= 0)
        ports->setCurrentIndex(listed);
    else if (QFileInfo::exists(current))
        ports->setEditText(current);
}

void SettingsDialog::checkCustomBaudRatePolicy(int idx)
{
    const bool custom = !ui->baudRateBox->itemData(idx).isValid();
    // Leaving the custom entry destroys the line edit, so the validator has to be set again each
    // time the box becomes editable.
    ui->baudRateBox->setEditable(custom);
    if (custom) {
        // Removes the word "Custom"; until a number is typed the recorded rate is 0.
        ui->baudRateBox->clearEditText();
        ui->baudRateBox->lineEdit()->setValidator(customBaudRate_);
    }
    updateSettings();
}

void SettingsDialog::updateSettings()
{
    settings_.name = ui->serialPortInfoListBox->currentText();

    QComboBox *baud = ui->baudRateBox;
    if (!baud->currentData().isValid()) {
        // The validator lets a number above the range be typed on its way to a shorter one;
        // such a number counts as no number.
        QString typed = baud->currentText();
        int position = 0;
        const bool acceptable = customBaudRate_->validate(typed, position) == QValidator::Acceptable;
        // Read in the validator's own locale, so what it accepted is understood the same way.
        // "250000" gives 250000; "4500000" is above the limit and gives 0, as does an empty text.
        settings_.baudRate = acceptable ? customBaudRate_->locale().toInt(typed) : 0;
    } else {
        settings_.baudRate = baud->currentData().toInt();
    }
    settings_.baudRateText = QString::number(settings_.baudRate);

    settings_.dataBits = ui->dataBitsBox->currentData().toInt();
    settings_.dataBitsText = ui->dataBitsBox->currentText();
    settings_.parity = ui->parityBox->currentData().toInt();
    settings_.parityText = ui->parityBox->currentText();
    settings_.stopBits = ui->stopBitsBox->currentData().toInt();
    settings_.stopBitsText = ui->stopBitsBox->currentText();
    settings_.flowControl = ui->flowControlBox->currentData().toInt();
    settings_.flowControlText = ui->flowControlBox->currentText();
}

void SettingsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
