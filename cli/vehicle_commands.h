#pragma once

// The command line's vehicle commands: `generate` (areas and case channels from a vehicle file) and
// `check` (a design against a vehicle file), and the vehicle-file reading `report` shares.

#include "vehicle_profile.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace fieldsmith {

struct VehicleCommand {
    QStringList positional;
    QString vehicle;   // --vehicle
    QString base;      // --base
    QString output;    // -o
    int model = -1;    // --model
    bool json = false;
    bool quiet = false;
};

// A vehicle file read strictly; false with "<path>: <problem naming the key>".
bool loadVehicleFile(const QString &path, VehicleProfile *profile, QString *error);

// The stopping distance of each case as a fixed-width table, one line per case (mm, mm/s).
QString stoppingDistanceTable(const VehicleProfile &profile);

// Exit codes as the rest of the command line: 0 done, 1 areas cut at the model's range (the file
// is written all the same), 2 usage, a bad vehicle file or a file that cannot be read or written.
int runGenerate(const VehicleCommand &command, QTextStream &out, QTextStream &err);
// 0 nothing found, 1 problems (one line each, or JSON), 2 usage, a bad vehicle file or design file.
int runCheck(const VehicleCommand &command, QTextStream &out, QTextStream &err);

} // namespace fieldsmith
