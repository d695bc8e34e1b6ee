#pragma once

#include <cstdint>

namespace fieldsmith {

// The latest scan in both forms it arrives in, and the link settings that say how to read it.
struct ScanBuffers {
    static constexpr int CloudCapacity = 30000;
    static constexpr int ScanValueCount = 540;

    int32_t CloudDistanceX[CloudCapacity] = {};
    int32_t CloudDistanceY[CloudCapacity] = {};
    int32_t CloudIntensityX[CloudCapacity] = {};
    int32_t CloudIntensityY[CloudCapacity] = {};
    int32_t CloudWriteIndex = 0;
    int32_t CloudPointCount = 0;
    uint16_t ScanDistance[ScanValueCount] = {};
    uint16_t ScanIntensity[ScanValueCount] = {};
    int32_t LinkType = 0;      // 0 serial, 1 Ethernet
    int32_t EthernetMode = 0;  // 0 TCP, 1 UDP
    int32_t DisplayMode = 0;   // 0 graph, 1 cloud, 2 line
};

} // namespace fieldsmith
