/*
 * Reads, checks and writes the JSON file that describes a vehicle: its dimensions, braking, time
 * allowances and driving cases. Reading goes in stages: parse, look for keys given twice, match
 * each object's keys against a fixed list, fetch typed values, and last test whether they make
 * physical sense. A Reader carries the first error through these stages, and the caller's profile
 * is assigned only once all of them have passed. The sense checks can also be run alone on a
 * profile that came from elsewhere. They use the conversion of speeds into whole channel steps to
 * hold each case to the channel's limit.
 */
#include "vehicle_profile.h"

#include "json_keys.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace fieldsmith {

namespace {

// Exists only to give the free functions and lambdas here a tr(). Its name is the translation
// context, so renaming it cuts the messages off from their existing translations.
class VehicleProfileText {
    Q_DECLARE_TR_FUNCTIONS(VehicleProfileText)
};

// Bounds beyond which a value no longer describes a vehicle; they also keep the geometry finite.
constexpr double kMaxLength = 100000;      // mm
constexpr double kMaxTime = 60;            // s
constexpr double kMaxDeceleration = 100000;  // mm/s^2, about 10 g
constexpr double kMaxSpeedUnit = 1000;     // mm/s per step
constexpr double kMinDeceleration = 10;    // mm/s^2: a stop from 1 m/s then takes 50 m
constexpr double kMinWheelbase = 10;       // mm
constexpr double kMinSpeedUnit = 0.01;     // mm/s per step, the dialog's last digit
constexpr int kMaxSteer = 89;              // degrees; 90 would turn on the spot
// Both this limit and the next are inclusive: groups run from 0 to 63, modes from 0 to 4.
constexpr int kMaxGroup = 63;
constexpr int kMaxMode = 4;

// Twelve significant digits keep limits such as 0.01 and 100000 readable in messages and drop
// binary rounding noise: 0.1 + 0.2 prints as 0.3.
QString num(double v) { return QString::number(v, 'g', 12); }

// Reads one object with a fixed set of keys; the first problem wins.
class Reader {
public:
    // Empty means no failure so far; failed() rests on this alone, so a failure must always come
    // with a text.
    QString error;

    bool failed() const { return !error.isEmpty(); }

    void fail(const QString &text)
    {
        // Later problems are often mere consequences of the first, so they are dropped. An empty
        // text changes nothing, which lets the result of problemOf be passed in whether or not it
        // found a problem.
        if (error.isEmpty())
            error = text;
    }

    // Every key of `object` must be one of `keys`, and every one of `keys` must be there.
    bool keysExactly(const QJsonObject &object, const QString &path, const QStringList &keys)
    {
        // Unknown keys are looked for before missing ones, so a misspelt key is reported as it
        // stands in the file: "fron" gives "vehicle.fron is not a key", not "vehicle.front is
        // missing".
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!keys.contains(it.key())) {
                fail(VehicleProfileText::tr("%1 is not a key of the vehicle file").arg(join(path, it.key())));
                return false;
            }
        }
        for (const QString &k : keys) {
            if (!object.contains(k)) {
                fail(VehicleProfileText::tr("%1 is missing").arg(join(path, k)));
                return false;
            }
        }
        return true;
    }

    // On failure the result is an empty object, which looks like a real but empty one; callers
    // have to ask failed() before they go on with it.
    QJsonObject object(const QJsonObject &parent, const QString &path, const QString &key)
    {
        const QJsonValue v = parent.value(key);
        if (!v.isObject()) {
            fail(VehicleProfileText::tr("%1 must be an object").arg(join(path, key)));
            return {};
        }
        return v.toObject();
    }

    // A missing key and a value of another type both end up here as "not a double". The 0 returned
    // then is only a filler, and the recorded error keeps it from reaching the caller's profile.
    double number(const QJsonObject &o, const QString &path, const QString &key)
    {
        const QJsonValue v = o.value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            fail(VehicleProfileText::tr("%1 must be a number").arg(join(path, key)));
            return 0;
        }
        return v.toDouble();
    }

    int whole(const QJsonObject &o, const QString &path, const QString &key)
    {
        const double v = number(o, path, key);
        // Also true when an earlier read failed, in which case the value no longer matters.
        if (failed())
            return 0;
        // The size limit keeps the cast to int below well defined, since a double may hold far
        // more than an int. So -5 passes, while 2.5 and 2000000 are both refused with the same
        // message.
        if (v != std::floor(v) || std::fabs(v) > 1e6) {
            fail(VehicleProfileText::tr("%1 must be a whole number").arg(join(path, key)));
            return 0;
        }
        return static_cast<int>(v);
    }

    // Builds the dotted name used in messages: an empty path (the root) with "vehicle" gives
    // "vehicle", and "cases[0]" with "group" gives "cases[0].group".
    static QString join(const QString &path, const QString &key)
    {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }
};

// The physical-sense checks shared by the reader and the dialog, each naming its key.
QString problemOf(const VehicleProfile &p)
{
    // Both ends are allowed. An empty result means the value is fine, here and in the next lambda.
    const auto atLeastZero = [](const char *key, double v, double high) -> QString {
        if (v < 0 || v > high)
            return VehicleProfileText::tr("%1 must lie between 0 and %2").arg(QLatin1String(key), num(high));
        return {};
    };
    // Above 0, and not so near it that the figures derived from it lose all sense.
    const auto aboveZero = [](const char *key, double v, double low, double high) -> QString {
        // Written as !(v > 0) rather than v <= 0 so that NaN is refused too.
        if (!(v > 0) || v > high)
            return VehicleProfileText::tr("%1 must be greater than 0 and at most %2").arg(QLatin1String(key), num(high));
        if (v < low)
            return VehicleProfileText::tr("%1 must be at least %2").arg(QLatin1String(key), num(low));
        return {};
    };
    // All the checks are worked out first and the earliest failing one is reported, so the order
    // here decides which message the user sees. The key names are spelled by hand and must follow
    // the file's keys if those change.
    const QString checks[] = {
        atLeastZero("vehicle.front", p.front, kMaxLength),
        atLeastZero("vehicle.left", p.left, kMaxLength),
        atLeastZero("vehicle.right", p.right, kMaxLength),
        aboveZero("vehicle.wheelbase", p.wheelbase, kMinWheelbase, kMaxLength),
        aboveZero("vehicle.deceleration", p.deceleration, kMinDeceleration, kMaxDeceleration),
        atLeastZero("vehicle.controlResponseTime", p.controlResponseTime, kMaxTime),
        atLeastZero("scanner.responseTime", p.scannerResponseTime, kMaxTime),
        atLeastZero("supplements.measurement", p.measurement, kMaxLength),
        atLeastZero("supplements.reflector", p.reflector, kMaxLength),
        atLeastZero("supplements.ground", p.ground, kMaxLength),
        atLeastZero("supplements.side", p.side, kMaxLength),
        atLeastZero("warning.out2LeadTime", p.out2LeadTime, kMaxTime),
        atLeastZero("warning.out3LeadTime", p.out3LeadTime, kMaxTime),
        aboveZero("caseChannel.speedUnit", p.speedUnit, kMinSpeedUnit, kMaxSpeedUnit),
    };
    for (const QString &c : checks) {
        if (!c.isEmpty())
            return c;
    }
    // Neither side can be negative after the checks above, so this catches only a vehicle without
    // any width. One side may be 0 as long as the other is not.
    if (p.left + p.right <= 0)
        return VehicleProfileText::tr("vehicle.left and vehicle.right must not both be 0");
    // Out 3 must contain Out 2: its lead time cannot be the shorter one.
    if (p.out3LeadTime < p.out2LeadTime)
        return VehicleProfileText::tr("warning.out3LeadTime must not be less than warning.out2LeadTime");
    if (p.cases.isEmpty())
        return VehicleProfileText::tr("cases must hold at least one case");
    // Groups met so far. With two cases naming group 3, the later one in the list gets the
    // message.
    QSet<int> groups;
    for (int i = 0; i < p.cases.size(); ++i) {
        const VehicleCase &c = p.cases[i];
        const QString at = QStringLiteral("cases[%1].").arg(i);
        if (c.group < 0 || c.group > kMaxGroup)
            return VehicleProfileText::tr("%1 must lie between 0 and %2").arg(at + QLatin1String("group")).arg(kMaxGroup);
        if (groups.contains(c.group))
            return VehicleProfileText::tr("%1: group %2 is named by another case already").arg(at + QLatin1String("group")).arg(c.group);
        groups.insert(c.group);
        // No upper bound is tested here; the step count at the end of the loop limits the speed.
        if (c.speedMin < 0)
            return VehicleProfileText::tr("%1 must not be negative").arg(at + QLatin1String("speedMin"));
        if (c.speedMax < c.speedMin)
            return VehicleProfileText::tr("%1 must not be less than %2").arg(at + QLatin1String("speedMax"), at + QLatin1String("speedMin"));
        if (c.steerMin < -kMaxSteer || c.steerMin > kMaxSteer)
            return VehicleProfileText::tr("%1 must lie between %2 and %3").arg(at + QLatin1String("steerMin")).arg(-kMaxSteer).arg(kMaxSteer);
        if (c.steerMax < -kMaxSteer || c.steerMax > kMaxSteer)
            return VehicleProfileText::tr("%1 must lie between %2 and %3").arg(at + QLatin1String("steerMax")).arg(-kMaxSteer).arg(kMaxSteer);
        if (c.steerMax < c.steerMin)
            return VehicleProfileText::tr("%1 must not be less than %2").arg(at + QLatin1String("steerMax"), at + QLatin1String("steerMin"));
        if (c.operationMode < 0 || c.operationMode > kMaxMode)
            return VehicleProfileText::tr("%1 must lie between 0 and %2").arg(at + QLatin1String("operationMode")).arg(kMaxMode);
        // The division needs a speedUnit above 0, which the checks before the loop have made sure
        // of. Testing only the upper step is enough, because the lower one never exceeds it once
        // speedMin is at most speedMax.
        const CaseSpeeds s = caseSpeeds(c, p.speedUnit);
        if (s.max > CaseSpeedLimit)
            return VehicleProfileText::tr("%1 is %2 steps of %3 mm/s; the case channel carries at most %4")
                .arg(at + QLatin1String("speedMax")).arg(s.max).arg(num(p.speedUnit)).arg(CaseSpeedLimit);
    }
    return {};
}

} // namespace

// A field added to the case has to be added here as well, or a change to it goes unnoticed by the
// profile's comparison too.
bool VehicleCase::operator==(const VehicleCase &o) const
{
    return group == o.group && speedMin == o.speedMin && speedMax == o.speedMax && steerMin == o.steerMin
        && steerMax == o.steerMax && operationMode == o.operationMode;
}

// Doubles are compared exactly, without tolerance, and the cases in list order: the same cases in
// another order make a different profile.
bool VehicleProfile::operator==(const VehicleProfile &o) const
{
    return front == o.front && left == o.left && right == o.right && wheelbase == o.wheelbase
        && deceleration == o.deceleration && controlResponseTime == o.controlResponseTime
        && scannerResponseTime == o.scannerResponseTime && measurement == o.measurement
        && reflector == o.reflector && ground == o.ground && side == o.side && out2LeadTime == o.out2LeadTime
        && out3LeadTime == o.out3LeadTime && speedUnit == o.speedUnit && cases == o.cases;
}

VehicleProfile exampleVehicleProfile()
{
    VehicleProfile p;
    p.front = 300;
    p.left = 450;
    p.right = 450;
    p.wheelbase = 1200;
    p.deceleration = 1500;
    p.controlResponseTime = 0.1;
    p.scannerResponseTime = 0.08;
    p.measurement = 100;
    p.reflector = 0;
    p.ground = 150;
    p.side = 100;
    p.out2LeadTime = 0.5;
    p.out3LeadTime = 1.0;
    p.speedUnit = 10;
    // The values are positional, in the order group, speeds, steering angles, mode. The two cases
    // meet at 300 mm/s, and with 10 mm/s per step they become steps 0 to 30 and 30 to 120, so step
    // 30 belongs to both.
    p.cases = {{0, 0, 300, -5, 5, 0}, {1, 300, 1200, -5, 5, 0}};
    return p;
}

// Rounds outwards, the lower speed down and the upper one up, so that the steps cover the whole
// range: 305 to 312 mm/s at 10 mm/s per step gives 30 to 32. The speedUnit must be above 0.
CaseSpeeds caseSpeeds(const VehicleCase &c, double speedUnit)
{
    // Clamped far outside the channel's range so that the caller's range check sees the excess
    // without an overflow; a tiny epsilon keeps 300 / 10 from becoming 31 through rounding.
    const auto bounded = [](double v) { return static_cast<long long>(std::max(-1e9, std::min(1e9, v))); };
    const double lo = c.speedMin / speedUnit;
    const double hi = c.speedMax / speedUnit;
    CaseSpeeds s;
    // The epsilon works upwards here: 0.3 / 0.1 comes out just below 3 in doubles, and plain floor
    // would give 2.
    s.min = bounded(std::floor(lo + 1e-9));
    s.max = bounded(std::ceil(hi - 1e-9));
    return s;
}

QString vehicleProfileProblem(const VehicleProfile &profile) { return problemOf(profile); }

// Writes to error only on failure and to profile only on success, so a failed read leaves the
// caller's profile as it was.
bool readVehicleProfile(const QByteArray &json, VehicleProfile *profile, QString *error)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = VehicleProfileText::tr("not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
        return false;
    }
    if (!doc.isObject()) {
        *error = VehicleProfileText::tr("the vehicle file must hold one JSON object");
        return false;
    }
    // Has to work on the raw bytes: a QJsonObject holds one value per key, so a repeated key can
    // no longer be seen in the parsed document. It comes after the parse, when the text is known
    // to be JSON.
    const QString twice = duplicateJsonKey(json);
    if (!twice.isEmpty()) {
        *error = VehicleProfileText::tr("%1 is given twice").arg(twice);
        return false;
    }
    Reader r;
    VehicleProfile p;
    const QJsonObject root = doc.object();
    const QString vehicleKey = QStringLiteral("vehicle"), scannerKey = QStringLiteral("scanner"),
                  supplementsKey = QStringLiteral("supplements"), warningKey = QStringLiteral("warning"),
                  channelKey = QStringLiteral("caseChannel"), casesKey = QStringLiteral("cases");
    if (r.keysExactly(root, QString(), {vehicleKey, scannerKey, supplementsKey, warningKey, channelKey, casesKey})) {
        const QJsonObject v = r.object(root, QString(), vehicleKey);
        // The numbers are fetched without a check between them. If one fails, the rest are still
        // read, but the first error stands and p is thrown away.
        if (!r.failed() && r.keysExactly(v, vehicleKey, {"front", "left", "right", "wheelbase", "deceleration", "controlResponseTime"})) {
            p.front = r.number(v, vehicleKey, "front");
            p.left = r.number(v, vehicleKey, "left");
            p.right = r.number(v, vehicleKey, "right");
            p.wheelbase = r.number(v, vehicleKey, "wheelbase");
            p.deceleration = r.number(v, vehicleKey, "deceleration");
            p.controlResponseTime = r.number(v, vehicleKey, "controlResponseTime");
        }
        // Once something has failed, an empty object stands in and the section is skipped; the
        // later sections follow the same pattern.
        const QJsonObject s = r.failed() ? QJsonObject() : r.object(root, QString(), scannerKey);
        if (!r.failed() && r.keysExactly(s, scannerKey, {"responseTime"}))
            p.scannerResponseTime = r.number(s, scannerKey, "responseTime");
        const QJsonObject z = r.failed() ? QJsonObject() : r.object(root, QString(), supplementsKey);
        if (!r.failed() && r.keysExactly(z, supplementsKey, {"measurement", "reflector", "ground", "side"})) {
            p.measurement = r.number(z, supplementsKey, "measurement");
            p.reflector = r.number(z, supplementsKey, "reflector");
            p.ground = r.number(z, supplementsKey, "ground");
            p.side = r.number(z, supplementsKey, "side");
        }
        const QJsonObject w = r.failed() ? QJsonObject() : r.object(root, QString(), warningKey);
        if (!r.failed() && r.keysExactly(w, warningKey, {"out2LeadTime", "out3LeadTime"})) {
            p.out2LeadTime = r.number(w, warningKey, "out2LeadTime");
            p.out3LeadTime = r.number(w, warningKey, "out3LeadTime");
        }
        const QJsonObject c = r.failed() ? QJsonObject() : r.object(root, QString(), channelKey);
        if (!r.failed() && r.keysExactly(c, channelKey, {"speedUnit"}))
            p.speedUnit = r.number(c, channelKey, "speedUnit");
        // Needed because toArray() turns anything that is not a list into an empty one, which
        // would then be reported as having no cases.
        if (!r.failed() && !root.value(casesKey).isArray())
            r.fail(VehicleProfileText::tr("%1 must be a list").arg(casesKey));
        const QJsonArray cases = root.value(casesKey).toArray();
        for (int i = 0; i < cases.size() && !r.failed(); ++i) {
            const QString at = QStringLiteral("cases[%1]").arg(i);
            if (!cases[i].isObject()) {
                r.fail(VehicleProfileText::tr("%1 must be an object").arg(at));
                break;
            }
            const QJsonObject o = cases[i].toObject();
            // The Reader already holds the reason, so leaving the loop is enough.
            if (!r.keysExactly(o, at, {"group", "speedMin", "speedMax", "steerMin", "steerMax", "operationMode"}))
                break;
            VehicleCase vc;
            vc.group = r.whole(o, at, "group");
            vc.speedMin = r.number(o, at, "speedMin");
            vc.speedMax = r.number(o, at, "speedMax");
            vc.steerMin = r.whole(o, at, "steerMin");
            vc.steerMax = r.whole(o, at, "steerMax");
            vc.operationMode = r.whole(o, at, "operationMode");
            // A case with a failed value is appended too, but the loop then ends and the whole
            // profile is dropped.
            p.cases.append(vc);
        }
    }
    // Runs only on fully read values, so that fillers left by a failed read are not judged as if
    // they came from the file.
    if (!r.failed())
        r.fail(problemOf(p));
    if (r.failed()) {
        *error = r.error;
        return false;
    }
    *profile = p;
    return true;
}

// The key names must match the lists in readVehicleProfile exactly, since the reader refuses both
// unknown and missing keys. Values are written as they stand, without the sense checks.
QByteArray vehicleProfileToJson(const VehicleProfile &p)
{
    QJsonObject vehicle{{"front", p.front}, {"left", p.left}, {"right", p.right}, {"wheelbase", p.wheelbase},
                        {"deceleration", p.deceleration}, {"controlResponseTime", p.controlResponseTime}};
    QJsonArray cases;
    for (const VehicleCase &c : p.cases)
        cases.append(QJsonObject{{"group", c.group}, {"speedMin", c.speedMin}, {"speedMax", c.speedMax},
                                 {"steerMin", c.steerMin}, {"steerMax", c.steerMax}, {"operationMode", c.operationMode}});
    const QJsonObject root{
        {"vehicle", vehicle},
        {"scanner", QJsonObject{{"responseTime", p.scannerResponseTime}}},
        {"supplements", QJsonObject{{"measurement", p.measurement}, {"reflector", p.reflector}, {"ground", p.ground}, {"side", p.side}}},
        {"warning", QJsonObject{{"out2LeadTime", p.out2LeadTime}, {"out3LeadTime", p.out3LeadTime}}},
        {"caseChannel", QJsonObject{{"speedUnit", p.speedUnit}}},
        {"cases", cases},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace fieldsmith
