/*
 * Cuts a stream of packets into revolutions and turns a revolution back into scan data.
 * addPacket() decodes each frame into a segment of the pending revolution until one ends at 315
 * degrees; the caller must then call take(), or the next packets are appended to the same
 * revolution. The way back rebuilds the frames with cloudFrameOf() and sends them through
 * applyCloudPacket(), while a polled scan is copied straight into its arrays.
 */
#include "revolution_frames.h"

#include "frame_codec.h"
#include "recording_file.h"

#include <algorithm>

namespace fieldsmith {

bool RevolutionAssembler::addPacket(const QByteArray &frame)
{
    const CloudHeader h = decodeCloudHeader(frame);
    // The count comes from the packet itself, so the length is checked before p runs over the
    // values: 4 bytes each, 2 of distance and 2 of intensity.
    if (frame.size() < frame::CloudHeaderLength + 4 * h.count)
        return false;
    // Full and still without an end at 315: everything pending goes and counts as one dropped
    // revolution, and the current packet becomes the first of the next.
    if (pending_.segments.size() >= recording::MaxSegments) {
        pending_ = MeasuredRevolution();
        ++dropped_;
    }
    ScanSegment segment;
    segment.startAngle = h.startAngle;
    segment.endAngle = h.endAngle;
    segment.distance.resize(h.count);
    segment.intensity.resize(h.count);
    const auto *p = reinterpret_cast<const uchar *>(frame.constData()) + frame::CloudHeaderLength;
    for (int i = 0; i < h.count; ++i, p += 4) {
        // Low byte first: the bytes 0x34 0x12 give 0x1234. cloudFrameOf() writes them in the same
        // order.
        segment.distance[i] = static_cast<uint16_t>(p[0] | (p[1] << 8));
        segment.intensity[i] = static_cast<uint16_t>(p[2] | (p[3] << 8));
    }
    pending_.segments.append(segment);
    return h.endAngle == 315;
}

MeasuredRevolution RevolutionAssembler::take()
{
    MeasuredRevolution done = pending_;
    pending_ = MeasuredRevolution();
    return done;
}

QByteArray cloudFrameOf(const ScanSegment &segment, int index)
{
    const int n = segment.distance.size();
    QByteArray frame(frame::CloudHeaderLength + 4 * n, '\0');
    std::copy_n("Cloud", 5, frame.begin());
    frame[5] = static_cast<char>(index);
    putU16(frame, 6, segment.startAngle);
    putU16(frame, 8, segment.endAngle);
    putU16(frame, 10, n);
    char *p = frame.data() + frame::CloudHeaderLength;
    for (int i = 0; i < n; ++i, p += 4) {
        const uint16_t d = segment.distance[i];
        // A segment with fewer intensities than distances gets 0 for the missing ones, so the
        // frame keeps its 4 bytes per value.
        const uint16_t v = i < segment.intensity.size() ? segment.intensity[i] : 0;
        p[0] = static_cast<char>(d & 0xFF);
        p[1] = static_cast<char>(d >> 8);
        p[2] = static_cast<char>(v & 0xFF);
        p[3] = static_cast<char>(v >> 8);
    }
    return frame;
}

void applyRevolution(const MeasuredRevolution &revolution, ScanBuffers &scan, int maxRange)
{
    if (revolution.polled) {
        if (revolution.segments.isEmpty())
            return;
        const ScanSegment &s = revolution.segments[0];
        for (int i = 0; i < ScanBuffers::ScanValueCount; ++i) {
            // value(i) gives 0 past the end, so a short scan also overwrites what an earlier one
            // left in the rest of the array.
            scan.ScanDistance[i] = static_cast<uint16_t>(std::min<int>(s.distance.value(i), maxRange));
            scan.ScanIntensity[i] = static_cast<uint16_t>(std::min<int>(s.intensity.value(i), maxRange));
        }
        return;
    }
    // A revolution starts from index 0, whatever the stream left behind before it.
    scan.CloudWriteIndex = 0;
    for (int k = 0; k < revolution.segments.size(); ++k)
        applyCloudPacket(cloudFrameOf(revolution.segments[k], k), scan, maxRange);
}

} // namespace fieldsmith
