// The commissioning report read back with pdftotext: a cover, a page per group with areas, its texts.
#include "commissioning_report.h"
#include "design_fingerprint.h"
#include "test_main.h"
#include "vehicle_fields.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace fieldsmith;

namespace {
// pdftotext's text of every page, split at its form feeds.
QStringList pageTexts(const QString &pdf)
{
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below; -layout keeps a
    // table row's cells on one line, which the row checks rely on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed start, a run over 20 seconds or a non-zero exit gives an empty list, so callers
    // check the page count before they index a page.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Only that one piece goes: a blank last page before it would still count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Spaces as pdftotext lays them out, and ligatures ("ff") as letters.
QString squeezed(const QString &text) { return text.normalized(QString::NormalizationForm_KC).simplified(); }
} // namespace

// The tests that read a PDF back fill a ReportInput, write it into a temporary folder and search
// the extracted words, so they pin wording and page order but not the drawing.
class TestCommissioningReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pagePerGroupWithAreas();
    void longVertexListContinuesOnTheNextPage();
    void unwritablePathIsAnError();
    void vehiclePageHasProfileTableAndCheck();

private:
    bool havePdftotext = false;
};

void TestCommissioningReport::initTestCase()
{
    havePdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    // A failure in initTestCase makes Qt Test skip the other test functions, so a missing tool
    // shows up as one clear message.
    if (!havePdftotext)
        QFAIL("pdftotext (poppler-utils, scripts/install-deps.sh) is missing");
}

void TestCommissioningReport::pagePerGroupWithAreas()
{
    ReportInput input;
    AreaGroup &a = input.design.groups[2];
    // The delays count in steps of 20 ms: 4 is expected as 80 ms below, and the 1 of closeDelay as
    // 20 ms.
    a.openDelay = 4;
    a.closeDelay = 1;
    a.hysteresis = 5;
    a.detectionSize = 3;
    a.steerMinDegree = -45;
    a.steerMaxDegree = 30;
    a.speedMin = -120;
    a.speedMax = 250;
    a.operationMode = 2;
    a.out1Shape = Polygon;
    a.out1Points = {{-1500, 300}, {0, 4200}, {1500, 300}, {1700, -800}};
    a.out2Shape = Fan;
    a.out2Points = {{0, 2500}};
    a.out3Shape = Straight;
    a.out3Points = {{0, 1000}};
    AreaGroup &b = input.design.groups[41];
    b.out1Shape = Arc;
    b.out1Points = {{3000, 0}, {-3000, 0}};
    input.design.parameters.RS485IDAddress = 12;
    // Two address bytes share this value, the third in the high byte: 2 * 256 + 17 = 529 must
    // print as "2.17" at the end of the IP address.
    input.design.parameters.SensorIPAddressLow = 2 * 256 + 17;
    input.design.deviceType = 1;
    input.fileName = QStringLiteral("line4.RQ10");
    // A fixed time keeps the expected date text the same on every run.
    input.created = QDateTime(QDate(2026, 3, 9), QTime(14, 30));
    input.programVersion = QStringLiteral("1.0");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(writeCommissioningReport(pdf, input, &error), qPrintable(error));
    const QStringList pages = pageTexts(pdf);
    // The cover plus one page each for groups 2 and 41; groups without areas get none.
    QCOMPARE(pages.size(), 3);

    const QString cover = squeezed(pages[0]);
    // The fingerprint is computed by the same function here, so this shows that it is printed, not
    // that its value is right.
    for (const QString &expected :
         {QStringLiteral("Commissioning Report"), QStringLiteral("Model: KZ-10XX"), QStringLiteral("File: line4.RQ10"),
          QStringLiteral("Fingerprint: ") + designFingerprint(input.design),
          QStringLiteral("Date: 2026-03-09T14:30:00"), QStringLiteral("Program version: 1.0"),
          QStringLiteral("Groups with areas: 2: 2, 41"), QStringLiteral("RS485 Address 12"),
          QStringLiteral("Control Mode IO Interface (0)"), QStringLiteral("IP address: 192.168.2.17")})
        QVERIFY2(cover.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + cover));

    // Vertex rows read number, X, Y and count from 1, so "2 0 4200" is the second point of Out 1.
    const QString group2 = squeezed(pages[1]);
    for (const QString &expected :
         {QStringLiteral("Group 2"), QStringLiteral("On Delay: 80 ms"), QStringLiteral("Off Delay: 20 ms"),
          QStringLiteral("Hysteresis: 5 %"), QStringLiteral("Detection Size: 2.0°"),
          QStringLiteral("Steering: -45° to 30°"), QStringLiteral("Speed: -120 to 250"),
          QStringLiteral("Operation Mode: Type 2"), QStringLiteral("Out 1: Polygon, 4 vertices"),
          QStringLiteral("2 0 4200"), QStringLiteral("4 1700 -800"), QStringLiteral("Out 2: Fan, 1 vertices"),
          QStringLiteral("Out 3: Straight, 1 vertices"), QStringLiteral("blind quarter")})
        QVERIFY2(group2.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + group2));
    // The scale bar: a metre at this extent.
    QVERIFY(QRegularExpression(QStringLiteral("\\b1 ?m\\b")).match(group2).hasMatch());
    const QString group41 = squeezed(pages[2]);
    QVERIFY(group41.contains(QStringLiteral("Group 41")));
    QVERIFY(group41.contains(QStringLiteral("Out 1: Arc, 2 vertices")));
    QVERIFY(group41.contains(QStringLiteral("2 -3000 0")));
}

void TestCommissioningReport::longVertexListContinuesOnTheNextPage()
{
    ReportInput input;
    for (int k = 0; k < 3; ++k) {
        input.design.groups[7].shape(k) = Polygon;
        // X carries the output's index k, so equal rows of different outputs differ: the last
        // vertices are 990, 991 and 992 at Y 5099.
        for (int i = 0; i < 100; ++i)
            input.design.groups[7].points(k).append(QPoint(10 * i + k, 5000 + i));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY(writeCommissioningReport(pdf, input, &error));
    const QStringList pages = pageTexts(pdf);
    QVERIFY(pages.size() >= 3);
    // The cover is dropped and the remaining pages are joined, since where the list breaks is not
    // fixed.
    const QString all = squeezed(pages.mid(1).join(QLatin1Char(' ')));
    QVERIFY(all.contains(QStringLiteral("Group 7 (continued)")));
    // Every vertex is listed, the last of Out 3 too.
    QVERIFY(all.contains(QStringLiteral("100 992 5099")));
    QVERIFY(all.contains(QStringLiteral("100 990 5099")));
}

void TestCommissioningReport::unwritablePathIsAnError()
{
    ReportInput input;
    QString error;
    // The parent folder does not exist, so the write must return false and pass the system's
    // reason out through error.
    QVERIFY(!writeCommissioningReport(QStringLiteral("/nonexistent-folder/x.pdf"), input, &error));
    QVERIFY2(error.contains(QStringLiteral("No such file or directory")), qPrintable(error));
}

void TestCommissioningReport::vehiclePageHasProfileTableAndCheck()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vehicle.pdf"));
    ReportInput input;
    input.vehicle = exampleVehicleProfile();
    input.design = generateFromVehicle(Design(), input.vehicle, 0).design;
    // Group 1's Out 2 no larger than its Out 1 pulled in: a problem the check names.
    input.design.groups[1].out2Points = input.design.groups[1].out1Points;
    // Moving every point 100 mm back along Y leaves Out 1 reaching beyond Out 2, which the check
    // has to report further down.
    for (QPoint &p : input.design.groups[1].out2Points)
        p.ry() -= 100;
    QString error;
    QVERIFY2(writeCommissioningReport(pdf, input, &error), qPrintable(error));
    // The profile is already filled in but hasVehicle is still false, so the vehicle page must be
    // absent. The text is read now because the second report overwrites the same file.
    const QStringList without = pageTexts(pdf);
    QVERIFY(!without.isEmpty());
    QVERIFY(!without.join(QString()).contains(QStringLiteral("Stopping distances")));

    input.hasVehicle = true;
    QVERIFY2(writeCommissioningReport(pdf, input, &error), qPrintable(error));
    const QStringList pages = pageTexts(pdf);
    // The flag adds exactly one page, which sits between the cover and the first group.
    QCOMPARE(pages.size(), without.size() + 1);
    const QString vehicle = squeezed(pages[1]);
    QVERIFY2(vehicle.startsWith(QStringLiteral("Vehicle")), qPrintable(vehicle));
    QVERIFY(vehicle.contains(QStringLiteral("this is a design aid")));
    QVERIFY(vehicle.contains(QStringLiteral("Scanner to front edge: 300 mm Left: 450 mm Right: 450 mm Wheelbase: 1200 mm")));
    // NFKC makes the superscript a plain 2.
    QVERIFY(vehicle.contains(QStringLiteral("Deceleration: 1500 mm/s2 Vehicle response time: 0.1 s Scanner response time: 0.08 s")));
    // The table worked out by hand: 300^2 / 3000 = 30, + 54 = 84, + 250 = 334, 484, 634; and the fast case.
    QVERIFY2(vehicle.contains(QStringLiteral("0 0-300 0-30 -5..5 0 30 84 334 484 634")), qPrintable(vehicle));
    // 1200^2 / 3000 = 480, + 1200 * 0.18 s = 216 gives 696, + 250 = 946, then two steps of 600.
    // The steps are half the top speed, as 150 is for 300 in the slow row.
    QVERIFY(vehicle.contains(QStringLiteral("1 300-1200 30-120 -5..5 0 480 696 946 1546 2146")));
    QVERIFY2(vehicle.contains(QStringLiteral("Check against the vehicle Group 1, Out 1: reaches ")), qPrintable(vehicle));
    // The distance before "mm" is left open, so only the wording around it is pinned.
    QVERIFY(vehicle.contains(QStringLiteral(" mm out of Out 2 at ")));
    QVERIFY(squeezed(pages[2]).startsWith(QStringLiteral("Group 0")));
}

FIELDSMITH_TEST_MAIN(TestCommissioningReport)
#include "tst_commissioning_report.moc"
