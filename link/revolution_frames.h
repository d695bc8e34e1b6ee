#pragma once

// Between "Cloud" packets and whole revolutions: the link's stream cut into revolutions for a
// recording, and a recorded revolution put back into the scan record exactly as the link put the
// live one there (through the same packet decoding), so a replay draws what the live scan drew.

#include "scan_buffers.h"
#include "scan_revolution.h"

#include <QByteArray>

namespace fieldsmith {

// Collects the packets of the stream; a packet ending at 315 degrees completes a revolution, as it
// does for the link. Packets of a revolution that never completes are dropped once a revolution
// could hold no more of them.
class RevolutionAssembler {
public:
    // True when `frame` (a whole "Cloud" packet) completed a revolution; take() then gives it.
    bool addPacket(const QByteArray &frame);
    MeasuredRevolution take();
    void reset()
    {
        pending_ = MeasuredRevolution();
        dropped_ = 0;
    }
    // Revolutions dropped since the reset because they never completed.
    int dropped() const { return dropped_; }

private:
    MeasuredRevolution pending_;
    int dropped_ = 0;
};

// The "Cloud" packet that carries `segment` (packet index byte `index`).
QByteArray cloudFrameOf(const ScanSegment &segment, int index);

// Puts `revolution` into the scan record as the link does with live data: a streamed one packet by
// packet into the clouds (LinkType 1 then), a polled one into ScanDistance and ScanIntensity, every
// value limited to `maxRange`.
void applyRevolution(const MeasuredRevolution &revolution, ScanBuffers &scan, int maxRange);

} // namespace fieldsmith
