// Arbitrary bytes through the recording reader: it either refuses them with a message or indexes
// whole records only, in time order, and every revolution it hands out either decodes within the
// bounds of a revolution or says why not. A decoded revolution survives the writer's encoding.
// Anything else aborts.

#include "recording_file.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace fieldsmith;

namespace {
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "recording invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    RecordingFile file;
    QString error;
    if (!file.openBytes(bytes, &error)) {
        require(!error.isEmpty(), "a refusal says why");
        return 0;
    }
    const RecordingIndex &index = file.index();
    require(index.wholeBytes <= static_cast<qint64>(size), "whole records within the bytes");
    require(index.damage.isEmpty() == (index.wholeBytes == static_cast<qint64>(size)), "damage named exactly when bytes are left");
    uint32_t last = 0;
    for (const RecordEntry &e : index.records) {
        require(e.timeMs >= last, "times never decrease");
        last = e.timeMs;
        require(e.payloadOffset + e.payloadLength <= index.wholeBytes, "payload within the whole records");
    }
    for (int n = 0; n < file.revolutionCount(); ++n) {
        MeasuredRevolution r;
        if (!file.revolution(n, &r, &error)) {
            require(!error.isEmpty(), "an undecodable revolution says why");
            continue;
        }
        require(r.stepCount() <= 30000, "a revolution fits the clouds");
        for (const ScanSegment &s : r.segments)
            require(s.intensity.size() == s.distance.size(), "an intensity per step");
        if (!r.polled) {
            MeasuredRevolution again;
            require(decodeRevolutionPayload(revolutionPayload(r), &again, &error) && again == r,
                    "a decoded revolution survives the writer");
        }
    }
    return 0;
}
