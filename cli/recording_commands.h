#pragma once

// The command line's recorded drives: record a sensor's live scan, test a design against a
// recording, export a recording as a table.

#include "link_config.h"

#include <QString>

class QTextStream;

namespace fieldsmith {

struct RecordingCommandOptions {
    QString sensor;       // record: the sensor URL
    int seconds = 0;      // record: how long
    int model = 0;        // record: the sensor model the values are limited for
    QString output;       // record, export: the file written
    QString design;       // evaluate
    QString recording;    // evaluate, export: the recording read
    int group = 0;        // evaluate: -1 follows the recorded inputs
    bool json = false;    // evaluate
    bool quiet = false;
    LinkTimings timings;
};

// Each returns the program's exit code (cli_app.h).
int recordCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err);
int evaluateCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err);
int exportCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err);

} // namespace fieldsmith
