/*
 * Gives the named configuration words a number through a table of member pointers, so that callers
 * can walk them in wire order, and restores the defaults while sparing four of them.
 */
#include "sensor_parameters.h"

namespace fieldsmith {

namespace {
// The position in this table is the index word() takes, so moving an entry changes which field a
// caller reads or writes.
int32_t SensorParameters::*const kWords[SensorParameters::WordCount] = {
    &SensorParameters::ControlMode,         &SensorParameters::RS232BaudRate,
    &SensorParameters::RS232CommVerify,     &SensorParameters::RS232StopBit,
    &SensorParameters::RS485IDAddress,      &SensorParameters::RS485BaudRate,
    &SensorParameters::RS485CommVerify,     &SensorParameters::RS485StopBit,
    &SensorParameters::CANIDAddress,        &SensorParameters::CANBaudRate,
    &SensorParameters::SensorOutputLogic,   &SensorParameters::ScanfMotorSpeed,
    &SensorParameters::ScanfMotorSyncMode,  &SensorParameters::ScanfMotorSyncAngle,
    &SensorParameters::SensorInstallDir,    &SensorParameters::SensorZeroValue,
    &SensorParameters::SensorEtherMode,     &SensorParameters::SensorScanFerq,
    &SensorParameters::SensorScanAngle,     &SensorParameters::ScanFilterLevel,
    &SensorParameters::SensorIPAddressHigh, &SensorParameters::SensorIPAddressLow,
};
} // namespace

// The index goes straight into the table and must lie in 0 to WordCount - 1.
int32_t &SensorParameters::word(int index) { return this->*kWords[index]; }
int32_t SensorParameters::word(int index) const { return this->*kWords[index]; }

void SensorParameters::resetToDefaults()
{
    // The assignment below resets the whole struct, so these four are saved first.
    const int32_t etherMode = SensorEtherMode, scanFerq = SensorScanFerq,
                  scanAngle = SensorScanAngle, filter = ScanFilterLevel;
    *this = SensorParameters();
    SensorEtherMode = etherMode;
    SensorScanFerq = scanFerq;
    SensorScanAngle = scanAngle;
    ScanFilterLevel = filter;
}

} // namespace fieldsmith
