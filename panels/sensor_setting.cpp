#include "sensor_setting.h"

#include "design.h"
#include "project_file.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTextStream>

using fieldsmith::ProjectReadReport;
using fieldsmith::ScanBuffers;
using fieldsmith::SensorParameters;

namespace {

// Control indexes in file order; words 0 to 19 sit at the control of the same index.
constexpr int RS485StopBitControl = 7;
constexpr int RS485IDAddressControl = 4;
constexpr int CANIDAddressControl = 8;
constexpr int MotorSpeedControl = 11;
constexpr int MotorSyncModeControl = 12;
constexpr int MotorSyncAngleControl = 13;
constexpr int InstallDirControl = 14;
constexpr int ZeroValueControl = 15;
constexpr int EtherModeControl = 16;
constexpr int ScanFerqControl = 17;
constexpr int ScanAngleControl = 18;
constexpr int FilterLevelControl = 19;
constexpr int FirstOctetControl = 20;
// Words 0 to 15 are shown and taken whatever the link type.
constexpr int WordsShownAlways = 16;

} // namespace

QWidget *SENSOR_SETTING::Control::widget() const
{
    return combo ? static_cast<QWidget *>(combo) : spin;
}

int SENSOR_SETTING::Control::value() const
{
    return combo ? combo->currentIndex() : spin->value();
}

void SENSOR_SETTING::Control::setValue(int value) const
{
    if (combo)
        combo->setCurrentIndex(value);
    else
        spin->setValue(value);
}

SENSOR_SETTING::SENSOR_SETTING(
    SensorParameters &parameters, const ScanBuffers &scanBuffers, QComboBox *ControlMode,
    QComboBox *RS232BaudRate, QComboBox *RS232CommVerify, QComboBox *RS232StopBit,
    QSpinBox *RS485IDAddress, QComboBox *RS485BaudRate, QComboBox *RS485CommVerify,
    QComboBox *RS485StopBit, QSpinBox *CANIDAddress, QComboBox *CANBaudRate,
    QComboBox *SensorOutputLogic, QSpinBox *ScanfMotorSpeed, QComboBox *ScanfMotorSyncMode,
    QComboBox *ScanfMotorSyncAngle, QComboBox *SensorInstallDir, QSpinBox *SensorZeroValue,
    QComboBox *SensorEtherMode, QComboBox *SensorScanFerq, QComboBox *SensorScanAngle,
    QComboBox *ScanFilterLevel, QSpinBox *SensorIPAddress1, QSpinBox *SensorIPAddress2,
    QSpinBox *SensorIPAddress3, QSpinBox *SensorIPAddress4, QObject *parent)
    : QObject(parent)
    , parameters_(parameters)
    , scanBuffers_(scanBuffers)
    , controls_{{ControlMode, nullptr},        {RS232BaudRate, nullptr},
                {RS232CommVerify, nullptr},    {RS232StopBit, nullptr},
                {nullptr, RS485IDAddress},     {RS485BaudRate, nullptr},
                {RS485CommVerify, nullptr},    {RS485StopBit, nullptr},
                {nullptr, CANIDAddress},       {CANBaudRate, nullptr},
                {SensorOutputLogic, nullptr},  {nullptr, ScanfMotorSpeed},
                {ScanfMotorSyncMode, nullptr}, {ScanfMotorSyncAngle, nullptr},
                {SensorInstallDir, nullptr},   {nullptr, SensorZeroValue},
                {SensorEtherMode, nullptr},    {SensorScanFerq, nullptr},
                {SensorScanAngle, nullptr},    {ScanFilterLevel, nullptr},
                {nullptr, SensorIPAddress1},   {nullptr, SensorIPAddress2},
                {nullptr, SensorIPAddress3},   {nullptr, SensorIPAddress4}}
{
    // The reset leaves the widgets connected.
    ResetParameters();
    // The motor and mounting words are shown for reference and never edited from the tool.
    for (int fixed : {ZeroValueControl, MotorSpeedControl, MotorSyncModeControl, MotorSyncAngleControl,
                      InstallDirControl})
        controls_[fixed].widget()->setEnabled(false);
}

void SENSOR_SETTING::ResetParameters()
{
    parameters_.resetToDefaults();
    // A narrower range than before clamps a value; that must not reach the record either.
    disconnectControls();
    controls_[RS485IDAddressControl].spin->setRange(1, 127);
    controls_[CANIDAddressControl].spin->setRange(1, 127);
    controls_[MotorSpeedControl].spin->setRange(1200, 2400);
    controls_[ZeroValueControl].spin->setRange(1000, 3000);
    UpdateParametersToDock();
}

void SENSOR_SETTING::UpdateParametersToDock()
{
    // Filling the widgets must not write the clamped or shifted values back into the record.
    disconnectControls();
    // Every word, whatever the link type: a field left showing an older design's value would be
    // taken for the record's, and written back by the user's next edit of it.
    fieldsmith::correctUnshownWords(parameters_);
    const std::array<int, fieldsmith::SensorLineCount> lines = fieldsmith::sensorLines(parameters_);
    for (int i = 0; i < ControlCount; ++i)
        controls_[i].setValue(lines[i]);
    connectControls();
}

void SENSOR_SETTING::UpdateParametersFromDock()
{
    takeFromDock(true);
}

void SENSOR_SETTING::takeFromDock(bool ethernetWords)
{
    // Spin box values rather than their texts: the same number, whatever digits the locale shows.
    for (int word = 0; word < WordsShownAlways; ++word)
        parameters_.word(word) = controls_[word].value();
    if (ethernetWords) {
        parameters_.SensorEtherMode = controls_[EtherModeControl].value();
        parameters_.SensorScanAngle = controls_[ScanAngleControl].value();
        parameters_.SensorIPAddressHigh =
            controls_[FirstOctetControl].value() * 256 + controls_[FirstOctetControl + 1].value();
        parameters_.SensorIPAddressLow =
            controls_[FirstOctetControl + 2].value() * 256 + controls_[FirstOctetControl + 3].value();
    }
    parameters_.SensorScanFerq = controls_[ScanFerqControl].value();
    parameters_.ScanFilterLevel = controls_[FilterLevelControl].value();
}

void SENSOR_SETTING::takeControl(int control)
{
    const int value = controls_[control].value();
    if (control < FirstOctetControl) {
        parameters_.word(control) = value;
        return;
    }
    // An octet changes its own byte of the address word; the other byte stays what the record
    // holds, even where its spin box could not show it.
    const int octet = control - FirstOctetControl;
    int32_t &word = octet < 2 ? parameters_.SensorIPAddressHigh : parameters_.SensorIPAddressLow;
    const int shift = octet % 2 == 0 ? 8 : 0;
    word = (word & ~(0xFF << shift)) | ((value & 0xFF) << shift);
}

static_assert(SENSOR_SETTING::ControlCount == fieldsmith::SensorLineCount, "one control per parameter line");

void SENSOR_SETTING::SaveSensorSection(QTextStream &out) const
{
    fieldsmith::writeSensorSection(out, parameters_);
}

void SENSOR_SETTING::LoadSensorSection(QTextStream &in)
{
    ProjectReadReport report;
    LoadSensorSection(in, report);
}

void SENSOR_SETTING::LoadSensorSection(QTextStream &in, ProjectReadReport &report)
{
    // The reader bounds each line as its widget would: an index the list does not have reads as
    // the first item rather than leaving the combo box empty and -1 in the record.
    fieldsmith::readSensorSection(in, parameters_, report);
    const std::array<int, fieldsmith::SensorLineCount> lines = fieldsmith::sensorLines(parameters_);
    disconnectControls();
    for (int i = 0; i < ControlCount; ++i)
        controls_[i].setValue(lines[i]);
    connectControls();
    takeFromDock(true);
}

void SENSOR_SETTING::enableForLinkType(int linkType)
{
    const bool ethernet = linkType == 1;
    for (int i = 0; i <= RS485StopBitControl; ++i)
        controls_[i].widget()->setEnabled(!ethernet);
    for (int i : {EtherModeControl, ScanFerqControl, ScanAngleControl, FirstOctetControl,
                  FirstOctetControl + 1, FirstOctetControl + 2, FirstOctetControl + 3})
        controls_[i].widget()->setEnabled(ethernet);
}

void SENSOR_SETTING::connectControls()
{
    // A change writes the word of that one field: the others hold the record's values already.
    for (int i = 0; i < ControlCount; ++i) {
        const Control &control = controls_[i];
        if (control.combo)
            connect(control.combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, i] { takeControl(i); });
        else
            connect(control.spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, i] { takeControl(i); });
    }
}

void SENSOR_SETTING::disconnectControls()
{
    for (const Control &control : controls_)
        disconnect(control.widget(), nullptr, this, nullptr);
}
