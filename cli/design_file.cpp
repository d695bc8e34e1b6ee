#include "design_file.h"

#include "device_type.h"
#include "file_commit.h"
#include "project_file.h"

#include <QFile>
#include <QTextStream>

#include <sys/stat.h>

#include <algorithm>

namespace fieldsmith {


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
    // Refused before it is read when it can be: the whole file is held in memory, and more when
    // decoded. A pipe or a device is read through the same cap.
    QByteArray bytes;
    if (!readWithin(file, ProjectFileSizeLimit, QStringLiteral("a design"), &bytes, error))
        return false;
    // A name that says nothing (a pipe's /dev/fd/63) leaves it to the first character.
    const DesignFormat format = designFormatOf(path);
    if (format == DesignFormat::Json
        || (format == DesignFormat::Unknown && bytes.trimmed().startsWith('{')))
        return designFromJson(bytes, design, error, asGiven, damage);

    // The stream decodes what the bytes are (a byte order mark chooses UTF-16); every command
    // takes the sensor section as given from the same reading.
    QTextStream in(bytes);
    in.setCodec("UTF-8");
    Design out;
    ProjectReadReport report;
    if (!readProjectFile(in, -1, out, report)) {
        *error = QStringLiteral("not a project file: the first line names no sensor model");
        return false;
    }
    if (asGiven)
        *asGiven = report.sensorLinesAsGiven;
    if (damage) {
        static const char *const kinds[ProjectFileIssue::KindCount] = {
            "a line that is not a number", "the file ends early", "an end marker is missing",
            "a line before a marker was skipped", "a group number outside 0 to 63 ended the reading",
            "a shape code out of range was ignored", "a vertex line that is not X,Y was read in part"};
        // In the order of the file, whatever order the reader noted them in.
        QVector<ProjectFileIssue> issues(report.issues.begin(), report.issues.end());
        std::stable_sort(issues.begin(), issues.end(),
                         [](const ProjectFileIssue &a, const ProjectFileIssue &b) { return a.line < b.line; });
        for (const ProjectFileIssue &issue : issues)
            *damage << QStringLiteral("line %1: %2").arg(issue.line).arg(QLatin1String(kinds[issue.kind]));
        for (int kind = 0; kind < ProjectFileIssue::KindCount; ++kind) {
            const int more = report.counts[kind] - ProjectReadReport::IssuesKeptPerKind;
            if (more > 0)
                *damage << QStringLiteral("%1 more line(s): %2").arg(more).arg(QLatin1String(kinds[kind]));
        }
    }
    *design = out;
    return true;
}

bool saveDesign(const QString &path, const Design &design, QString *error, const QStringList &damage)
{
    QByteArray bytes;
    switch (designFormatOf(path)) {
    case DesignFormat::Json:
        bytes = designToJson(design, damage);
        break;
    case DesignFormat::ProjectFile: {
        if (!damage.isEmpty()) {
            *error = QStringLiteral("a project file cannot say that its design is damaged; a damaged design is "
                                    "converted to .json only");
            return false;
        }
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
    QString reason;
    if (!commitFile(path, bytes, &reason)) {
        *error = QStringLiteral("cannot write it: %1; the file was left as it was").arg(reason);
        return false;
    }
    return true;
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace fieldsmith
