#pragma once

// The vehicle a design is sized for: its outline around the scanner, its brakes and reaction
// times, the supplements of the stopping-distance rule and the speed/steering cases that select
// the area groups. Read from and written to a JSON file of a fixed form (docs/vehicle.md). Pure
// value code: no QObject, no file system.
//
// Units: mm, mm/s, mm/s^2, s, degrees. The scanner is the origin, +Y ahead, +X to the right; a
// positive steering angle turns to the left (counter-clockwise, as the angles of the tables).

#include <QByteArray>
#include <QString>
#include <QVector>

namespace fieldsmith {

// One speed/steering case: the group it selects and the case channel it is written to.
struct VehicleCase {
    int group = 0;            // 0..63
    double speedMin = 0;      // mm/s, >= 0
    double speedMax = 0;      // mm/s, >= speedMin
    int steerMin = 0;         // degrees, -89..89
    int steerMax = 0;         // degrees, steerMin..89
    int operationMode = 0;    // 0..4

    bool operator==(const VehicleCase &o) const;
    bool operator!=(const VehicleCase &o) const { return !(*this == o); }
};

struct VehicleProfile {
    // "vehicle"
    double front = 0;                // scanner to the front edge along +Y, >= 0
    double left = 0;                 // the vehicle's extent left of the scanner, >= 0
    double right = 0;                // ... right of the scanner, >= 0
    double wheelbase = 0;            // > 0
    double deceleration = 0;         // > 0
    double controlResponseTime = 0;  // t_vehicle, >= 0
    // "scanner"
    double scannerResponseTime = 0;  // t_scanner, >= 0
    // "supplements", each >= 0
    double measurement = 0;
    double reflector = 0;
    double ground = 0;
    double side = 0;
    // "warning": the extra lead times of Out 2 and Out 3, 0 <= out2LeadTime <= out3LeadTime
    double out2LeadTime = 0;
    double out3LeadTime = 0;
    // "caseChannel": mm/s per step of the case channel's speed, > 0
    double speedUnit = 10;

    QVector<VehicleCase> cases;  // at least one, each group named once

    bool operator==(const VehicleProfile &o) const;
    bool operator!=(const VehicleProfile &o) const { return !(*this == o); }
};

// The example of docs/vehicle.md: a small vehicle with a slow and a fast case straight ahead.
VehicleProfile exampleVehicleProfile();

// The speed range of a case as the case channel carries it: floor(speedMin / speedUnit) and
// ceil(speedMax / speedUnit), each within -300..300.
constexpr int CaseSpeedLimit = 300;
struct CaseSpeeds {
    long long min = 0;
    long long max = 0;
};
CaseSpeeds caseSpeeds(const VehicleCase &c, double speedUnit);

// Strict: every key of the form and no other, numbers where numbers belong, values in physical
// sense, case speeds that fit the case channel. False with the first problem, naming its key
// (e.g. "vehicle.deceleration must be greater than 0"), in `error`; `profile` is then untouched.
bool readVehicleProfile(const QByteArray &json, VehicleProfile *profile, QString *error);

// The same checks on a profile built elsewhere (the vehicle dialog). Empty when it is sound.
QString vehicleProfileProblem(const VehicleProfile &profile);

// The file form, indented (keys in alphabetical order within each object).
QByteArray vehicleProfileToJson(const VehicleProfile &profile);

} // namespace fieldsmith
