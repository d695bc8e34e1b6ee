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

// A streamed revolution in the 540 half-degree steps of a polled scan (step i at 225 - i / 2
// degrees): each step takes the distance and intensity of the cloud point whose angle falls in
// it, the nearest to the step's angle when several do, and 0 when none does.
void cloudAsScanSteps(const ScanBuffers &scan, uint16_t (&distance)[ScanBuffers::ScanValueCount],
                      uint16_t (&intensity)[ScanBuffers::ScanValueCount]);

} // namespace fieldsmith
