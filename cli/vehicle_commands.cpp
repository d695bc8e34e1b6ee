/*
 * Turns a vehicle file into a design, or checks a design against one, and reports the outcome as
 * text or JSON. Both commands test their arguments first, then read the vehicle file, then any
 * design; the first failure ends the run with 2 before anything goes to `out`. The calculations
 * belong to the vehicle and design functions called here; this code only passes their results on
 * to a file, a table or a list of findings. Messages about bad input go to `err`, so `out` can be
 * piped.
 */
#include "vehicle_commands.h"

#include "design_file.h"
#include "device_type.h"
#include "file_commit.h"
#include "vehicle_check.h"
#include "vehicle_fields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>

namespace fieldsmith {

namespace {

// A vehicle file is a few hundred bytes; anything this large is not one.
constexpr qint64 kVehicleFileLimit = 1024 * 1024;

// Returns 2 itself, so a command can report and leave in a single `return usage(...)`.
int usage(QTextStream &err, const QString &why)
{
    err << "fieldsmith-cli: " << why << "\n(fieldsmith-cli --help lists the commands)\n";
    return 2;
}

// These words are the `kind` values of the JSON output, so changing one changes the format that
// scripts read. The switch has no default, which lets a compiler warn when a new kind is left out;
// the empty string at the end is for a value that matches no case.
QString kindName(VehicleFindingKind kind)
{
    switch (kind) {
    case VehicleFindingKind::NoArea: return QStringLiteral("noArea");
    case VehicleFindingKind::Shortfall: return QStringLiteral("shortfall");
    case VehicleFindingKind::NotInside: return QStringLiteral("notInside");
    case VehicleFindingKind::CaseChannel: return QStringLiteral("caseChannel");
    case VehicleFindingKind::SpeedGap: return QStringLiteral("speedGap");
    case VehicleFindingKind::SpeedOverlap: return QStringLiteral("speedOverlap");
    case VehicleFindingKind::BeyondRange: return QStringLiteral("beyondRange");
    case VehicleFindingKind::Wire: return QStringLiteral("wire");
    }
    return QString();
}

// One decimal place, with halves going away from zero: 12.34 becomes 12.3 and -0.25 becomes -0.3.
// Infinity passes through unchanged, so a caller has to test for it separately.
double rounded(double v) { return std::round(v * 10) / 10; }

} // namespace

// `error` is written only on failure and without a null test. Each of the three steps, opening,
// reading and parsing, puts the path in front of its reason, so callers print the message as it
// is.
bool loadVehicleFile(const QString &path, VehicleProfile *profile, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Through the same cap whatever it is: a pipe says its size only by ending.
    QByteArray bytes;
    QString problem;
    if (!readWithin(file, kVehicleFileLimit, QStringLiteral("a vehicle file"), &bytes, &problem)) {
        *error = QStringLiteral("%1: %2").arg(path, problem);
        return false;
    }
    if (!readVehicleProfile(bytes, profile, &problem)) {
        *error = QStringLiteral("%1: %2").arg(path, problem);
        return false;
    }
    return true;
}

// The column widths below add up to the header line, so a changed heading needs its width changed
// too: "  Speed mm/s" is 12 characters, as is the speed cell. The stream writes straight into
// `text`, which is why no flush comes before the return.
QString stoppingDistanceTable(const VehicleProfile &profile)
{
    QString text;
    QTextStream s(&text);
    // Padding never shortens a value: one longer than its width pushes the rest of its row to the
    // right.
    const auto cell = [&](const QString &v, int width) { s << v.rightJustified(width); };
    const auto mm = [](double v) { return QString::number(v, 'f', 0); };
    s << "Group  Speed mm/s  Channel  Steering  Mode    S_Br    S_A   Out 1   Out 2   Out 3   (mm)\n";
    for (const VehicleCase &c : profile.cases) {
        const StoppingDistance d = stoppingDistance(profile, c);
        const CaseSpeeds speeds = caseSpeeds(c, profile.speedUnit);
        cell(QString::number(c.group), 5);
        cell(QStringLiteral("%1-%2").arg(mm(c.speedMin), mm(c.speedMax)), 12);
        cell(QStringLiteral("%1-%2").arg(speeds.min).arg(speeds.max), 9);
        cell(QStringLiteral("%1..%2").arg(c.steerMin).arg(c.steerMax), 10);
        cell(QString::number(c.operationMode), 6);
        cell(mm(d.braking), 8);
        cell(mm(d.stopping), 7);
        for (int k = 0; k < 3; ++k)
            cell(mm(d.length[k]), 8);
        s << '\n';
    }
    return text;
}

int runGenerate(const VehicleCommand &c, QTextStream &out, QTextStream &err)
{
    // `model` starts at -1, so a negative value also covers a missing --model.
    if (!c.positional.isEmpty() || c.vehicle.isEmpty() || c.model < 0 || c.output.isEmpty())
        return usage(err, QStringLiteral("generate needs --vehicle V.json --model 0-4 -o FILE"));
    if (designFormatOf(c.output) == DesignFormat::Unknown)
        return usage(err, QStringLiteral("-o must end in .json or a model's extension (.RQ05 ... .RQ50)"));
    VehicleProfile profile;
    QString error;
    if (!loadVehicleFile(c.vehicle, &profile, &error)) {
        err << "fieldsmith-cli: " << error << '\n';
        return 2;
    }
    // Without --base only the model is set and the rest keeps its defaults. With it, loading
    // replaces `base`, so `deviceType` then comes from the file and can differ from --model; such
    // a base is refused, not converted.
    Design base;
    base.deviceType = c.model;
    if (!c.base.isEmpty()) {
        if (!loadDesign(c.base, &base, &error)) {
            err << "fieldsmith-cli: " << c.base << ": " << error << '\n';
            return 2;
        }
        if (base.deviceType != c.model)
            return usage(err, QStringLiteral("%1 is a %2 design; --model %3 is a %4")
                                  .arg(c.base, QLatin1String(deviceTypeInfo(base.deviceType).modelText))
                                  .arg(c.model)
                                  .arg(QLatin1String(deviceTypeInfo(c.model).modelText)));
    }
    const GeneratedDesign generated = generateFromVehicle(base, profile, c.model);
    // Saved before the table is printed, so a failed save leaves `out` empty.
    if (!saveDesign(c.output, generated.design, &error)) {
        err << "fieldsmith-cli: " << c.output << ": " << error << '\n';
        return 2;
    }
    if (!c.quiet)
        out << stoppingDistanceTable(profile);
    // `quiet` silences the table but not these lines, since a cut area is shorter than the vehicle
    // needs. Outputs count from 0 in the data and from 1 in the text: output 0 is "Out 1", as in
    // the table's heading.
    for (const OutputCut &cut : generated.cuts)
        err << "fieldsmith-cli: Group " << cut.group << ", Out " << (cut.output + 1) << ": cut at the model's reach of "
            << cut.reachMm << " mm; the stopping distance asks for " << QString::number(cut.neededMm, 'f', 0) << " mm\n";
    return generated.cuts.isEmpty() ? 0 : 1;
}

int runCheck(const VehicleCommand &c, QTextStream &out, QTextStream &err)
{
    // Exactly one design file is taken; a second one is a usage error, not ignored.
    if (c.positional.size() != 1 || c.vehicle.isEmpty())
        return usage(err, QStringLiteral("check needs FILE --vehicle V.json"));
    VehicleProfile profile;
    QString error;
    if (!loadVehicleFile(c.vehicle, &profile, &error)) {
        err << "fieldsmith-cli: " << error << '\n';
        return 2;
    }
    const QString &path = c.positional[0];
    Design design;
    if (!loadDesign(path, &design, &error)) {
        err << "fieldsmith-cli: " << path << ": " << error << '\n';
        return 2;
    }
    const QVector<VehicleFinding> findings = checkAgainstVehicle(design, profile);
    if (c.json) {
        QJsonArray list;
        for (const VehicleFinding &f : findings) {
            // A negative output means the finding belongs to no single output and becomes null;
            // otherwise it counts from 1, so 0 is written as 1.
            QJsonObject o{{"group", f.group},
                          {"output", f.output < 0 ? QJsonValue() : QJsonValue(f.output + 1)},
                          {"kind", kindName(f.kind)},
                          {"text", vehicleFindingText(f)}};
            // Only these kinds carry a distance and a place. For the others the keys are absent,
            // so a reader should look at `kind` first.
            if (f.kind == VehicleFindingKind::Shortfall || f.kind == VehicleFindingKind::NotInside
                || f.kind == VehicleFindingKind::BeyondRange) {
                // JSON has no number for infinity, so an infinite distance is written as null.
                o.insert("mm", std::isinf(f.mm) ? QJsonValue() : QJsonValue(rounded(f.mm)));
                o.insert("direction", rounded(f.directionDeg));
                o.insert("x", rounded(f.at.x()));
                o.insert("y", rounded(f.at.y()));
            }
            if (f.kind == VehicleFindingKind::SpeedGap || f.kind == VehicleFindingKind::SpeedOverlap) {
                o.insert("otherGroup", f.otherGroup);
                o.insert("from", f.from);
                o.insert("to", f.to);
            }
            list.append(o);
        }
        // With no findings the list is an empty array, so --json gives a complete document in
        // either case.
        out << QString::fromUtf8(QJsonDocument(QJsonObject{{"file", path}, {"vehicle", c.vehicle}, {"findings", list}})
                                     .toJson(QJsonDocument::Indented));
    } else if (findings.isEmpty()) {
        out << path << ": ok\n";
    } else {
        for (const VehicleFinding &f : findings)
            out << path << ": " << vehicleFindingText(f) << '\n';
    }
    return findings.isEmpty() ? 0 : 1;
}

} // namespace fieldsmith
