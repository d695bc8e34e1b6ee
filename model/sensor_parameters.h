#pragma once

#include <cstdint>

namespace fieldsmith {

// The sensor's 22 configuration words, in wire order.
struct SensorParameters {
    static constexpr int WordCount = 22;

    int32_t ControlMode = 0;
    int32_t RS232BaudRate = 0;
    int32_t RS232CommVerify = 0;
    int32_t RS232StopBit = 0;
    int32_t RS485IDAddress = 127;
    int32_t RS485BaudRate = 0;
    int32_t RS485CommVerify = 0;
    int32_t RS485StopBit = 0;
    int32_t CANIDAddress = 127;
    int32_t CANBaudRate = 0;
    int32_t SensorOutputLogic = 0;
    int32_t ScanfMotorSpeed = 1200;
    int32_t ScanfMotorSyncMode = 0;
    int32_t ScanfMotorSyncAngle = 0;
    int32_t SensorInstallDir = 0;
    int32_t SensorZeroValue = 1780;
    int32_t SensorEtherMode = 0;
    int32_t SensorScanFerq = 0;
    int32_t SensorScanAngle = 0;
    int32_t ScanFilterLevel = 0;
    int32_t SensorIPAddressHigh = 49320;
    int32_t SensorIPAddressLow = 344;

    int32_t &word(int index);
    int32_t word(int index) const;

    // The defaults of the parameter dock's reset; words 16 to 19 are left as they are.
    void resetToDefaults();
};

} // namespace fieldsmith
