#include "design_file.h"

#include "device_type.h"
#include "project_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace fieldsmith {

namespace {
// The 24 lines after "SensorSetting" as numbers, before the reader bounds them; a line that is
// not a number counts as 0, as the reader takes it.
std::array<int, SensorLineCount> sensorLinesAsWritten(const QByteArray &bytes)
{
    std::array<int, SensorLineCount> lines{};
    const QList<QByteArray> all = bytes.split('\n');
    int at = 0;
    while (at < all.size() && all[at].trimmed() != "SensorSetting")
        ++at;
    for (int i = 0; i < SensorLineCount && at + 1 + i < all.size(); ++i)
        lines[i] = all[at + 1 + i].trimmed().toInt();
    return lines;
}
} // namespace

DesignFormat designFormatOf(const QString &path)
{
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return DesignFormat::Json;
    for (int t = 0; t < DeviceTypeCount; ++t)
        if (path.endsWith(QLatin1String(deviceTypeInfo(t).extension)))
            return DesignFormat::ProjectFile;
    return DesignFormat::Unknown;
}

bool loadDesign(const QString &path, Design *design, QString *error, QStringList *damage, SensorLinesAsGiven *asGiven)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    if (designFormatOf(path) == DesignFormat::Json)
        return designFromJson(file.readAll(), design, error, asGiven);

    const QByteArray bytes = file.readAll();
    QTextStream in(bytes);
    Design out;
    ProjectReadReport report;
    if (!readProjectFile(in, -1, out, report)) {
        *error = QStringLiteral("not a project file: the first line names no sensor model");
        return false;
    }
    if (asGiven)
        *asGiven = sensorLinesAsWritten(bytes);
    if (damage) {
        static const char *const kinds[] = {"a line that is not a number", "the file ends early",
                                            "an end marker is missing", "a line before a marker was skipped",
                                            "a group number outside 0 to 63 ended the reading",
                                            "a shape code out of range was ignored"};
        for (const ProjectFileIssue &issue : report.issues)
            *damage << QStringLiteral("line %1: %2").arg(issue.line).arg(QLatin1String(kinds[issue.kind]));
    }
    *design = out;
    return true;
}

bool saveDesign(const QString &path, const Design &design, QString *error)
{
    QByteArray bytes;
    switch (designFormatOf(path)) {
    case DesignFormat::Json:
        bytes = designToJson(design);
        break;
    case DesignFormat::ProjectFile: {
        const QLatin1String extension(deviceTypeInfo(design.deviceType).extension);
        if (!path.endsWith(extension)) {
            *error = QStringLiteral("a %1 design is saved as %2").arg(QLatin1String(deviceTypeInfo(design.deviceType).modelText), extension);
            return false;
        }
        bytes = projectFileBytes(design);
        break;
    }
    case DesignFormat::Unknown:
        *error = QStringLiteral("the name must end in .json or a model's extension (.RQ05 ... .RQ50)");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace fieldsmith
