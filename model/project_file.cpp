/*
 * Converts a design to and from the text lines of a project file: a tag, the sensor section, then
 * the coordinate section. The readers share one stream and one report and must run in that order,
 * each going on where the last stopped. Damaged lines are noted in the report and mostly replaced
 * by a usable value instead of ending the read. Sensor values are bounded when read, not when
 * written.
 */
#include "project_file.h"

#include "area_model.h"
#include "design.h"
#include "device_type.h"
#include "sensor_parameters.h"

#include <QTextStream>

#include <algorithm>
#include <limits>

namespace fieldsmith {

namespace {

// Markers must match the whole line exactly, including case and blanks.
const QString kSensorMarker = QStringLiteral("SensorSetting");
const QString kCoordMarker = QStringLiteral("CoordTableData");
const QString kCoordEndMarker = QStringLiteral("CoordTableDataEnd");
const char *const kListStart[3] = {"Out1CoordStr", "Out2CoordStr", "Out3CoordStr"};
const char *const kListEnd[3] = {"Out1CoordEnd", "Out2CoordEnd", "Out3CoordEnd"};

// The controls of the parameter dock bound what they show in the same way.
const SensorLineRule kSensorLines[SensorLineCount] = {
    {true, 0, 4},        // control mode
    {true, 0, 4},        // RS232 baud rate
    {true, 0, 2},        // RS232 parity
    {true, 0, 2},        // RS232 stop bits
    {false, 1, 127},     // RS485 address
    {true, 0, 4},        // RS485 baud rate
    {true, 0, 2},        // RS485 parity
    {true, 0, 2},        // RS485 stop bits
    {false, 1, 127},     // CAN address
    {true, 0, 3},        // CAN baud rate
    {true, 0, 1},        // output logic
    {false, 1200, 2400}, // motor speed
    {true, 0, 2},        // motor sync mode
    {true, 0, 3},        // motor sync angle
    {true, 0, 1},        // install direction
    {false, 1000, 3000}, // zero value
    {true, 0, 1},        // Ethernet mode
    {true, 0, 1},        // scan frequency
    {true, 0, 1},        // angular resolution
    {true, 0, 3},        // filter level
    {false, 192, 223},   // IP octets
    {false, 0, 255},
    {false, 0, 255},
    {false, 1, 254},
};

// Spelled out so that lines end alike on every platform; reading also accepts a bare line feed.
constexpr const char *kLineEnd = "\r\n";

// Reads lines and keeps the count and the list of issues of one report.
class LineReader {
public:
    // The line count lives in the report, so the reader of the next section goes on numbering
    // where this one stopped.
    LineReader(QTextStream &in, ProjectReadReport &report)
        : in_(in)
        , report_(report)
    {
    }

    bool atEnd() const { return in_.atEnd(); }

    // A null string once the stream has ended.
    QString next()
    {
        if (in_.atEnd())
            return QString();
        ++report_.linesRead;
        QString line = in_.readLine();
        // readLine() gives a null string for an empty line at the end; it is still a line.
        return line.isNull() ? QString(QLatin1String("")) : line;
    }

    // Without an explicit line, the issue belongs to the line read last.
    void note(ProjectFileIssue::Kind kind, const QString &text, int line = -1)
    {
        report_.add({kind, line < 0 ? report_.linesRead : line, text});
    }

    void noteEnd(ProjectFileIssue::Kind kind, const QString &missing)
    {
        // Reported once per report, or each value missing from a cut-off file would add its own
        // issue. The line given is the one after the last read.
        if (!report_.endReported())
            report_.add({kind, report_.linesRead + 1, missing});
    }

    // A decimal integer with optional sign and surrounding blanks, else 0.
    int number(const QString &text)
    {
        bool ok = false;
        // "1.5", an empty line and 3000000000, which does not fit an int, all fail here and give 0
        // with an issue.
        const int value = text.trimmed().toInt(&ok, 10);
        if (ok)
            return value;
        note(ProjectFileIssue::NonNumericLine, text);
        return 0;
    }

    // The next line as a number; the end of the stream reads as 0 and is reported once.
    int nextNumber()
    {
        if (in_.atEnd()) {
            noteEnd(ProjectFileIssue::Truncated, QString());
            return 0;
        }
        return number(next());
    }

    // Lines up to and including `marker`; false when the stream ended first.
    bool skipTo(const QString &marker)
    {
        // If the marker is absent, this uses up the whole stream, and what follows finds nothing
        // left to read.
        while (!in_.atEnd()) {
            const QString line = next();
            if (line == marker)
                return true;
            note(ProjectFileIssue::SkippedLine, line);
        }
        noteEnd(ProjectFileIssue::Truncated, marker);
        return false;
    }

    int linesRead() const { return report_.linesRead; }

private:
    QTextStream &in_;
    ProjectReadReport &report_;
};

QPoint vertexOf(const QString &line, LineReader &reader)
{
    // X before the first comma, Y between the first and the second; no comma gives Y = 0.
    const int firstComma = line.indexOf(QLatin1Char(','));
    if (firstComma < 0) {
        reader.note(ProjectFileIssue::PartialVertexLine, line);
        return QPoint(reader.number(line), 0);
    }
    const int secondComma = line.indexOf(QLatin1Char(','), firstComma + 1);
    // Text after a second comma is dropped but noted: "10,20,30" gives the vertex (10, 20).
    if (secondComma >= 0)
        reader.note(ProjectFileIssue::PartialVertexLine, line);
    const int x = reader.number(line.left(firstComma));
    // A length of -1 takes the rest of the line. In "10,20,30" the commas stand at 2 and 5, so Y
    // is the 5 - 2 - 1 = 2 characters from position 3.
    const int y = reader.number(line.mid(firstComma + 1, secondComma < 0 ? -1 : secondComma - firstComma - 1));
    return QPoint(x, y);
}

// One vertex list after its start marker has been looked for.
void readVertexList(LineReader &reader, int output, QVector<QPoint> &points)
{
    const QString end = QLatin1String(kListEnd[output]);
    for (;;) {
        // Taken before reading, to tell a real last line from the null string next() gives at the
        // end.
        const bool endedBefore = reader.atEnd();
        const QString line = reader.next();
        // Compared before the end-of-stream test, because the marker may itself be the file's last
        // line.
        if (line == end)
            return;
        if (reader.atEnd()) {
            // The last line of a list without its end marker is not taken.
            reader.noteEnd(ProjectFileIssue::MissingEndMarker, end);
            if (!endedBefore)
                reader.note(ProjectFileIssue::SkippedLine, line);
            return;
        }
        // Any line before the end marker counts as a vertex; one without numbers becomes (0, 0)
        // and is noted.
        points.append(vertexOf(line, reader));
    }
}

bool validShape(int output, int code)
{
    // Out 1 has no output before it to derive an outline from, so its codes stop at Rectangle.
    return code >= 0 && code <= (output == 0 ? Rectangle : Ratio);
}

} // namespace

void ProjectReadReport::add(const ProjectFileIssue &issue)
{
    // The count goes on after the list of issues is full, so it can exceed the number of issues
    // kept. It stops at the largest int instead of overflowing.
    int &n = counts[issue.kind];
    if (n < IssuesKeptPerKind)
        issues.append(issue);
    if (n < std::numeric_limits<int>::max())
        ++n;
}

bool ProjectReadReport::damaged() const
{
    return std::any_of(counts.begin(), counts.end(), [](int n) { return n > 0; });
}

bool ProjectReadReport::has(ProjectFileIssue::Kind kind) const
{
    return count(kind) > 0;
}

int ProjectReadReport::count(ProjectFileIssue::Kind kind) const
{
    return counts[kind];
}

const SensorLineRule &sensorLineRule(int line)
{
    return kSensorLines[qBound(0, line, SensorLineCount - 1)];
}

int boundedSensorLine(int line, int value)
{
    const SensorLineRule &rule = sensorLineRule(line);
    // An index out of range falls back to item 0, while a quantity moves to its nearest bound: a
    // baud rate index of 9 becomes 0, a motor speed of 3000 becomes 2400.
    if (rule.index)
        return value < rule.low || value > rule.high ? 0 : value;
    return qBound(rule.low, value, rule.high);
}

std::array<int, SensorLineCount> sensorLines(const SensorParameters &parameters)
{
    std::array<int, SensorLineCount> lines{};
    for (int word = 0; word < 20; ++word)
        lines[word] = parameters.word(word);
    lines[20] = (parameters.SensorIPAddressHigh >> 8) & 0xFF;
    lines[21] = parameters.SensorIPAddressHigh & 0xFF;
    lines[22] = (parameters.SensorIPAddressLow >> 8) & 0xFF;
    lines[23] = parameters.SensorIPAddressLow & 0xFF;
    return lines;
}

void setSensorLines(SensorParameters &parameters, const std::array<int, SensorLineCount> &lines)
{
    std::array<int, SensorLineCount> b{};
    // Bounding comes before the octets are joined, as one above 255 would carry into its
    // neighbour: 192 * 256 + 300 would read back as 193 and 44.
    for (int i = 0; i < SensorLineCount; ++i)
        b[i] = boundedSensorLine(i, lines[i]);
    for (int word = 0; word < 20; ++word)
        parameters.word(word) = b[word];
    parameters.SensorIPAddressHigh = b[20] * 256 + b[21];
    parameters.SensorIPAddressLow = b[22] * 256 + b[23];
}

QString projectTag(int deviceType)
{
    return QLatin1String(deviceTypeInfo(deviceType).projectTag);
}

int deviceTypeOfTag(const QString &tag)
{
    for (int type = 0; type < DeviceTypeCount; ++type)
        if (tag == QLatin1String(deviceTypeInfo(type).projectTag))
            return type;
    // An unknown tag gives -1, which readProjectFile() refuses when any known type would do.
    return -1;
}

QString projectFileFilter(int deviceType)
{
    return QStringLiteral("(*%1)").arg(QLatin1String(deviceTypeInfo(deviceType).extension));
}

QString projectFileName(const QString &chosen, int deviceType)
{
    const QString extension = QLatin1String(deviceTypeInfo(deviceType).extension);
    // Another ending is kept, not replaced: "plan.rq05" becomes "plan.rq05.RQ05", since case
    // counts.
    return chosen.endsWith(extension, Qt::CaseSensitive) ? chosen : chosen + extension;
}

// QString::number, never the stream's own number formatting, which follows the stream's locale.
void writeSensorSection(QTextStream &out, const SensorParameters &parameters)
{
    out << kSensorMarker << kLineEnd;
    for (int value : sensorLines(parameters))
        out << QString::number(value) << kLineEnd;
}

void writeCoordSection(QTextStream &out, const AreaModel &model)
{
    out << kCoordMarker << kLineEnd;
    // Each group is its index, its twelve values and three vertex lists, the sequence
    // readCoordSection() expects.
    for (int g = 0; g < model.groups.size(); ++g) {
        const AreaGroup &group = model.groups[g];
        out << QString::number(g) << kLineEnd;
        for (int i = 0; i < AreaGroup::ValueCount; ++i)
            out << QString::number(group.value(i)) << kLineEnd;
        for (int output = 0; output < 3; ++output) {
            out << kListStart[output] << kLineEnd;
            for (const QPoint &p : group.points(output))
                out << QString::number(p.x()) << ',' << QString::number(p.y()) << kLineEnd;
            // Written for an empty list as well, because the reader ends a list only at this
            // marker or at the end of the stream.
            out << kListEnd[output] << kLineEnd;
        }
    }
    out << kCoordEndMarker << kLineEnd;
}

void writeProjectFile(QTextStream &out, int deviceType, const SensorParameters &parameters, const AreaModel &model)
{
    out << projectTag(deviceType) << kLineEnd;
    writeSensorSection(out, parameters);
    writeCoordSection(out, model);
}

QByteArray projectFileBytes(int deviceType, const SensorParameters &parameters, const AreaModel &model)
{
    QByteArray bytes;
    {
        // The stream lives in its own block because it buffers; its destructor flushes the rest
        // into `bytes` before they are returned.
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec("UTF-8");
        writeProjectFile(out, deviceType, parameters, model);
    }
    return bytes;
}

QByteArray projectFileBytes(const Design &design)
{
    AreaModel model;
    model.groups = design.groups;
    return projectFileBytes(design.deviceType, design.parameters, model);
}

void readProjectTag(QTextStream &in, ProjectReadReport &report)
{
    LineReader reader(in, report);
    if (reader.atEnd())
        reader.noteEnd(ProjectFileIssue::Truncated, QString());
    // On an empty stream this is a null string, which matches no tag, so the device type becomes
    // -1.
    report.tag = reader.next();
    report.deviceType = deviceTypeOfTag(report.tag);
}

void readSensorSection(QTextStream &in, SensorParameters &parameters, ProjectReadReport &report)
{
    LineReader reader(in, report);
    // The result is not needed: without the marker the stream has ended, all 24 lines read as 0,
    // and bounding turns them into valid values such as motor speed 1200.
    reader.skipTo(kSensorMarker);
    std::array<int, SensorLineCount> lines{};
    for (int &value : lines)
        value = reader.nextNumber();
    // Kept as read, before bounding replaces values outside their rules.
    report.sensorLinesAsGiven = lines;
    setSensorLines(parameters, lines);
}

void readCoordSection(QTextStream &in, AreaModel &model, ProjectReadReport &report)
{
    LineReader reader(in, report);
    if (!reader.skipTo(kCoordMarker))
        return;
    // Only the first index is read here; each later one is the line after a group's third vertex
    // list.
    int g = reader.nextNumber();
    if (g < 0 || g >= model.groups.size()) {
        reader.note(ProjectFileIssue::GroupIndexOutOfRange, QString::number(g));
        return;
    }
    // The index was the last line, so the loop does not run and the missing group is noted here.
    if (reader.atEnd())
        reader.noteEnd(ProjectFileIssue::Truncated, QString());
    while (!reader.atEnd()) {
        AreaGroup &group = model.groups[g];
        // Emptied first because readVertexList() appends. Groups the file does not name keep what
        // they held.
        for (int output = 0; output < 3; ++output)
            group.points(output).clear();
        // Only the nine group words are stored directly; the three shape codes wait until they are
        // checked.
        for (int i = 0; i < 9; ++i)
            group.value(i) = reader.nextNumber();
        int shapes[3];
        int shapeLines[3];
        for (int output = 0; output < 3; ++output) {
            shapes[output] = reader.nextNumber();
            // Remembered because a bad code is reported only after the vertex lists, when the
            // reader has moved on.
            shapeLines[output] = reader.linesRead();
        }
        for (int output = 0; output < 3; ++output) {
            reader.skipTo(QLatin1String(kListStart[output]));
            readVertexList(reader, output, group.points(output));
        }
        const bool endedBefore = reader.atEnd();
        const QString last = reader.next();

        // An invalid code leaves the group's former shape in place. This runs before the end tests
        // so that the last group gets its shapes even if the closing marker is missing.
        for (int output = 0; output < 3; ++output) {
            if (validShape(output, shapes[output]))
                group.shape(output) = shapes[output];
            else
                reader.note(ProjectFileIssue::InvalidShapeCode, QString::number(shapes[output]), shapeLines[output]);
        }

        if (last == kCoordEndMarker)
            return;
        if (reader.atEnd()) {
            reader.noteEnd(ProjectFileIssue::MissingEndMarker, kCoordEndMarker);
            if (!endedBefore)
                reader.note(ProjectFileIssue::SkippedLine, last);
            return;
        }
        // Neither the end marker nor the end of the stream, so the line is the next group's index.
        // Groups may come in any order.
        g = reader.number(last);
        if (g < 0 || g >= model.groups.size()) {
            reader.note(ProjectFileIssue::GroupIndexOutOfRange, last);
            return;
        }
    }
}

bool readProjectFile(QTextStream &in, int requiredType, SensorParameters &parameters, AreaModel &model,
                     ProjectReadReport &report)
{
    readProjectTag(in, report);
    // A negative required type accepts any known tag; otherwise the tag must be that of the
    // required type.
    const bool accepted = requiredType < 0 ? report.deviceType >= 0 : report.deviceType == requiredType;
    // Refused before either section is read, so parameters and model stay untouched.
    if (!accepted)
        return false;
    readSensorSection(in, parameters, report);
    readCoordSection(in, model, report);
    // True means only that the tag was accepted; damage found further on shows in the report
    // alone.
    return true;
}

bool readProjectFile(QTextStream &in, int requiredType, Design &design, ProjectReadReport &report)
{
    // Reads into copies, so a refused file leaves the design unchanged. They start from the
    // design's own values, which remain wherever the file supplies none.
    AreaModel model;
    model.groups = design.groups;
    SensorParameters parameters = design.parameters;
    if (!readProjectFile(in, requiredType, parameters, model, report))
        return false;
    design.deviceType = report.deviceType;
    design.parameters = parameters;
    design.groups = model.groups;
    return true;
}

} // namespace fieldsmith
