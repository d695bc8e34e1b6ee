// Arbitrary bytes through the project-file reader, at both of its entry points: as a whole file
// (any model's tag accepted) and as a coordinate section on its own. Whatever was read must then
// survive the writer: written, read back and written again, the records and the bytes are the same
// and the second read finds nothing to forgive. The report's line numbers stay within the lines
// read. Anything else aborts.
//
// The round trip writes and reads all 64 groups, many times the cost of reading a small input, so
// the fuzzer runs it on one input in PROJECT_FILE_ROUND_TRIP_EVERY (chosen by the input's hash, so a
// finding reproduces); the corpus replay runs it on every input.

#ifndef PROJECT_FILE_ROUND_TRIP_EVERY
#define PROJECT_FILE_ROUND_TRIP_EVERY 1
#endif

#include "area_model.h"
#include "project_file.h"
#include "sensor_parameters.h"

#include <QByteArray>
#include <QHash>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace fieldsmith;

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "project file invariant broken: %s\n", what);
        std::abort();
    }
}

// Memory follows the design, not the file: the report keeps a bounded number of lines, and no
// output holds more vertices than the lines that were read.
void checkReport(const ProjectReadReport &report)
{
    require(report.issues.size() <= ProjectFileIssue::KindCount * ProjectReadReport::IssuesKeptPerKind,
            "the report keeps a bounded number of lines");
    for (const ProjectFileIssue &issue : report.issues)
        require(issue.line >= 1 && issue.line <= report.linesRead + 1, "issue line within the lines read");
    require(report.deviceType >= -1 && report.deviceType < 5, "device type of the tag");
}

void checkShapes(const AreaModel &model, const ProjectReadReport &report)
{
    require(model.groups.size() == AreaModel::GroupCount, "64 groups");
    qsizetype vertices = 0;
    for (const AreaGroup &group : model.groups)
        vertices += group.out1Points.size() + group.out2Points.size() + group.out3Points.size();
    require(vertices <= report.linesRead, "no more vertices than lines read");
    for (const AreaGroup &group : model.groups) {
        require(group.out1Shape >= Polygon && group.out1Shape <= Rectangle, "Out 1 shape code");
        require(group.out2Shape >= Polygon && group.out2Shape <= Ratio, "Out 2 shape code");
        require(group.out3Shape >= Polygon && group.out3Shape <= Ratio, "Out 3 shape code");
    }
}

// Written, read back into fresh records and written again: equal records, equal bytes, no issue.
void checkRoundTrip(int deviceType, const SensorParameters &parameters, const AreaModel &model)
{
    const QByteArray bytes = projectFileBytes(deviceType, parameters, model);
    static SensorParameters again;
    static AreaModel *readBack = new AreaModel;
    again = SensorParameters();
    for (AreaGroup &group : readBack->groups)
        group = AreaGroup();
    ProjectReadReport report;
    QTextStream in(bytes);
    require(readProjectFile(in, deviceType, again, *readBack, report), "own tag accepted");
    require(!report.damaged(), "own file read without issues");
    for (int w = 0; w < SensorParameters::WordCount; ++w)
        require(again.word(w) == parameters.word(w), "parameters survive the writer");
    require(readBack->groups == model.groups, "groups survive the writer");
    require(projectFileBytes(deviceType, again, *readBack) == bytes, "the same bytes written again");
}

AreaModel *wholeFile;
AreaModel *section;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!wholeFile) {
        // Large records: on the heap, alive for the whole run.
        wholeFile = new AreaModel;
        section = new AreaModel;
    }
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size));

    for (AreaGroup &group : wholeFile->groups)
        group = AreaGroup();
    SensorParameters parameters;
    ProjectReadReport report;
    {
        QTextStream in(bytes);
        const bool accepted = readProjectFile(in, -1, parameters, *wholeFile, report);
        require(accepted == (report.deviceType >= 0), "accepted exactly the five tags");
    }
    checkReport(report);
    checkShapes(*wholeFile, report);
    const bool roundTrip = qHash(bytes) % PROJECT_FILE_ROUND_TRIP_EVERY == 0;
    if (roundTrip && report.deviceType >= 0)
        checkRoundTrip(report.deviceType, parameters, *wholeFile);

    for (AreaGroup &group : section->groups)
        group = AreaGroup();
    ProjectReadReport sectionReport;
    {
        QTextStream in(bytes);
        readCoordSection(in, *section, sectionReport);
    }
    checkReport(sectionReport);
    checkShapes(*section, sectionReport);
    if (roundTrip)
        checkRoundTrip(0, parameters, *section);
    return 0;
}
