/*
 * Judges a design against a recorded drive and turns the on and off bits of each output into
 * trips. evaluateDrive picks a group for each revolution, asks that group's OutputEvaluator for
 * the bits and feeds them to a TripCollector; the recorded IO states go through a second
 * collector, so both lists follow the same rules. A collector must be fed in time order, with
 * finish() as its last call.
 */
#include "drive_evaluation.h"

#include "output_evaluation.h"

#include <algorithm>
#include <memory>

namespace fieldsmith {

int groupOfInputs(int inport)
{
    return static_cast<int>(std::min<uint>(static_cast<uint>(inport), AreaModel::GroupCount - 1));
}

namespace {

// Turns a sequence of (time, bits) into trips per output.
class TripCollector {
public:
    explicit TripCollector(QVector<Trip> (&trips)[3]) : trips_(trips) {}
    void add(uint32_t timeMs, int bits, int revolution, int group)
    {
        // Only changes matter: bit k off, on, on, off at 0, 100, 200 and 300 ms makes one trip
        // from 100 to 300. A group change during a trip does not split it.
        for (int k = 0; k < 3; ++k) {
            const bool on = bits & (1 << k);
            if (on && !open_[k]) {
                Trip t;
                t.startMs = timeMs;
                t.firstRevolution = revolution;
                t.group = group;
                trips_[k].append(t);
                open_[k] = true;
            } else if (!on && open_[k]) {
                trips_[k].last().endMs = timeMs;
                open_[k] = false;
            }
        }
    }
    void finish(uint32_t endMs)
    {
        for (int k = 0; k < 3; ++k) {
            if (open_[k]) {
                // Keeps the end from falling before the start, which would wrap the unsigned
                // duration.
                trips_[k].last().endMs = std::max(endMs, trips_[k].last().startMs);
                trips_[k].last().open = true;
            }
        }
    }

private:
    QVector<Trip> (&trips_)[3];
    // While open_[k] is set, the last entry of trips_[k] is the running trip, so last() has
    // something to return.
    bool open_[3] = {false, false, false};
};

} // namespace

DriveEvaluation evaluateDrive(const RecordingFile &recording, const Design &design, int group)
{
    DriveEvaluation result;
    result.durationMs = recording.durationMs();
    const QVector<IoSample> &io = recording.ioSamples();
    const int count = recording.revolutionCount();
    result.bits.resize(count);
    result.groups.resize(count);

    std::unique_ptr<OutputEvaluator> evaluators[AreaModel::GroupCount];
    const auto evaluator = [&](int g) -> const OutputEvaluator & {
        // Built on first use and kept, so a group's outlines are computed once and its cached rays
        // serve later revolutions. g indexes the array directly and must stay below GroupCount.
        if (!evaluators[g])
            evaluators[g] = std::make_unique<OutputEvaluator>(design.groups.value(g), design.deviceType);
        return *evaluators[g];
    };

    TripCollector collector(result.trips);
    int ioAt = -1;  // the latest IO record at or before the revolution
    MeasuredRevolution revolution;
    for (int n = 0; n < count; ++n) {
        const uint32_t time = recording.revolutionTime(n);
        int g = group;
        if (group < 0) {
            // ioAt only moves forward, which relies on both sequences being in time order.
            while (ioAt + 1 < io.size() && io[ioAt + 1].timeMs <= time)
                ++ioAt;
            g = io.isEmpty() ? 0 : groupOfInputs(io[std::max(ioAt, 0)].inport);
        }
        int bits = 0;
        QString why;
        if (recording.revolution(n, &revolution, &why)) {
            bits = evaluator(g).outputs(revolution);
        } else {
            // The bits stay 0 here, so a running trip ends at this revolution. Only the first
            // reason is kept.
            if (result.undecodable++ == 0)
                result.firstProblem = why;
        }
        result.bits[n] = bits;
        result.groups[n] = g;
        collector.add(time, bits, n, g);
    }
    collector.finish(result.durationMs);

    TripCollector recorded(result.recordedTrips);
    for (const IoSample &s : io)
        recorded.add(s.timeMs, s.outport & 0x07, -1, groupOfInputs(s.inport));
    recorded.finish(result.durationMs);
    return result;
}

} // namespace fieldsmith
