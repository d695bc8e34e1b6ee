/*
 * Builds, decodes and stores the settings an emulated sensor holds. factoryDefault() makes a fresh
 * state, save() and load() carry it through a JSON file, and decodedGroup() joins one group's
 * stored bytes with its case channel into an area model. Area bodies stay raw bytes on the way, so
 * the offsets below serve both the writing and the reading of them. load() fills a separate state
 * and assigns it last, so a refused file leaves the present one as it was.
 */
#include "sensor_state.h"

#include "device_type.h"
#include "file_commit.h"
#include "polar.h"
#include "sensor_parameters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fieldsmith::sim {

namespace {
// Three 16-byte blocks fill frame bytes 14 to 61 and three 400-byte point tables bytes 62 to 1261;
// two CRC bytes bring the frame to 1264.
constexpr int kBlockBytes = 16;
constexpr int kTableBytes = 400;
constexpr int kStateVersion = 1;
constexpr qint64 kStateFileLimit = 4 * 1024 * 1024;
const char kStateFormat[] = "fieldsmith-emulator-state";

// Offsets inside a group body, which starts at frame byte 6.
int blockOffset(int output) { return 14 - AreaBodyOffset + kBlockBytes * output; }
// Taking off AreaBodyOffset turns a frame offset into a body offset: the table of output 1 starts
// at 62 - 6 + 400 = 456.
int tableOffset(int output) { return 62 - AreaBodyOffset + kTableBytes * output; }

// Both ends are allowed values.
struct Range {
    int low;
    int high;
};
// The index is the parameter word's number, so the order matters: word 11 takes 1200 to 2400.
const Range kParameterRanges[SensorState::ParameterCount] = {
    {0, 4}, {0, 4}, {0, 2}, {0, 2}, {1, 127}, {0, 4}, {0, 2}, {0, 2}, {1, 127}, {0, 3}, {0, 1},
    {1200, 2400}, {0, 2}, {0, 3}, {0, 1}, {1000, 3000}, {0, 1}, {0, 1}, {0, 1}, {0, 3},
    {0, 65535}, {0, 65535},
};
} // namespace

bool parameterInRange(int word, uint16_t value)
{
    // A word number outside the table counts as out of range instead of reading past its end.
    if (word < 0 || word >= SensorState::ParameterCount)
        return false;
    return value >= kParameterRanges[word].low && value <= kParameterRanges[word].high;
}

QByteArray arcGroupBody(int startDeg, int endDeg, const std::array<int, 3> &radii)
{
    // Full length from the start, since writeU16() overwrites bytes in place. What is not set
    // below, the point tables included, stays zero.
    QByteArray body(AreaBodyLength, '\0');
    writeU16(body, 12 - AreaBodyOffset, 1);  // detection size 1.0 degree, as a new design has it
    for (int k = 0; k < 3; ++k) {
        const int b = blockOffset(k);
        writeU16(body, b + 0, Arc);
        writeU16(body, b + 2, 2);
        // Start angle, end angle and radius go where decodedGroup() looks for them in an arc. It
        // reads the angles as signed and the radius as unsigned.
        writeU16(body, b + 4, static_cast<uint16_t>(startDeg));
        writeU16(body, b + 6, static_cast<uint16_t>(endDeg));
        writeU16(body, b + 8, static_cast<uint16_t>(radii[k]));
    }
    return body;
}

SensorState SensorState::factoryDefault(int deviceType)
{
    SensorState s;
    // The words start from the defaults of SensorParameters. The four overrides must come before
    // the loop, which copies each word out through word().
    SensorParameters defaults;
    defaults.SensorEtherMode = 0;
    defaults.SensorScanFerq = 0;
    defaults.SensorScanAngle = 0;
    defaults.ScanFilterLevel = 0;
    for (int w = 0; w < ParameterCount; ++w)
        s.parameters[w] = static_cast<uint16_t>(defaults.word(w));
    // Even an empty group needs its full length: decodedGroup() reads at fixed offsets, and load()
    // refuses a saved area of any other size.
    for (QByteArray &area : s.areas)
        area = QByteArray(AreaBodyLength, '\0');
    // Three nested arcs ahead of the sensor, so the moving object of the scene switches outputs
    // before anyone has written a design.
    const int range = deviceTypeInfo(deviceType).scanClamp;
    // A clamp of 20000 gives radii of 5000, 8000 and 10000. Multiplying by 2 before the division
    // by 5 keeps the integer rounding small.
    s.areas[0] = arcGroupBody(30, 150, {range / 4, range * 2 / 5, range / 2});
    return s;
}

AreaGroup SensorState::decodedGroup(int group) const
{
    // `group` must be 0 to GroupCount - 1, as it indexes areas and cases directly.
    AreaGroup g;
    const QByteArray &body = areas[group];
    // Values 0 to 3 come from frame bytes 6 to 13, ahead of the first block; values 4 to 8 come
    // from the case channel, which is stored apart from the area.
    for (int w = 0; w < 4; ++w)
        g.value(w) = readU16(body, 6 - AreaBodyOffset + 2 * w);
    for (int w = 0; w < 5; ++w)
        g.value(4 + w) = cases[group][w];
    for (int k = 0; k < 3; ++k) {
        const int b = blockOffset(k);
        // Words are high byte first, so this is the low byte of the shape word. A code above Ratio
        // leaves the shape a new AreaGroup has, and the switch works on that.
        const int code = static_cast<uint8_t>(body[b + 1]);
        if (code <= Ratio)
            g.shape(k) = code;
        QVector<QPoint> &points = g.points(k);
        switch (g.shape(k)) {
        case Arc: {
            // The wire holds an arc as two angles and a radius, the model as two points, so each
            // angle becomes a point at that radius.
            const float a1 = degreesToRadians(readI16(body, b + 4));
            const float a2 = degreesToRadians(readI16(body, b + 6));
            const float r = readU16(body, b + 8);
            points << PolarToXYFast(r, a1) << PolarToXYFast(r, a2);
            break;
        }
        // Straight, Fan and Ratio each have a word of their own in the block, at +10, +12 and +14,
        // kept as the y of a single point on x = 0.
        case Straight: points << QPoint(0, readU16(body, b + 10)); break;
        case Fan: points << QPoint(0, readU16(body, b + 12)); break;
        case Ratio: points << QPoint(0, readU16(body, b + 14)); break;
        default: {
            const int n = readU16(body, b + 2);
            // A 400-byte table has room for 100 points of 4 bytes. Any other count adds no points,
            // since a larger one would run into the next table or past the body.
            if (n >= 1 && n <= 100) {
                for (int i = 0; i < n; ++i) {
                    // Signed x, then signed y: point 3 of output 0 lies at 56 + 12 = 68.
                    const int at = tableOffset(k) + 4 * i;
                    points << QPoint(readI16(body, at), readI16(body, at + 2));
                }
            }
        }
        }
    }
    return g;
}

// `error` is written on failure only and must then point to a string. The keys and array sizes
// written here are the ones load() insists on, so change both together.
bool SensorState::save(const QString &path, QString *error) const
{
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(kStateFormat);
    root[QStringLiteral("version")] = kStateVersion;
    QJsonArray params;
    for (uint16_t p : parameters)
        params.append(static_cast<int>(p));
    root[QStringLiteral("parameters")] = params;
    QJsonObject product;
    product[QStringLiteral("model")] = int(this->product.modelCode);
    product[QStringLiteral("firmware")] = int(this->product.firmware);
    product[QStringLiteral("serial")] = int(this->product.serialNumber);
    product[QStringLiteral("year")] = int(this->product.year);
    product[QStringLiteral("month")] = int(this->product.month);
    product[QStringLiteral("day")] = int(this->product.day);
    root[QStringLiteral("product")] = product;
    QJsonArray caseArray;
    for (const auto &entry : cases) {
        QJsonArray values;
        for (int16_t v : entry)
            values.append(v);
        caseArray.append(values);
    }
    root[QStringLiteral("cases")] = caseArray;
    QJsonArray areaArray;
    // Base64 carries arbitrary bytes through JSON text unchanged; a body of 1256 bytes becomes
    // 1676 characters.
    for (const QByteArray &area : areas)
        areaArray.append(QString::fromLatin1(area.toBase64()));
    root[QStringLiteral("areas")] = areaArray;

    // Every write checked: a full disk gives its own reason, not the "Unknown error" of a commit
    // after a write that failed unseen.
    QString reason;
    if (!commitFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

bool SensorState::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // A state file is some hundred kilobytes; a device or a pipe is read no further than this.
    QByteArray bytes;
    QString reason;
    if (!readWithin(file, kStateFileLimit, QStringLiteral("a state file"), &bytes, &reason)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reason);
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // Sets the message and returns false, so each refusal below is a single return.
    const auto bad = [&](const QString &why) {
        *error = QStringLiteral("%1 is not an emulator state file: %2").arg(path, why);
        return false;
    };
    if (doc.isNull())
        return bad(parseError.errorString());
    // A document whose top level is an array gives an empty object here and is refused by the
    // format test.
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kStateFormat)
        || root.value(QStringLiteral("version")).toInt() != kStateVersion)
        return bad(QStringLiteral("unknown format or version"));

    SensorState s;
    const QJsonArray params = root.value(QStringLiteral("parameters")).toArray();
    if (params.size() != ParameterCount)
        return bad(QStringLiteral("expected %1 parameter words").arg(ParameterCount));
    for (int w = 0; w < ParameterCount; ++w) {
        // A missing entry, a string or a fraction yields -1, so the range test refuses it along
        // with numbers that are too large.
        const int v = params[w].toInt(-1);
        if (v < 0 || v > 0xFFFF)
            return bad(QStringLiteral("parameter word %1 is not a 16-bit value").arg(w));
        s.parameters[w] = static_cast<uint16_t>(v);
    }
    const QJsonObject product = root.value(QStringLiteral("product")).toObject();
    // Fields and keys are paired by index, so both arrays must keep the same order.
    uint16_t *productFields[] = {&s.product.modelCode, &s.product.firmware, &s.product.serialNumber,
                                 &s.product.year, &s.product.month, &s.product.day};
    const char *productKeys[] = {"model", "firmware", "serial", "year", "month", "day"};
    for (int i = 0; i < 6; ++i) {
        const int v = product.value(QLatin1String(productKeys[i])).toInt(-1);
        if (v < 0 || v > 0xFFFF)
            return bad(QStringLiteral("product field %1 is not a 16-bit value").arg(productKeys[i]));
        *productFields[i] = static_cast<uint16_t>(v);
    }
    const QJsonArray caseArray = root.value(QStringLiteral("cases")).toArray();
    const QJsonArray areaArray = root.value(QStringLiteral("areas")).toArray();
    if (caseArray.size() != GroupCount || areaArray.size() != GroupCount)
        return bad(QStringLiteral("expected %1 case channels and %1 areas").arg(GroupCount));
    for (int g = 0; g < GroupCount; ++g) {
        const QJsonArray values = caseArray[g].toArray();
        if (values.size() != 5)
            return bad(QStringLiteral("case channel %1 needs 5 values").arg(g));
        for (int w = 0; w < 5; ++w) {
            // Case values are signed, so -1 is a proper value and cannot mark a bad entry. 100000
            // lies beyond 16 bits and fails the range test.
            const int v = values[w].toInt(100000);
            if (v < -32768 || v > 32767)
                return bad(QStringLiteral("case channel %1 holds a value beyond 16 bits").arg(g));
            s.cases[g][w] = static_cast<int16_t>(v);
        }
        // A missing or cut-off string still decodes to some array, perhaps an empty one; the size
        // test is what refuses it.
        s.areas[g] = QByteArray::fromBase64(areaArray[g].toString().toLatin1());
        if (s.areas[g].size() != AreaBodyLength)
            return bad(QStringLiteral("area %1 is not %2 bytes").arg(g).arg(AreaBodyLength));
    }
    *this = s;
    return true;
}

} // namespace fieldsmith::sim
