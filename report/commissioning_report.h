#pragma once

// The commissioning report: a PDF that proves what a sensor was set up with. A cover (model, file,
// fingerprint, date, program version, the sensor parameters by name), then one page per group that
// has areas: its three outputs drawn from the same outlines as the view, black on white with a
// scale bar and the sensor's blind quarter, the vertex tables, the area parameters and the case
// channel. With a vehicle, the cover is followed by its profile, the stopping distance of each case
// and the check of the design against it. Needs a QGuiApplication (fonts); draws nothing on screen.

#include "design.h"
#include "vehicle_profile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace fieldsmith {

struct ReportInput {
    Design design;
    QString fileName;        // shown on the cover
    QDateTime created;
    QString programVersion;
    QStringList damage;       // what the file's reader forgave, when a damaged file is reported all the same
    bool hasVehicle = false;  // the vehicle the design is sized for, when one is given
    VehicleProfile vehicle;
};

// False with a reason when the file cannot be written.
bool writeCommissioningReport(const QString &pdfPath, const ReportInput &input, QString *error);

} // namespace fieldsmith
