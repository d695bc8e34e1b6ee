#pragma once

// A design tested against a recorded drive: for every revolution what the outputs of the design
// would have shown, and from that, per output, when it would have tripped and for how long; the
// sensor's own recorded outputs the same way, to set beside them. The command line's evaluate and
// the window's time strip both show this.

#include "design.h"
#include "recording_file.h"

#include <QString>
#include <QVector>

namespace fieldsmith {

struct Trip {
    uint32_t startMs = 0;
    uint32_t endMs = 0;     // the first revolution (or IO record) without it; the end of the drive if none
    int firstRevolution = -1;  // -1 for recorded trips
    int group = 0;             // the group in use when it began
    bool open = false;         // still on when the drive ends
    uint32_t durationMs() const { return endMs - startMs; }
};

struct DriveEvaluation {
    QVector<int> bits;             // per revolution, bit k: output k + 1 on
    QVector<int> groups;           // per revolution, the group judged with
    QVector<Trip> trips[3];        // of the design
    QVector<Trip> recordedTrips[3];  // of the sensor, from its recorded IO states
    uint32_t durationMs = 0;
    int undecodable = 0;           // revolutions whose records did not decode (counted as all off)
    QString firstProblem;
};

// `group` 0..63 judges every revolution with that group; -1 follows the recorded inputs as the
// monitoring mode does (Inport as the group number, the latest IO record at or before the
// revolution; before the first one, the first one's group).
DriveEvaluation evaluateDrive(const RecordingFile &recording, const Design &design, int group);

// The group the inputs select, as the monitoring mode takes it: Inport read unsigned, at most 63.
int groupOfInputs(int inport);

} // namespace fieldsmith
