/*
 * Checks how a design is written to its line-based project file and read back. The writer's output
 * is compared with bytes written by hand, then given to the reader, which has to restore the
 * design so that saving it again yields the same bytes. The reader's tolerance is tested with
 * small damaged texts, whose rows name the groups that may change and the issues with their line
 * numbers. Groups are prefilled with distinct contents first, so a missed write and a stray one
 * both show. describe() and issuesOf() turn groups and reports into text, which keeps tables and
 * failure messages readable.
 */
#include "project_file.h"

#include "area_model.h"
#include "sensor_parameters.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QTextStream>

#include <limits>
#include <memory>

using namespace fieldsmith;
using Kind = ProjectFileIssue::Kind;
using GroupTexts = QMap<int, QString>;

namespace {

// Every group different from every other and from an empty one, so that any group the reader
// touches by mistake shows.
void prefill(AreaModel &model)
{
    // Group 5 gets the values 500 to 508 and vertices with x = 5. The loop stops at 9 because
    // values 9 to 11 are the shapes, which are set by name below.
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        AreaGroup &group = model.groups[g];
        for (int i = 0; i < 9; ++i)
            group.value(i) = g * 100 + i;
        group.out1Shape = Arc;
        group.out2Shape = Fan;
        group.out3Shape = Rectangle;
        group.out1Points = {QPoint(g, 1), QPoint(g, 2)};
        group.out2Points = {QPoint(g, 3)};
        group.out3Points.clear();
    }
}

// "values ; shapes ; out1 ; out2 ; out3" with vertices as x,y separated by blanks.
QString describe(const AreaGroup &group)
{
    // An empty list leaves an empty field between its separators, so the position of each output
    // stays recognisable in the text.
    QStringList values, shapes, lists[3];
    for (int i = 0; i < 9; ++i)
        values << QString::number(group.value(i));
    for (int output = 0; output < 3; ++output) {
        shapes << QString::number(group.shape(output));
        for (const QPoint &p : group.points(output))
            lists[output] << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }
    return QStringList{values.join(' '), shapes.join(' '), lists[0].join(' '), lists[1].join(' '),
                       lists[2].join(' ')}
        .join(QStringLiteral(" ; "));
}

QStringList issuesOf(const ProjectReadReport &report)
{
    static const char *const names[] = {"NonNumeric", "Truncated", "MissingEnd", "Skipped", "GroupIndex", "Shape",
                                        "Partial"};
    QStringList out;
    for (const ProjectFileIssue &issue : report.issues)
        out << QStringLiteral("%1@%2").arg(QLatin1String(names[issue.kind])).arg(issue.line);
    return out;
}

// One group block, LF line ends: 12 values, then the three lists.
QString block(int g, const QString &values, const QString &out1 = {}, const QString &out2 = {},
              const QString &out3 = {})
{
    // Markers are written for empty lists too, so a block without vertices has 1 + 12 + 6 = 19
    // lines. The line numbers expected in the tables below rest on that.
    QString text = QString::number(g) + '\n';
    for (const QString &v : values.split(' '))
        text += v + '\n';
    const QString lists[3] = {out1, out2, out3};
    for (int k = 0; k < 3; ++k) {
        text += QStringLiteral("Out%1CoordStr\n").arg(k + 1);
        if (!lists[k].isEmpty())
            for (const QString &p : lists[k].split(' '))
                text += p + '\n';
        text += QStringLiteral("Out%1CoordEnd\n").arg(k + 1);
    }
    return text;
}

const QString kSection = QStringLiteral("CoordTableData\n");
const QString kEnd = QStringLiteral("CoordTableDataEnd\n");
// Nine plain values followed by the three shapes: 0 for Out 1 and 5 for the other two.
const QString kValues = QStringLiteral("1 2 3 4 5 6 7 8 9 0 5 5");

// A design that uses every field, negative and extreme numbers included.
void richDesign(SensorParameters &p, AreaModel &model)
{
    // One entry per line of the sensor section. The last four are address octets, each on its own
    // line, whereas SensorParameters packs them in pairs into two words.
    const int lines[SensorLineCount] = {4, 3, 2, 1, 17, 4, 1, 2, 99, 3, 1, 2400,
                                        2, 3, 1, 2999, 1, 1, 1, 3, 223, 0, 255, 254};
    std::array<int, SensorLineCount> a{};
    std::copy(std::begin(lines), std::end(lines), a.begin());
    setSensorLines(p, a);
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        AreaGroup &group = model.groups[g];
        // Odd groups are negative: value 2 of group 3 is -(3 * 37 + 2 * 1000) = -2111.
        for (int i = 0; i < 9; ++i)
            group.value(i) = (g % 2 ? -1 : 1) * (g * 37 + i * 1000);
        // Out 1 cycles through shapes 0 to 2, the others through 0 to 5. A shape the reader does
        // not accept would not survive the round trip.
        group.out1Shape = g % 3;
        group.out2Shape = g % 6;
        group.out3Shape = (g + 1) % 6;
        // Gives 0 to 4 vertices, so empty and filled lists both occur. Group 4 gets (0,-100),
        // (-1234,-23), (-2468,54) and (-3702,131).
        for (int k = 0; k < g % 5; ++k)
            group.out1Points.append(QPoint(-k * 1234, k * 77 - 100));
        // The limits of int show that coordinates pass through the text without being bounded or
        // losing digits.
        if (g == 63)
            group.out2Points = {QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())};
        group.out3Points = {QPoint(0, 20)};
    }
}

} // namespace

// The project file: its bytes, the file-name rule, and the reader with all its forgiveness.
class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    // The model's extension is appended unless the name already ends with exactly that text, case
    // included. Another model's extension is not replaced but followed by the right one.
    void fileNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << 2 << "a" << "a.RQ20";
        QTest::newRow("own extension") << 2 << "a.RQ20" << "a.RQ20";
        QTest::newRow("lower case") << 2 << "a.rq20" << "a.rq20.RQ20";
        QTest::newRow("another model's") << 0 << "/tmp/x.RQ20" << "/tmp/x.RQ20.RQ05";
        // The dot in the folder name must not pass for an extension.
        QTest::newRow("dotted folder") << 4 << "/tmp/v1.2/b" << "/tmp/v1.2/b.RQ50";
    }
    void fileNames()
    {
        QFETCH(int, type);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(projectFileName(chosen, type), saved);
    }

    void tagsAndFilters()
    {
        const char *const tags[] = {"KVT_LASER_05", "KVT_LASER_10", "KVT_LASER_20", "KVT_LASER_30", "KVT_LASER_50"};
        const char *const filters[] = {"(*.RQ05)", "(*.RQ10)", "(*.RQ20)", "(*.RQ30)", "(*.RQ50)"};
        for (int type = 0; type < 5; ++type) {
            QCOMPARE(projectTag(type), QLatin1String(tags[type]));
            QCOMPARE(deviceTypeOfTag(QLatin1String(tags[type])), type);
            QCOMPARE(projectFileFilter(type), QLatin1String(filters[type]));
        }
        // A tag matches only as a whole and in its own case; a trailing blank is enough to make it
        // unknown, which is reported as -1.
        for (const char *other : {"kvt_laser_05", "KVT_LASER_05 ", "KVT_LASER_99", ""})
            QCOMPARE(deviceTypeOfTag(QLatin1String(other)), -1);
    }

    // The bytes of a small design, written out by hand.
    void bytesOfADesign()
    {
        SensorParameters p;  // the dock's defaults, address 192.168.1.88
        auto model = std::make_unique<AreaModel>();
        AreaGroup &g0 = model->groups[0];
        // openDelay is the first of a group's values and steerMinDegree the fifth, which is where
        // 3 and -45 stand in the bytes below. The shapes come last, Arc written as 1 and Straight
        // as 3.
        g0.openDelay = 3;
        g0.steerMinDegree = -45;
        g0.out1Shape = Arc;
        g0.out2Shape = Straight;
        g0.out1Points = {QPoint(120, -350), QPoint(-7, 0)};
        g0.out2Points = {QPoint(0, 20)};
        const QByteArray bytes = projectFileBytes(2, p, *model);

        // The head runs two lines into group 1, so it also shows that groups follow each other
        // without a separator.
        const QByteArray head = "KVT_LASER_20\r\nSensorSetting\r\n"
                                "0\r\n0\r\n0\r\n0\r\n127\r\n0\r\n0\r\n0\r\n127\r\n0\r\n0\r\n1200\r\n"
                                "0\r\n0\r\n0\r\n1780\r\n0\r\n0\r\n0\r\n0\r\n192\r\n168\r\n1\r\n88\r\n"
                                "CoordTableData\r\n"
                                "0\r\n3\r\n0\r\n0\r\n0\r\n-45\r\n0\r\n0\r\n0\r\n0\r\n1\r\n3\r\n0\r\n"
                                "Out1CoordStr\r\n120,-350\r\n-7,0\r\nOut1CoordEnd\r\n"
                                "Out2CoordStr\r\n0,20\r\nOut2CoordEnd\r\n"
                                "Out3CoordStr\r\nOut3CoordEnd\r\n"
                                "1\r\n0\r\n";
        QCOMPARE(bytes.left(head.size()), head);
        QVERIFY(bytes.endsWith("Out3CoordStr\r\nOut3CoordEnd\r\nCoordTableDataEnd\r\n"));
        // Without vertices there are 1244 lines: the tag, SensorSetting, 24 parameters,
        // CoordTableData, 64 groups of 19 lines (1216) and the end marker. Each of the three
        // vertices adds one.
        QCOMPARE(bytes.count("\r\n"), 1244 + 3);
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));  // no bare LF anywhere

        // An empty design: 1244 lines.
        auto empty = std::make_unique<AreaModel>();
        QCOMPARE(projectFileBytes(0, p, *empty).count("\r\n"), 1244);
    }

    // Saved, read back into fresh records (CR LF and LF alike), equal; saved again, the same bytes.
    void roundTrip()
    {
        SensorParameters p;
        auto model = std::make_unique<AreaModel>();
        richDesign(p, *model);
        const QByteArray bytes = projectFileBytes(3, p, *model);

        for (const QByteArray &file : {bytes, QByteArray(bytes).replace("\r\n", "\n")}) {
            SensorParameters readP;
            auto readModel = std::make_unique<AreaModel>();
            // The target starts with foreign contents, so anything the reader fails to overwrite
            // or clear would differ from the saved design.
            prefill(*readModel);
            ProjectReadReport report;
            QTextStream in(file);
            QVERIFY(readProjectFile(in, 3, readP, *readModel, report));
            QCOMPARE(report.tag, QStringLiteral("KVT_LASER_30"));
            QCOMPARE(report.deviceType, 3);
            QCOMPARE(issuesOf(report), QStringList());
            // Counted in the CR LF bytes for both copies, as other line ends must not change the
            // number of lines read.
            QCOMPARE(report.linesRead, bytes.count("\r\n"));
            for (int w = 0; w < SensorParameters::WordCount; ++w)
                QCOMPARE(readP.word(w), p.word(w));
            for (int g = 0; g < AreaModel::GroupCount; ++g)
                QCOMPARE(describe(readModel->groups[g]), describe(model->groups[g]));
            QCOMPARE(projectFileBytes(report.deviceType, readP, *readModel), bytes);
        }
    }

    // The coordinate section alone, read into a design whose every group is different. Line
    // numbers count from the section's marker; skipped lines are listed apart.
    void coordSection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<GroupTexts>("changed");
        QTest::addColumn<QStringList>("issues");
        QTest::addColumn<QList<int>>("skipped");

        const QString group5 = QStringLiteral("1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 10,20 ;  ; -1,-2");
        const QString plain = QStringLiteral("1 2 3 4 5 6 7 8 9 ; 0 5 5 ;  ;  ; ");
        const QString lastGroup = kSection + "9\n" + kValues.split(' ').join('\n') + "\n";
        QTest::newRow("only group 5")
            << kSection + block(5, kValues, "10,20", {}, "-1,-2") + kEnd
            << GroupTexts{{5, group5}} << QStringList() << QList<int>();
        QTest::newRow("only group 5, CR LF")
            << QString(kSection + block(5, kValues, "10,20", {}, "-1,-2") + kEnd).replace("\n", "\r\n")
            << GroupTexts{{5, group5}} << QStringList() << QList<int>();
        QTest::newRow("anything after the end is ignored")
            << kSection + block(5, kValues, "10,20", {}, "-1,-2") + kEnd + block(6, kValues) + kEnd
            << GroupTexts{{5, group5}} << QStringList() << QList<int>();
        // The second block of group 2 replaces the first, so 2,2 stands alone and is not appended
        // to 1,1.
        QTest::newRow("any order, a group repeated")
            << kSection + block(2, kValues, "1,1") + block(1, kValues) + block(2, kValues, "2,2") + kEnd
            << GroupTexts{{1, plain}, {2, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 2,2 ;  ; "}}
            << QStringList() << QList<int>();
        QTest::newRow("group 64 ends the reading")
            << kSection + block(3, kValues) + block(64, kValues) + block(4, kValues) + kEnd
            << GroupTexts{{3, plain}} << QStringList{"GroupIndex@21"} << QList<int>();
        QTest::newRow("group -1 first")
            << kSection + block(-1, kValues) + block(4, kValues) + kEnd << GroupTexts{}
            << QStringList{"GroupIndex@2"} << QList<int>();
        // An unusable shape leaves the previous one in place: Out 1 shows 1, the Arc from
        // prefill(). The 4 for Out 3 is accepted, and the vertices are still read.
        QTest::newRow("shape 7 for Out 2, 3 for Out 1")
            << kSection + block(2, "1 2 3 4 5 6 7 8 9 3 7 4", "5,5", "6,6 7,7") + kEnd
            << GroupTexts{{2, "1 2 3 4 5 6 7 8 9 ; 1 4 4 ; 5,5 ; 6,6 7,7 ; "}}
            << QStringList{"Shape@12", "Shape@13"} << QList<int>();
        // A line without a comma gives x with y = 0, a third part is dropped, and an empty part
        // reads as 0. All three vertices are kept, whatever was reported about them.
        QTest::newRow("vertex lines 15 and 1,2,3")
            << kSection + block(0, kValues, "15 1,2,3 -4,") + kEnd
            << GroupTexts{{0, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 15,0 1,2 -4,0 ;  ; "}}
            << QStringList{"Partial@16", "Partial@17", "NonNumeric@18"} << QList<int>();
        // Text that is no whole number reads as 0, 3.5 included, and reading goes on. In a vertex
        // this applies to each coordinate separately, so a,5 becomes 0,5.
        QTest::newRow("non-numeric values")
            << kSection + block(7, "x 2 3.5 4 5 6 7 8 9 0 y 5", "a,5 6,b") + kEnd
            << GroupTexts{{7, "0 2 0 4 5 6 7 8 9 ; 0 0 5 ; 0,5 6,0 ;  ; "}}
            << QStringList{"NonNumeric@3", "NonNumeric@5", "NonNumeric@13", "NonNumeric@16", "NonNumeric@17"}
            << QList<int>();
        QTest::newRow("lines before markers are skipped")
            << "junk\n" + kSection
                   + QString(block(8, kValues, "1,1")).replace("Out1CoordStr", "noise\nOut1CoordStr") + kEnd
            << GroupTexts{{8, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 1,1 ;  ; "}} << QStringList()
            << QList<int>{1, 16};
        QTest::newRow("last vertex without end marker")
            << lastGroup + "Out1CoordStr\n1,1\nOut1CoordEnd\nOut2CoordStr\nOut2CoordEnd\nOut3CoordStr\n7,7\n8,8\n"
            << GroupTexts{{9, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 1,1 ;  ; 7,7"}} << QStringList{"MissingEnd@23"}
            << QList<int>{22};
        // Dropping the final line end changes nothing. The numbers are one lower only because Out
        // 1 has no vertex here.
        QTest::newRow("last vertex without end marker or line end")
            << lastGroup + "Out1CoordStr\nOut1CoordEnd\nOut2CoordStr\nOut2CoordEnd\nOut3CoordStr\n7,7\n8,8"
            << GroupTexts{{9, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ;  ;  ; 7,7"}} << QStringList{"MissingEnd@22"}
            << QList<int>{21};
        // A complete group is kept although the section's end marker never comes.
        QTest::newRow("no end marker after the last group")
            << kSection + block(1, kValues, "3,3")
            << GroupTexts{{1, "1 2 3 4 5 6 7 8 9 ; 0 5 5 ; 3,3 ;  ; "}} << QStringList{"MissingEnd@22"}
            << QList<int>();
        // With two values read the group is already rewritten: the missing values become 0 and its
        // lists are emptied. In the next row nothing follows the number, and the group stays as it
        // was.
        QTest::newRow("truncated among the values")
            << kSection + "4\n1\n2\n" << GroupTexts{{4, "1 2 0 0 0 0 0 0 0 ; 0 0 0 ;  ;  ; "}}
            << QStringList{"Truncated@5"} << QList<int>();
        QTest::newRow("truncated after the group number")
            << kSection + "4\n" << GroupTexts{} << QStringList{"Truncated@3"} << QList<int>();
        // All 20 lines are skipped; the report keeps the first of them.
        QList<int> firstSkipped;
        for (int line = 1; line <= ProjectReadReport::IssuesKeptPerKind; ++line)
            firstSkipped << line;
        QTest::newRow("no section marker")
            << block(5, kValues) + kEnd << GroupTexts{} << QStringList{"Truncated@21"} << firstSkipped;
        QTest::newRow("empty") << QString() << GroupTexts{} << QStringList{"Truncated@1"} << QList<int>();
    }
    void coordSection()
    {
        QFETCH(QString, file);
        // The GroupTexts alias is needed because QFETCH is a macro, and the comma in QMap<int,
        // QString> would split its arguments.
        QFETCH(GroupTexts, changed);
        QFETCH(QStringList, issues);
        QFETCH(QList<int>, skipped);
        auto before = std::make_unique<AreaModel>();
        prefill(*before);
        auto model = std::make_unique<AreaModel>();
        prefill(*model);

        ProjectReadReport report;
        QTextStream in(&file);
        readCoordSection(in, *model, report);

        // Groups without an entry in changed fall back to their prefilled description, so this
        // loop also catches stray writes.
        for (int g = 0; g < AreaModel::GroupCount; ++g)
            QCOMPARE(describe(model->groups[g]), changed.value(g, describe(before->groups[g])));
        QList<int> skippedLines;
        for (const ProjectFileIssue &issue : report.issues)
            if (issue.kind == ProjectFileIssue::SkippedLine)
                skippedLines << issue.line;
        QCOMPARE(skippedLines, skipped);
        // Skipped lines have a column of their own, so the negative lookahead drops them before
        // the other issues are compared.
        QCOMPARE(issuesOf(report).filter(QRegularExpression(QStringLiteral("^(?!Skipped)"))), issues);
        QCOMPARE(report.damaged(), !issues.isEmpty() || !skipped.isEmpty());
    }

    // A file of junk costs no memory by the line: every issue is counted, the first few of each
    // kind are kept with their line numbers, and the sensor lines are kept as the file gave them.
    void aJunkFileKeepsCountsNotLines()
    {
        QString file = QStringLiteral("KVT_LASER_05\n") + QStringLiteral("junk\n").repeated(5000) + QStringLiteral("SensorSetting\n9\n");
        // Starts at 1 because the 9 above is already the first parameter line. The other 23 lines
        // give one non-numeric issue each.
        for (int i = 1; i < SensorLineCount; ++i)
            file += QStringLiteral("x\n");
        file += QStringLiteral("CoordTableData\n0\n") + QStringLiteral("1\n").repeated(12) + QStringLiteral("Out1CoordStr\n")
            + QStringLiteral("7\n").repeated(3000) + QStringLiteral("Out1CoordEnd\n");
        SensorParameters p;
        auto model = std::make_unique<AreaModel>();
        ProjectReadReport report;
        QTextStream in(&file);
        QVERIFY(readProjectFile(in, 0, p, *model, report));
        QCOMPARE(report.count(ProjectFileIssue::SkippedLine), 5000);
        QCOMPARE(report.count(ProjectFileIssue::NonNumericLine), SensorLineCount - 1);
        QCOMPARE(report.count(ProjectFileIssue::PartialVertexLine), 3000);
        // Three kinds go past their quota and keep IssuesKeptPerKind entries each, while count()
        // above still gives the full numbers.
        QCOMPARE(report.issues.size(), 3 * ProjectReadReport::IssuesKeptPerKind + 1);  // and the missing end
        QCOMPARE(report.issues.first().line, 2);
        QCOMPARE(report.issues[ProjectReadReport::IssuesKeptPerKind - 1].line, ProjectReadReport::IssuesKeptPerKind + 1);
        QCOMPARE(report.sensorLinesAsGiven[0], 9);
        QCOMPARE(p.ControlMode, 0);  // 9 is no choice: bounded to the first
        // Each 7 became a vertex with y = 0. The limit on kept issues does not limit the vertices.
        QCOMPARE(model->groups[0].out1Points.size(), 3000);
    }

    // Whole files: the tag decides, a file without its parameter section reads the dock's lowest
    // values, and parameters out of bounds are bounded as the dock would show them.
    void wholeFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("lines");
        QTest::addColumn<QStringList>("issues");

        // An empty vector stands for parameters that must stay as they were before the call.
        const QVector<int> untouched;
        const QVector<int> lowest{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1200, 0, 0, 0, 1000, 0, 0, 0, 0, 192, 0, 0, 1};
        QTest::newRow("only the tag") << "KVT_LASER_05\n" << 0 << true << 0 << lowest << QStringList{"Truncated@2"};
        // A required type of 0 refuses this tag before any parameter is touched. The type found,
        // 1, is still reported, and no issue is recorded.
        QTest::newRow("another model through Open")
            << "KVT_LASER_10\nSensorSetting\n" << 0 << false << 1 << untouched << QStringList();
        // With -1 any known model is accepted, but an unknown tag is still refused, as the next
        // row shows.
        QTest::newRow("another model through Open Project")
            << "KVT_LASER_10\n" << -1 << true << 1 << lowest << QStringList{"Truncated@2"};
        QTest::newRow("no model's tag") << "KVT_LASER_99\nSensorSetting\n" << -1 << false << -1 << untouched
                                        << QStringList();
        QTest::newRow("empty") << QString() << -1 << false << -1 << untouched << QStringList{"Truncated@1"};
        QTest::newRow("bounded, CR LF")
            << "KVT_LASER_50\r\nSensorSetting\r\n9\r\n-1\r\n2\r\n3\r\n0\r\n4\r\n+1\r\n 2 \r\n500\r\n4\r\n2\r\n"
               "9999\r\n3\r\n4\r\n2\r\n1\r\n2\r\n2\r\n2\r\n4\r\n10\r\n256\r\n-5\r\n255\r\n"
            << 4 << true << 4
            << QVector<int>{0, 0, 2, 0, 1, 4, 1, 2, 127, 0, 0, 2400, 0, 0, 0, 1000, 0, 0, 0, 0, 192, 255, 0, 254}
            << QStringList{"Truncated@27"};
    }
    void wholeFile()
    {
        QFETCH(QString, file);
        QFETCH(int, required);
        QFETCH(bool, accepted);
        QFETCH(int, type);
        QFETCH(QVector<int>, lines);
        QFETCH(QStringList, issues);

        SensorParameters p;
        // Differs from the default, so a refused file that reset the parameters would be noticed.
        p.RS485IDAddress = 42;
        const std::array<int, SensorLineCount> before = sensorLines(p);
        auto model = std::make_unique<AreaModel>();
        prefill(*model);
        auto reference = std::make_unique<AreaModel>();
        prefill(*reference);

        ProjectReadReport report;
        QTextStream in(&file);
        QCOMPARE(readProjectFile(in, required, p, *model, report), accepted);
        QCOMPARE(report.deviceType, type);
        // The tag is reported as the file gave it, without the CR, even when the file is refused.
        QCOMPARE(report.tag, file.section('\n', 0, 0).remove('\r'));
        const std::array<int, SensorLineCount> after = sensorLines(p);
        QCOMPARE(QVector<int>(after.begin(), after.end()),
                 lines.isEmpty() ? QVector<int>(before.begin(), before.end()) : lines);
        // No row contains a coordinate group, so the design must come through unchanged whether
        // the file is accepted or not.
        for (int g = 0; g < AreaModel::GroupCount; ++g)
            QCOMPARE(describe(model->groups[g]), describe(reference->groups[g]));
        QCOMPARE(issuesOf(report), issues);
    }
};

FIELDSMITH_TEST_MAIN(TestProjectFile)
#include "tst_project_file.moc"
