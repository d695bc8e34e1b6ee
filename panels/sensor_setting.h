#pragma once

#include <QObject>

class QComboBox;
class QSpinBox;
class QTextStream;
class QWidget;

namespace fieldsmith {
struct ProjectReadReport;
struct ScanBuffers;
struct SensorParameters;
} // namespace fieldsmith

// Keeps the sensor parameter dock and the parameter record equal, and reads and writes the
// parameter section of a project file.
class SENSOR_SETTING : public QObject {
    Q_OBJECT
public:
    static constexpr int ControlCount = 24;

    // The record and the form's widgets are not owned. The scan record tells which link type is
    // selected; the widgets come in the order of the project file's parameter lines.
    SENSOR_SETTING(fieldsmith::SensorParameters &parameters, const fieldsmith::ScanBuffers &scanBuffers,
                   QComboBox *ControlMode, QComboBox *RS232BaudRate, QComboBox *RS232CommVerify,
                   QComboBox *RS232StopBit, QSpinBox *RS485IDAddress, QComboBox *RS485BaudRate,
                   QComboBox *RS485CommVerify, QComboBox *RS485StopBit, QSpinBox *CANIDAddress,
                   QComboBox *CANBaudRate, QComboBox *SensorOutputLogic, QSpinBox *ScanfMotorSpeed,
                   QComboBox *ScanfMotorSyncMode, QComboBox *ScanfMotorSyncAngle,
                   QComboBox *SensorInstallDir, QSpinBox *SensorZeroValue, QComboBox *SensorEtherMode,
                   QComboBox *SensorScanFerq, QComboBox *SensorScanAngle, QComboBox *ScanFilterLevel,
                   QSpinBox *SensorIPAddress1, QSpinBox *SensorIPAddress2, QSpinBox *SensorIPAddress3,
                   QSpinBox *SensorIPAddress4, QObject *parent = nullptr);

    // Defaults into the record (words 16 to 19 kept) and the dock.
    void ResetParameters();

    // The "SensorSetting" line and the 24 parameter lines, from the record: on a serial link the
    // Ethernet words are those a write to the sensor would send, not what the idle widgets show.
    void SaveSensorSection(QTextStream &out) const;
    // Skips to the "SensorSetting" line, sets the 24 widgets from the lines after it and takes
    // every word of the record from the dock, the Ethernet words included whatever the link type,
    // so that the record holds what the dock shows. What the reader had to forgive goes into
    // `report`.
    void LoadSensorSection(QTextStream &in);
    void LoadSensorSection(QTextStream &in, fieldsmith::ProjectReadReport &report);

    // Serial link (0): the serial controls enabled and the Ethernet ones disabled; Ethernet
    // link (1): the other way round. The remaining widgets are not touched.
    void enableForLinkType(int linkType);

public slots:
    // Every word of the record into the widgets, whatever the link type; nothing is written back
    // but the corrections of words the dock cannot show.
    void UpdateParametersToDock();
    // Every word from the widgets. A widget the user changes writes its own word only.
    void UpdateParametersFromDock();

private:
    struct Control {
        QComboBox *combo = nullptr;
        QSpinBox *spin = nullptr;
        QWidget *widget() const;
        int value() const;
        void setValue(int value) const;
    };

    void connectControls();
    void disconnectControls();
    void takeFromDock(bool ethernetWords);
    void takeControl(int control);

    fieldsmith::SensorParameters &parameters_;
    const fieldsmith::ScanBuffers &scanBuffers_;
    Control controls_[ControlCount];
};
