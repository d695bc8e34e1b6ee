#pragma once

// Project files: one design (sensor parameters and the 64 area groups) for one sensor model, as
// line-oriented ASCII text. Pure functions on a QTextStream and the records; no QObject, no file
// system, so the window, the command line and the fuzzer share exactly one reader and one writer.
//
// Layout, one value per line, every line ended by CR LF whatever the platform:
//   the device type's tag ("KVT_LASER_05" ...)
//   "SensorSetting", then 24 parameter lines (sensorLineRule() says what each holds)
//   "CoordTableData", then for each group 0..63: the group number, its twelve values
//     (AreaGroup::value order), and for Out 1..3 "Out<k>CoordStr", one "X,Y" line per vertex,
//     "Out<k>CoordEnd"
//   "CoordTableDataEnd"
//
// The reader takes LF and CR LF and is deliberately forgiving, because files in the field rely on
// it: lines before a marker are skipped, a line that is not a decimal integer reads as 0, missing
// lines read as 0, groups may come in any order or repeat and groups not in the file keep their
// content, a shape code out of range keeps the old one, a group number outside 0..63 ends the
// reading, a vertex line "15" is (15, 0) and "1,2,3" is (1, 2), and the last line of a vertex list
// that has no end marker is dropped. Everything it had to forgive is listed in a ProjectReadReport.
//
// Reading a file into (device type, SensorParameters, AreaModel) and writing them back gives the
// same bytes for every file this writer wrote, as long as the parameters are within the bounds of
// sensorLineRule().

#include <QString>
#include <QVector>

#include <array>

class QTextStream;

namespace fieldsmith {

struct AreaModel;
struct Design;
struct SensorParameters;

// Something the reader met that a file written by this program never holds.
struct ProjectFileIssue {
    enum Kind {
        NonNumericLine,        // a line (or part of a vertex line) that is not a decimal integer; read as 0
        Truncated,             // the stream ended where the layout expects more
        MissingEndMarker,      // the stream ended inside a vertex list or before "CoordTableDataEnd"
        SkippedLine,           // a line skipped while looking for a marker
        GroupIndexOutOfRange,  // a group number outside 0..63; it ended the reading
        InvalidShapeCode,      // a shape code out of range; the old one was kept
        PartialVertexLine,     // a vertex line without a comma ("15" is (15, 0)) or with more ("1,2,3" is (1, 2))
    };
    static constexpr int KindCount = PartialVertexLine + 1;
    Kind kind;
    int line;      // 1-based, counted from where the report started (the tag is line 1 of a file)
    QString text;  // the offending line, or the marker that was missing
};

// What a read found: the tag and its device type, and everything it had to forgive. One report
// may be passed through the tag and both sections, so that line numbers count through the file.
// A file of junk must not cost memory by the line: every issue is counted, but only the first
// few of each kind are kept with their line.
struct ProjectReadReport {
    static constexpr int IssuesKeptPerKind = 10;

    QString tag;
    int deviceType = -1;  // the device type the tag names, -1 when it names none
    int linesRead = 0;
    QVector<ProjectFileIssue> issues;  // in the order met, at most IssuesKeptPerKind of each kind
    std::array<int, ProjectFileIssue::KindCount> counts{};
    // The 24 sensor lines as the file gave them, before they were bounded (0 where none was read).
    std::array<int, 24> sensorLinesAsGiven{};

    void add(const ProjectFileIssue &issue);
    bool damaged() const;
    bool has(ProjectFileIssue::Kind kind) const;
    int count(ProjectFileIssue::Kind kind) const;
    // The end of the stream is reported once, where the reader first met it.
    bool endReported() const { return has(ProjectFileIssue::Truncated) || has(ProjectFileIssue::MissingEndMarker); }
};

// The 24 parameter lines: an index line holds the index of a selection (0 .. high, anything else
// reads as 0), a number line a value that is bounded to low .. high. Lines 0..19 are the words of
// the same number; lines 20..23 are the four octets of the sensor's IP address (words 20 and 21).
struct SensorLineRule {
    bool index;
    int low;
    int high;
};
constexpr int SensorLineCount = 24;
const SensorLineRule &sensorLineRule(int line);
// The record as the 24 lines, unbounded, and the 24 lines into the record, bounded.
std::array<int, SensorLineCount> sensorLines(const SensorParameters &parameters);
void setSensorLines(SensorParameters &parameters, const std::array<int, SensorLineCount> &lines);
int boundedSensorLine(int line, int value);

// No design comes near this size (64 groups of three 100-vertex lists are some 300 KB): a larger
// file is refused before it is read.
constexpr qint64 ProjectFileSizeLimit = 10 * 1024 * 1024;

// The tag of a device type (0..4), the device type of a tag (-1 for none), the save dialog filter.
QString projectTag(int deviceType);
int deviceTypeOfTag(const QString &tag);
QString projectFileFilter(int deviceType);
// The name a chosen file name is saved under: the extension is appended unless the name already
// ends in it exactly (a -> a.RQ20, a.RQ20 stays, a.rq20 -> a.rq20.RQ20).
QString projectFileName(const QString &chosen, int deviceType);

void writeSensorSection(QTextStream &out, const SensorParameters &parameters);
void writeCoordSection(QTextStream &out, const AreaModel &model);
void writeProjectFile(QTextStream &out, int deviceType, const SensorParameters &parameters, const AreaModel &model);
// The whole file as bytes.
QByteArray projectFileBytes(int deviceType, const SensorParameters &parameters, const AreaModel &model);
QByteArray projectFileBytes(const Design &design);

// Reads the first line into report.tag and report.deviceType.
void readProjectTag(QTextStream &in, ProjectReadReport &report);
// Skips to "SensorSetting" and reads the 24 lines after it into the record, bounded; missing
// lines read as 0 and are bounded like any other.
void readSensorSection(QTextStream &in, SensorParameters &parameters, ProjectReadReport &report);
// Skips to "CoordTableData" and reads group blocks into the model until "CoordTableDataEnd", the
// end of the stream or a group number outside 0..63.
void readCoordSection(QTextStream &in, AreaModel &model, ProjectReadReport &report);
// The tag, then both sections. With requiredType 0..4 only that type's tag is accepted; with -1
// any of the five. A refused tag reads nothing more and changes nothing; returns false then.
bool readProjectFile(QTextStream &in, int requiredType, SensorParameters &parameters, AreaModel &model,
                     ProjectReadReport &report);
// The same into a design, whose device type becomes the tag's; groups the file does not name keep
// what `design` held. A refused tag leaves `design` as it was.
bool readProjectFile(QTextStream &in, int requiredType, Design &design, ProjectReadReport &report);

} // namespace fieldsmith
