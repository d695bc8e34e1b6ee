#pragma once

#include <QDialog>
#include <QString>

class QIntValidator;

namespace Ui {
class SettingsDialog;
}

// The serial line parameters the main window opens a serial link with, numbers for the port and
// texts for the connection message.
struct SerialSettings {
    QString name;
    int baudRate = 0;
    QString baudRateText;
    int dataBits = 0;  // a QSerialPort::DataBits value
    QString dataBitsText;
    int parity = 0;  // a QSerialPort::Parity value
    QString parityText;
    int stopBits = 0;  // a QSerialPort::StopBits value
    QString stopBitsText;
    int flowControl = 0;  // a QSerialPort::FlowControl value
    QString flowControlText;
};

// The serial port and line parameters dialog. It keeps the parameters that every serial link uses,
// whichever dialog named the port.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget *parent = nullptr);
    ~SettingsDialog() override;

    SerialSettings GetSettings() const { return settings_; }
    Ui::SettingsDialog *form() const { return ui; }

signals:
    // The port name as chosen or typed; empty when no port is there.
    void OpenSerialSignal(QString name);

public slots:
    // Enter: takes the form's choices into the record, names the port and hides the dialog.
    // It hides QWidget::update(); a repaint goes through QWidget::update explicitly.
    void update();
    // Lists the system's serial ports again, keeping the port in use chosen.
    void fillPortsInfo();
    // The entry without a baud rate lets a rate be typed.
    void checkCustomBaudRatePolicy(int idx);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillParameters();
    void updateSettings();

    Ui::SettingsDialog *ui;
    QIntValidator *customBaudRate_;
    SerialSettings settings_;
};
