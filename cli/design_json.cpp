/*
 * Turns a design into JSON text and back. Writing appends the text piece by piece in a fixed key
 * order; reading lets Qt parse the bytes, then checks the tree from the top down and stops at the
 * first problem with a text that says where it is. The reader fills a local design and hands it
 * over after the last check, so a failed read leaves the caller's design, raw section lines and
 * damage list as they were. Both directions take the group values from one key table, and both
 * send the sensor section through the project-file functions.
 */
#include "design_json.h"

#include "json_keys.h"
#include "project_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace fieldsmith {

namespace {
// A key's position is the index passed to AreaGroup::value() by both the writer and the reader.
// Reordering the table would load the values of existing files into other fields without an error.
const char *const kValueKeys[9] = {"openDelay",      "closeDelay", "hysteresis", "detectionSize", "steerMinDegree",
                                   "steerMaxDegree", "speedMin",   "speedMax",   "operationMode"};

// Empty when `value` is a whole number that fits, else what is wrong with it, as it stands.
QString wholeProblem(const QJsonValue &value, int *out)
{
    // QJsonObject::value() returns undefined for an absent key, which separates "is missing" from
    // a null or a text. `*out` is written only when every test has passed.
    if (!value.isDouble())
        return value.isUndefined() ? QStringLiteral("is missing") : QStringLiteral("is not a number");
    const double d = value.toDouble();
    // Seventeen significant digits show the double exactly enough to tell it from its neighbours,
    // so a value just off a whole number is not printed as that whole number.
    const QString text = QString::number(d, 'g', 17);
    if (d != std::floor(d))
        return QStringLiteral("is %1, not a whole number").arg(text);
    // This has to come before the cast, because converting a double outside the range of int is
    // undefined. 2147483647 passes, 2147483648 is refused.
    if (d < -2147483648.0 || d > 2147483647.0)
        return QStringLiteral("is %1, outside -2147483648 to 2147483647").arg(text);
    *out = static_cast<int>(d);
    return QString();
}

// For callers that give one message of their own and do not need to know what was wrong with the
// value.
bool wholeNumber(const QJsonValue &value, int *out) { return wholeProblem(value, out).isEmpty(); }
} // namespace

std::array<int, 24> sensorSectionOf(const SensorParameters &parameters) { return sensorLines(parameters); }

SensorParameters parametersOfSensorSection(const std::array<int, 24> &lines)
{
    SensorParameters p;
    setSensorLines(p, lines);
    return p;
}

QByteArray designToJson(const Design &design, const QStringList &damage)
{
    // Written by hand to keep the documented key order (QJsonObject sorts its keys).
    QByteArray j;
    j += "{\n  \"deviceType\": " + QByteArray::number(design.deviceType) + ",\n";
    // The key is left out for an undamaged design rather than written as an empty list, which
    // designFromJson() refuses.
    if (!damage.isEmpty()) {
        j += "  \"damage\": [";
        // Qt does the escaping: each text is wrapped in an array of one, and the brackets are cut
        // off again. The text a "b" becomes ["a \"b\""] and then "a \"b\"".
        for (int i = 0; i < damage.size(); ++i)
            j += (i ? ", " : "") + QJsonDocument(QJsonArray{damage[i]}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        j += "],\n";
    }
    j += "  \"sensorSection\": [";
    const std::array<int, 24> section = sensorSectionOf(design.parameters);
    for (int i = 0; i < 24; ++i)
        j += (i ? ", " : "") + QByteArray::number(section[i]);
    j += "],\n  \"groups\": [";
    // The position in the list is written as "index", and the reader goes by that number, so the
    // groups of an edited file may stand in another order.
    for (int g = 0; g < design.groups.size(); ++g) {
        const AreaGroup &group = design.groups[g];
        j += g ? ",\n    {" : "\n    {";
        j += "\"index\": " + QByteArray::number(g);
        for (int v = 0; v < 9; ++v)
            j += ", \"" + QByteArray(kValueKeys[v]) + "\": " + QByteArray::number(group.value(v));
        j += ", \"outputs\": [";
        for (int k = 0; k < 3; ++k) {
            j += k ? ",\n      " : "\n      ";
            j += "{\"shape\": " + QByteArray::number(group.shape(k)) + ", \"points\": [";
            const QVector<QPoint> &points = group.points(k);
            for (int i = 0; i < points.size(); ++i)
                j += (i ? ", [" : "[") + QByteArray::number(points[i].x()) + ", " + QByteArray::number(points[i].y()) + "]";
            j += "]}";
        }
        j += "]}";
    }
    j += "\n  ]\n}\n";
    return j;
}

bool designFromJson(const QByteArray &json, Design *design, QString *error, SensorLinesAsGiven *asGiven,
                    QStringList *damage)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    // An array also parses as a JSON document, so it passes the test above and is refused here.
    if (!doc.isObject()) {
        *error = QStringLiteral("the top level must be an object");
        return false;
    }
    const QJsonObject root = doc.object();
    // Every value is taken as written: a key given twice would leave one of them unread.
    const QString twice = duplicateJsonKey(json);
    // QJsonObject holds one value for each key, so a repeat can no longer be seen in `root`; that
    // is why the raw bytes are searched.
    if (!twice.isEmpty()) {
        *error = QStringLiteral("%1 is given twice").arg(twice);
        return false;
    }
    // "damage" is optional, so without this check a misspelt one would be dropped and the design
    // would read as whole.
    for (auto it = root.begin(); it != root.end(); ++it) {
        static const QStringList keys = {QStringLiteral("deviceType"), QStringLiteral("damage"),
                                         QStringLiteral("sensorSection"), QStringLiteral("groups")};
        if (!keys.contains(it.key())) {
            *error = QStringLiteral("%1 is not a key of a design").arg(it.key());
            return false;
        }
    }
    Design out;
    QStringList damageRead;
    if (root.contains(QStringLiteral("damage"))) {
        const QJsonValue value = root.value(QStringLiteral("damage"));
        for (const QJsonValue &line : value.toArray())
            damageRead << line.toString();
        // toString() gives a null string for an entry that is not a text, and contains(QString())
        // matches empty strings too. So [1], [""] and [] are all refused, as is a value that is no
        // array.
        if (!value.isArray() || damageRead.isEmpty() || damageRead.contains(QString())) {
            *error = QStringLiteral("damage must be a list of texts");
            return false;
        }
    }
    // The range tests rely on wholeNumber() going first, since it sets the field only on success.
    if (!wholeNumber(root.value(QStringLiteral("deviceType")), &out.deviceType) || out.deviceType < 0 || out.deviceType > 4) {
        *error = QStringLiteral("deviceType must be 0 to 4");
        return false;
    }
    // toArray() gives an empty array for an absent key or another type, so the size test covers
    // those cases as well. "groups" and "outputs" are checked the same way.
    const QJsonArray section = root.value(QStringLiteral("sensorSection")).toArray();
    if (section.size() != 24) {
        *error = QStringLiteral("sensorSection must hold 24 numbers");
        return false;
    }
    // Keeps the numbers as written for `asGiven`; the parameters made from them below are bounded.
    std::array<int, 24> lines{};
    for (int i = 0; i < 24; ++i) {
        const QString problem = wholeProblem(section[i], &lines[i]);
        if (!problem.isEmpty()) {
            *error = QStringLiteral("sensorSection[%1] %2").arg(i).arg(problem);
            return false;
        }
    }
    out.parameters = parametersOfSensorSection(lines);
    const QJsonArray groups = root.value(QStringLiteral("groups")).toArray();
    if (groups.size() != AreaModel::GroupCount) {
        *error = QStringLiteral("groups must hold 64 groups");
        return false;
    }
    // Exactly 64 entries with distinct indexes from 0 to 63 must cover every group, so none is
    // left at its defaults and no separate check for gaps is needed.
    QVector<bool> seen(AreaModel::GroupCount, false);
    for (const QJsonValue &value : groups) {
        const QJsonObject object = value.toObject();
        int index = -1;
        if (!wholeNumber(object.value(QStringLiteral("index")), &index) || index < 0 || index >= AreaModel::GroupCount
            || seen[index]) {
            *error = QStringLiteral("a group's index must be 0 to 63, each once");
            return false;
        }
        seen[index] = true;
        AreaGroup &group = out.groups[index];
        for (int v = 0; v < 9; ++v) {
            const QString problem = wholeProblem(object.value(QLatin1String(kValueKeys[v])), &group.value(v));
            if (!problem.isEmpty()) {
                *error = QStringLiteral("group %1: %2 %3").arg(index).arg(QLatin1String(kValueKeys[v]), problem);
                return false;
            }
        }
        const QJsonArray outputs = object.value(QStringLiteral("outputs")).toArray();
        if (outputs.size() != 3) {
            *error = QStringLiteral("group %1: outputs must hold 3 outputs").arg(index);
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            const QJsonObject output = outputs[k].toObject();
            const QString shapeProblem = wholeProblem(output.value(QStringLiteral("shape")), &group.shape(k));
            if (!shapeProblem.isEmpty()) {
                *error = QStringLiteral("group %1, Out %2: shape %3").arg(index).arg(k + 1).arg(shapeProblem);
                return false;
            }
            // An empty list of points is allowed, so the type is tested here; toArray() alone
            // would make an absent key look like an empty list.
            const QJsonValue pointsValue = output.value(QStringLiteral("points"));
            if (!pointsValue.isArray()) {
                *error = QStringLiteral("group %1, Out %2: points must be an array").arg(index).arg(k + 1);
                return false;
            }
            for (const QJsonValue &pointValue : pointsValue.toArray()) {
                const QJsonArray pair = pointValue.toArray();
                int x = 0, y = 0;
                if (pair.size() != 2) {
                    *error = QStringLiteral("group %1, Out %2: a point must be [x, y] in whole millimetres")
                                 .arg(index)
                                 .arg(k + 1);
                    return false;
                }
                for (int c = 0; c < 2; ++c) {
                    const QString problem = wholeProblem(pair[c], c ? &y : &x);
                    // points(k) holds the points accepted so far, so with two in it the message
                    // names point 3, counting from 1 as it does for the outputs.
                    if (!problem.isEmpty()) {
                        *error = QStringLiteral("group %1, Out %2, point %3: %4 %5")
                                     .arg(index)
                                     .arg(k + 1)
                                     .arg(group.points(k).size() + 1)
                                     .arg(c ? QLatin1Char('y') : QLatin1Char('x'))
                                     .arg(problem);
                        return false;
                    }
                }
                group.points(k).append(QPoint(x, y));
            }
        }
    }
    *design = out;
    if (asGiven)
        *asGiven = lines;
    if (damage)
        *damage = damageRead;
    return true;
}

} // namespace fieldsmith
