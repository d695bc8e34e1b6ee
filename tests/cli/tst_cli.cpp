// fieldsmith-cli as a user runs it, against emulated sensors on loopback (TCP, UDP, a pseudo-terminal).
#include "area_model.h"
#include "loopback_emulator.h"
#include "recording_file.h"
#include "project_file.h"
#include "sensor_parameters.h"
#include "test_main.h"
#include "vehicle_profile.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <unistd.h>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
// What one finished run left behind. Exit code -1 with "did not finish" in err marks a run that
// was killed at the timeout; the exit codes the tests expect are 0 to 3, so such a run cannot pass
// for a real result.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program while this event loop keeps serving the emulators.
Run cli(const QStringList &arguments, int timeoutMs = 30000)
{
    // QSignalSpy keeps the signal's arguments as QVariants, so the ExitStatus type has to be
    // registered before the spy is built.
    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess process;
    // The spy is set up before the start, so even a program that ends at once cannot finish
    // unnoticed. A program that fails to start emits no finished signal and is reported through
    // the timeout instead.
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    process.start(QStringLiteral(FIELDSMITH_CLI_PATH), arguments);
    Run run;
    // QSignalSpy::wait spins this thread's event loop. QProcess::waitForFinished would block it,
    // the emulators could not answer, and the program under test would see silent sensors.
    if (!finished.wait(timeoutMs)) {
        process.kill();
        // Collects the killed child before the QProcess goes out of scope.
        process.waitForFinished();
        run.err = QStringLiteral("did not finish");
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The port is read from the emulator at the moment of the call. A test that destroys the emulator
// during a run has to keep the URL in a variable first.
QString tcp(const SensorEmulator &e) { return QStringLiteral("tcp://127.0.0.1:%1").arg(e.tcpPort()); }
QString udp(const SensorEmulator &e) { return QStringLiteral("udp://127.0.0.1:%1").arg(e.udpPort()); }

// A model-1 design using every shape; the Arc's degrees and radius are not whole.
AreaModel sampleAreas()
{
    // Groups 0 and 63 are the ends of the 64 and 17 lies between them, so an index that is off by
    // one shows up. The groups left at their defaults count as empty in show and in the report.
    AreaModel model;
    for (int g : {0, 17, 63}) {
        AreaGroup &group = model.groups[g];
        group.openDelay = 3;
        group.detectionSize = 2;
        group.steerMinDegree = -90;
        // The group number goes into this field and into the polygon's tip below, so the three
        // groups are not copies of each other and a swap between them changes the design.
        group.steerMaxDegree = g;
        group.speedMin = -300;
        group.speedMax = 120;
        group.operationMode = 4;
        group.out1Shape = Polygon;
        // Group 17's tip is (0, 2017), which the diff and convert tests look for. In file order it
        // is the second vertex; by angle it is the third, after (1200, -300) at about -14 degrees
        // and (1000, 200) at about 11. The validation messages count in file order, diff counts by
        // angle.
        group.out1Points = {{-1000, 200}, {0, 2000 + g}, {1000, 200}, {1200, -300}};
        group.out2Shape = Arc;
        // hypot(2171, 1238) is about 2499.18 mm and the angle about 29.69 degrees. Whatever
        // carries the Arc as whole numbers changes these digits, which is what makes the sample
        // useful for comparing a file with a sensor.
        group.out2Points = {{2171, 1238}, {-2171, 1238}};
        group.out3Shape = Ratio;
        group.out3Points = {{0, 800}};
    }
    return model;
}

// Puts the bytes into the test's folder and returns the full path, or an empty string if opening
// or writing failed. An existing file of the name is replaced. The name may contain a subfolder,
// which the caller has to create first.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString sampleFile(const QTemporaryDir &dir, const QString &name = QStringLiteral("line4.RQ10"))
{
    // The two values set here differ from the defaults, so tests can tell that the parameters
    // travelled along with the areas. The motor speed of 1800 turns up as parameters[11] in the
    // emulator.
    SensorParameters parameters;
    parameters.ScanfMotorSpeed = 1800;
    // 3 * 256 + 25 = 793 packs two numbers into one value, 3 in the high byte and 25 in the low
    // one. The convert test finds the 3 again as entry 22 of the JSON's sensorSection.
    parameters.SensorIPAddressLow = 3 * 256 + 25;
    return writeFile(dir, name, projectFileBytes(1, parameters, sampleAreas()));
}

// Two Ethernet revolutions of one packet each (A 45, B 315, two steps at model angles -45 and 90)
// at 0 and 500 ms, and IO states; the second revolution sees something 1000 mm straight ahead.
QByteArray twoRevolutions()
{
    // The process id in the name keeps two test programs running at the same time from writing to
    // the same file.
    const QString path = QDir::temp().filePath(QStringLiteral("fieldsmith-two-%1.fsrec").arg(QCoreApplication::applicationPid()));
    RecordingWriter writer;
    QString error;
    RecordingHeader header;
    if (!writer.open(path, header, &error))
        return QByteArray();
    MeasuredRevolution r;
    ScanSegment s;
    s.startAngle = 45;
    s.endAngle = 315;
    s.distance = {5000, 5000};
    s.intensity = {100, 200};
    r.segments << s;
    // The four records go in by time: IO at 0 ms, a revolution at 0, a revolution at 500, IO at
    // 520. The order matters to recordingsThatCannotBeRead, which damages the last record and
    // expects to lose just the second IO state. The 3 is the input state, which selects group 3
    // when evaluate follows the inputs.
    writer.addIo(0, 3, 0);
    writer.addRevolution(0, r);
    // Changes step 1 alone, the one at 90 degrees: the second revolution sees (0, 1000) where the
    // first saw (0, 5000). Step 0 at -45 degrees stays at 5000 mm in both.
    r.segments[0].distance[1] = 1000;
    writer.addRevolution(500, r);
    // The output comes on at 520 ms, the very end of the recording. The sensor's own trip
    // therefore has a length of 0.000 s in the summary that evaluateAGroupAndExportAsCsv expects.
    writer.addIo(520, 3, 1);
    // The writer has to be closed before the file is read back, so that the bytes returned are the
    // complete recording.
    writer.close();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.remove();
    return bytes;
}

// A recording of 200 revolutions of 100 steps: its CSV is about half a megabyte.
QByteArray longRecording()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.fsrec"));
    RecordingWriter writer;
    QString error;
    if (!writer.open(path, RecordingHeader(), &error))
        return QByteArray();
    MeasuredRevolution r;
    ScanSegment s;
    s.startAngle = 45;
    s.endAngle = 315;
    // QVector::fill with a size also resizes, so distances and intensities both get 100 entries,
    // one of each per step.
    s.distance.fill(4321, 100);
    s.intensity.fill(99, 100);
    r.segments << s;
    // One revolution per 100 ms, the last at 19.9 s. The export writes 200 x 100 = 20000 rows, far
    // beyond the few kilobytes the file size limit of aFullDiskLeavesTheOldFileWhole lets through.
    for (uint32_t t = 0; t < 200; ++t)
        writer.addRevolution(t * 100, r);
    writer.close();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Asks the program itself, through show, instead of computing the value here. The pattern takes
// exactly 16 lowercase hex digits; without a match the result is empty, so a test that relies on
// it should check the length once, as the first test does.
QString fingerprintOf(const QString &path)
{
    const Run show = cli({QStringLiteral("show"), path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Fingerprint: ([0-9a-f]{16})")).match(show.out);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot with a _data partner once
// per row. The class has no data members, so no test depends on what another left behind. The exit
// codes expected throughout: 0 for success, 1 when a design, a file or a sensor's refusal gives a
// negative result, 2 for wrong usage and for files that cannot be read or written, 3 when a sensor
// cannot be reached or stops answering.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void writeVerifyToThreeSensorsThenReadAndDiff();
    void sensorsThatFail_data();
    void sensorsThatFail();
    void aSensorRestartedDuringTheWriteMayHoldPartOfIt();
    void aWriteTakenButNotReadBackSaysSo();
    void diffNamesWhatTheSensorChanged();
    void diffShowsEachFilesOwnCoordinates();
    void convertRoundTripsByteForByte();
    void validateFindsEachRule_data();
    void validateFindsEachRule();
    void validateReportsADamagedFile();
    void designJsonIsReadStrictly_data();
    void designJsonIsReadStrictly();
    void writeRefusesAnInvalidDesignBeforeSending();
    void writeRefusesADamagedFileUnlessForced();
    void convertAndReportRefuseADamagedFileUnlessForced();
    void aUtf16CopyReadsAlikeEverywhere();
    void aHugeFileIsRefusedUnread();
    void pipesAreReadLikeFiles_data();
    void pipesAreReadLikeFiles();
    void aFullDiskLeavesTheOldFileWhole_data();
    void aFullDiskLeavesTheOldFileWhole();
    void anOutputThatIsTheInputIsRefused_data();
    void anOutputThatIsTheInputIsRefused();
    void usageErrors_data();
    void usageErrors();
    void discoverListsTheAnswers();
    void reportHasACoverAndAPagePerGroup();
    void generateThenCheck();
    void checkCatchesAShortenedArea();
    void checkSaysByHowMuchACutWarningAreaFallsShort();
    void badVehicleFiles_data();
    void badVehicleFiles();
    void recordThenEvaluateAgreesWithTheSensorsOwnOutputs();
    void evaluateAGroupAndExportAsCsv();
    void recordingsThatCannotBeRead();
    void recordOverSerialKeepsThePolledScans();
    void aFullDiskEndsTheRecordingAndKeepsWhatCameBefore();
    void recordSaysWhatWasRecorded_data();
    void recordSaysWhatWasRecorded();
};

void TestCli::writeVerifyToThreeSensorsThenReadAndDiff()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    const QString fingerprint = fingerprintOf(file);
    // Without this check the comparisons further down could hold between two empty strings.
    QCOMPARE(fingerprint.size(), 16);
    // The argument true gives the emulator a serial side, the pseudo-terminal whose path goes into
    // the serial URL below.
    auto a = startEmulator(), b = startEmulator(), c = startEmulator(true);
    QVERIFY(a && b && c);
    const QString serial = QStringLiteral("serial:%1?baud=115200").arg(c->serialPath());

    // Three sensors over three kinds of link but two jobs, so the run has to get through more
    // sensors than it may serve at once.
    const Run write = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), tcp(*a), QStringLiteral("--sensor"),
                           udp(*b), QStringLiteral("--sensor"), serial, QStringLiteral("--verify"), QStringLiteral("--jobs"),
                           QStringLiteral("2")});
    QVERIFY2(write.exitCode == 0, qPrintable(write.out + write.err));
    const QStringList lines = write.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // The lines are looked up by sensor and not by position: with jobs running side by side, the
    // order in which the sensors finish is not fixed.
    for (const QString &sensor : {tcp(*a), udp(*b), serial}) {
        // The URL holds dots and, for the serial link, a question mark, which would act as pattern
        // characters if they were not escaped. The anchors make the whole line match, down to the
        // two decimals of the time.
        const QRegularExpression line(QStringLiteral("^%1  verified  %2  \\d+\\.\\d\\ds$")
                                          .arg(QRegularExpression::escape(sensor), fingerprint));
        QVERIFY2(lines.filter(line).size() == 1, qPrintable(write.out));
    }
    // Progress goes to a terminal only.
    QVERIFY2(write.err.isEmpty(), qPrintable(write.err));
    // The write carries the sensor parameters as well as the areas: this is the sample's motor
    // speed, and the default is 1200.
    QCOMPARE(b->core().state().parameters[11], uint16_t(1800));

    // What the sensor holds has the file's fingerprint, read back into a file too.
    const QString readBack = dir.filePath(QStringLiteral("back.RQ10"));
    const Run read = cli({QStringLiteral("read"), QStringLiteral("--sensor"), udp(*b), QStringLiteral("--model"),
                          QStringLiteral("1"), QStringLiteral("-o"), readBack});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    QVERIFY(read.out.startsWith(udp(*b) + QStringLiteral("  read  ") + fingerprint));
    // The Arc does not come back from the sensor with the coordinates the file has, and yet the
    // fingerprints agree. The fingerprint must therefore stay indifferent to what the transfer
    // rounds, or a verify could not succeed for such a design.
    QCOMPARE(fingerprintOf(readBack), fingerprint);
    QVERIFY(QFileInfo(readBack).size() > 0);

    // Compares a file with a live sensor, here over the serial link. Equality ends with exit code
    // 0 and one line carrying the shared fingerprint.
    const Run diff = cli({QStringLiteral("diff"), file, serial});
    QCOMPARE(diff.exitCode, 0);
    QCOMPARE(diff.out, QStringLiteral("equal  ") + fingerprint + QLatin1Char('\n'));
}

void TestCli::sensorsThatFail_data()
{
    // writeStatus is the status the emulator returns for a write and dropEvery makes it leave
    // requests unanswered, 1 meaning that it answers none. A refusal is an answer and ends in exit
    // code 1; silence ends in 3.
    QTest::addColumn<int>("writeStatus");
    QTest::addColumn<int>("dropEvery");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    QTest::newRow("refuses the write") << 1 << 0 << 1 << QStringLiteral("refused: Parameters Setting Error: the sensor refused area group 0. Write All stopped.");
    QTest::newRow("flash fails") << 2 << 0 << 1 << QStringLiteral("refused: FLASH Write Error: the sensor refused area group 0. Write All stopped.");
    QTest::newRow("never answers") << 0 << 1 << 3 << QStringLiteral("timed out: the sensor stopped answering");
}

void TestCli::sensorsThatFail()
{
    QFETCH(int, writeStatus);
    QFETCH(int, dropEvery);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    FaultOptions faults;
    faults.writeStatus = writeStatus;
    faults.dropEvery = dropEvery;
    // The failing sensor comes first on the command line and the healthy one second, so the test
    // also shows that the failure does not end the run for the sensors after it.
    auto bad = startEmulator(false, faults);
    auto good = startEmulator();
    QVERIFY(bad && good);
    // The short timeout of 400 ms keeps the row with the silent sensor from waiting long for
    // answers that do not come.
    const Run write = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), tcp(*bad), QStringLiteral("--sensor"),
                           tcp(*good), QStringLiteral("--timeout"), QStringLiteral("400")});
    QCOMPARE(write.exitCode, exitCode);
    // A sensor without a completed write has a dash where a successful line shows the fingerprint.
    QVERIFY2(write.out.contains(tcp(*bad) + QStringLiteral("  ") + result + QStringLiteral("  -  ")), qPrintable(write.out));
    // The other sensor of the same run is written all the same.
    QVERIFY2(write.out.contains(tcp(*good) + QStringLiteral("  written  ")), qPrintable(write.out));

    // Several failures: the exit code is the largest.
    FaultOptions silent;
    // This emulator leaves every request unanswered and so yields exit code 3, whichever row is
    // running.
    silent.dropEvery = 1;
    auto mute = startEmulator(false, silent);
    QVERIFY(mute);
    // Pairs a refusal (1) with a silent sensor (3) and expects 3. The row that is itself silent is
    // left out, since 3 with 3 would say nothing about which code wins.
    if (exitCode == 1) {
        const Run both = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), tcp(*bad), QStringLiteral("--sensor"),
                              udp(*mute), QStringLiteral("--timeout"), QStringLiteral("400")});
        QCOMPARE(both.exitCode, 3);
    }
}

// The sensor goes away after taking ten of the 64 area writes: it holds part of the new design,
// which "not reached" would deny.
void TestCli::aSensorRestartedDuringTheWriteMayHoldPartOfIt()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    auto e = startEmulator();
    QVERIFY(e);
    // Kept as a string because the emulator is gone by the time the output is checked; tcp(*e)
    // would then dereference an empty pointer.
    const QString url = tcp(*e);
    int areaWrites = 0;
    // The signal comes from the emulator itself, so resetting the pointer right here would destroy
    // the object while its own code is still running. The zero timer moves the reset to the next
    // turn of the event loop, which cli keeps spinning. The captured locals stay alive because cli
    // returns before they go out of scope.
    connect(e.get(), &SensorEmulator::requestHandled, this, [&](const QByteArray &tag) {
        if (tag == "WArea" && ++areaWrites == 10)
            QTimer::singleShot(0, this, [&] { e.reset(); });
    });
    const Run write = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), url});
    QCOMPARE(write.exitCode, 3);
    QVERIFY2(write.out.startsWith(url + QStringLiteral("  lost during the write: the sensor may hold part of the design "
                                                       "(closed by the sensor)  -  ")),
             qPrintable(write.out));
    // Proves that the emulator really was destroyed during the run and the result did not come
    // from some other failure.
    QVERIFY(!e);
}

void TestCli::aWriteTakenButNotReadBackSaysSo()
{
    // The sensor takes the whole write, then closes the connection before the read-back: written,
    // and said to be not verified.
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    auto e = startEmulator();
    QVERIFY(e);
    // As in the test before, the URL has to outlive the emulator.
    const QString url = tcp(*e);
    connect(e.get(), &SensorEmulator::requestHandled, this, [&](const QByteArray &tag) {
        if (tag == "RArea")  // the read-back's first request: the write was answered whole
            QTimer::singleShot(0, this, [&] { e.reset(); });
    });
    const Run write = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), url, QStringLiteral("--verify")});
    QCOMPARE(write.exitCode, 3);
    // Exit code 3 together with the word "Written" tells two things apart: the link was lost, but
    // the design arrived. The user has no reason to think the sensor holds a mixture.
    QVERIFY2(write.out.startsWith(url + QStringLiteral("  Written; the check could not finish: closed by the sensor. "
                                                       "The sensor holds the design as written, not verified.  ")),
             qPrintable(write.out));
    // The two blanks matter. The message itself ends in "not verified." with a full stop, which
    // does not match, while a result column reading "verified" is followed by two blanks.
    QVERIFY(!write.out.contains(QStringLiteral("verified  ")));
}

void TestCli::diffNamesWhatTheSensorChanged()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    auto e = startEmulator();
    QVERIFY(e);
    // First brings the sensor and the file to the same state, so that the two changes made below
    // are the whole difference.
    QCOMPARE(cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), tcp(*e), QStringLiteral("--quiet")}).exitCode, 0);
    // The sensor's group 17, Out 1, third vertex in angle order ((0, 2017)) gets X = 3; its case
    // channel a speed maximum of 121.
    QByteArray &body = e->core().state().areas[17];
    // These two bytes are X, high byte first: 0 and 3 give 3. A vertex takes four bytes, two for X
    // and two for Y, so the third one starts 2 x 4 = 8 bytes after the first, which lies at 56.
    body[56 + 8] = 0;
    body[56 + 9] = 3;
    // The file has 120 here. The change in the case channel checks that diff looks beyond the
    // shapes.
    e->core().state().cases[17][3] = 121;
    const Run diff = cli({QStringLiteral("diff"), file, tcp(*e)});
    QCOMPARE(diff.exitCode, 1);
    // The case channel's line comes before the vertices of the same group. The distance is the
    // straight line between the two points: hypot(3, 0) = 3.0 mm.
    QCOMPARE(diff.out, QStringLiteral("Group 17, Speed Max: file 120, sensor 121\n"
                                      "Group 17, Out 1, vertex 3: file (0, 2017), sensor (3, 2017), 3.0 mm off\n"));
    // The sides are named in the order given.
    const Run reversed = cli({QStringLiteral("diff"), tcp(*e), file});
    QCOMPARE(reversed.exitCode, 1);
    QCOMPARE(reversed.out, QStringLiteral("Group 17, Speed Max: sensor 121, file 120\n"
                                          "Group 17, Out 1, vertex 3: sensor (3, 2017), file (0, 2017), 3.0 mm off\n"));
    // File against file: the same design in another order of vertices is equal.
    QCOMPARE(cli({QStringLiteral("diff"), file, file}).exitCode, 0);
}

// Two files are named by their file names, and each side shows the vertices it holds, not what
// the wire makes of them: the Arc travels as whole degrees and one radius, and what comes back
// of (2171, 1238) is other digits.
void TestCli::diffShowsEachFilesOwnCoordinates()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    AreaModel areas = sampleAreas();
    // Away from (2171, 1238) by (9, 5), and hypot(9, 5) = 10.296 gives the 10.3 mm expected below.
    // The angle is about 29.69 degrees in both files, but the radius grows from about 2499 to
    // about 2509 mm, so the two Arcs remain different even as whole degrees and one radius.
    areas.groups[63].out2Points = {{2180, 1243}, {-2180, 1243}};
    // The last point in the list, yet the expected line calls it vertex 1, because diff numbers
    // the vertices by angle and this one lies lowest, at about -14 degrees.
    areas.groups[63].out1Points[3] = QPoint(1200, -301);
    // Default parameters instead of the sample's, so the motor speed differs as well: 1800 against
    // 1200.
    const QString other = writeFile(dir, QStringLiteral("line4-wide.RQ10"), projectFileBytes(1, SensorParameters(), areas));
    const Run diff = cli({QStringLiteral("diff"), file, other});
    QCOMPARE(diff.exitCode, 1);
    const QStringList lines = diff.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("Group 63, Out 1, vertex 1: line4.RQ10 (1200, -300), line4-wide.RQ10 (1200, -301), "
                                           "1.0 mm off")),
             qPrintable(diff.out));
    QVERIFY2(lines.contains(QStringLiteral("Group 63, Out 2, vertex 1: line4.RQ10 (2171, 1238), line4-wide.RQ10 (2180, 1243), "
                                           "10.3 mm off")),
             qPrintable(diff.out));
    QVERIFY2(lines.contains(QStringLiteral("Group 63, Out 2, vertex 2: line4.RQ10 (-2171, 1238), line4-wide.RQ10 (-2180, 1243), "
                                           "10.3 mm off")),
             qPrintable(diff.out));
    // The parameters differ too (the sample's motor speed and address), under the files' names.
    QVERIFY2(lines.contains(QStringLiteral("Sensor parameter Motor Speed: line4.RQ10 1800, line4-wide.RQ10 1200")),
             qPrintable(diff.out));

    // The same name in two folders: the paths tell them apart.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("copy")));
    // The file name is the same as the sample's on purpose. A label of the bare name would read
    // alike on both sides, so the expected text below has the full paths.
    const QString copy = writeFile(dir, QStringLiteral("copy/line4.RQ10"), projectFileBytes(1, SensorParameters(), areas));
    const Run same = cli({QStringLiteral("diff"), file, copy});
    QVERIFY2(same.out.contains(QStringLiteral("Group 63, Out 1, vertex 1: %1 (1200, -300), %2 (1200, -301), 1.0 mm off")
                                   .arg(file, copy)),
             qPrintable(same.out));
}

// Goes from the project file to JSON and back and compares the bytes. This holds only if the JSON
// keeps the coordinates and parameters as the file has them, without passing them through the
// sensor's rounded form.
void TestCli::convertRoundTripsByteForByte()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    const QString json = dir.filePath(QStringLiteral("line4.json"));
    const QString again = dir.filePath(QStringLiteral("again.RQ10"));
    QCOMPARE(cli({QStringLiteral("convert"), file, json}).exitCode, 0);
    QCOMPARE(cli({QStringLiteral("convert"), json, again}).exitCode, 0);
    QFile a(file), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray original = a.readAll();
    QCOMPARE(b.readAll(), original);

    // The JSON is the documented schema.
    const Run show = cli({QStringLiteral("show"), file, QStringLiteral("--json")});
    QCOMPARE(show.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(show.out.toUtf8()).object();
    QCOMPARE(root.value(QStringLiteral("deviceType")).toInt(), 1);
    QCOMPARE(root.value(QStringLiteral("sensorSection")).toArray().size(), 24);
    // The high byte of the sample's address value: 793 / 256 = 3 in whole numbers.
    QCOMPARE(root.value(QStringLiteral("sensorSection")).toArray()[22].toInt(), 3);
    const QJsonArray groups = root.value(QStringLiteral("groups")).toArray();
    // The groups without areas are listed too, so a group's position in the array equals its index
    // and groups[17] below is group 17.
    QCOMPARE(groups.size(), 64);
    const QJsonObject g17 = groups[17].toObject();
    QCOMPARE(g17.value(QStringLiteral("index")).toInt(), 17);
    QCOMPARE(g17.value(QStringLiteral("steerMinDegree")).toInt(), -90);
    const QJsonArray outputs = g17.value(QStringLiteral("outputs")).toArray();
    QCOMPARE(outputs.size(), 3);
    QCOMPARE(outputs[1].toObject().value(QStringLiteral("shape")).toInt(), int(Arc));
    // The JSON keeps the vertices in file order, so the tip is entry 1 here although diff calls it
    // vertex 3. The parentheses around the QJsonArray keep the macro from taking the comma inside
    // the braces as a separator between arguments.
    QCOMPARE(outputs[0].toObject().value(QStringLiteral("points")).toArray()[1].toArray(), (QJsonArray{0, 2017}));

    // A design cannot be saved under another model's extension; broken JSON is refused.
    QCOMPARE(cli({QStringLiteral("convert"), json, dir.filePath(QStringLiteral("x.RQ05"))}).exitCode, 2);
    // Well-formed JSON, but without the sensor section: the refusal has to come from the check of
    // the content and not from the parser.
    const QString broken = writeFile(dir, QStringLiteral("broken.json"), "{\"deviceType\": 1, \"groups\": []}");
    const Run bad = cli({QStringLiteral("convert"), broken, again});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY(bad.err.contains(QStringLiteral("sensorSection must hold 24 numbers")));
}

void TestCli::validateFindsEachRule_data()
{
    // The sample design as JSON with one text replaced (its first occurrence: group 0).
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");
    // 40000 is a proper integer that the JSON reader accepts, so the rule has to catch it. It is
    // vertex 4 here, counted in file order.
    QTest::newRow("coordinate") << QStringLiteral("[1200, -300]") << QStringLiteral("[40000, -300]")
                                << QStringLiteral("Group 0, Out 1, vertex 4: X is 40000 mm; vertex coordinates must lie within -32768 to 32767 mm.");
    // Each coordinate rule looks at one number, the radius at both: hypot(70000, 1238) is about
    // 70010.9, which the message shows as 70010, without the fraction. The message is about the
    // radius, although X alone is out of the coordinate range as well.
    QTest::newRow("arc radius") << QStringLiteral("[2171, 1238]") << QStringLiteral("[70000, 1238]")
                                << QStringLiteral("Group 0, Out 2, vertex 1: the Arc radius is 70010 mm; an Arc radius must not exceed 65535 mm.");
    // Code 5 is the Ratio shape, which the sample uses for Out 3, so the first occurrence in the
    // text belongs to that output.
    QTest::newRow("shape code") << QStringLiteral("\"shape\": 5") << QStringLiteral("\"shape\": 9")
                                << QStringLiteral("Group 0, Out 3: shape code 9 is unknown; this output takes shape codes 0 to 5.");
    // Within the 32 bits the JSON reader allows, so the design is read and the case channel's own
    // limit has to refuse it.
    QTest::newRow("case channel") << QStringLiteral("\"steerMinDegree\": -90") << QStringLiteral("\"steerMinDegree\": -40000")
                                  << QStringLiteral("Group 0: the case channel's steering angle minimum is -40000");
    QTest::newRow("parameter index") << QStringLiteral("\"sensorSection\": [0, 0") << QStringLiteral("\"sensorSection\": [0, 9")
                                     << QStringLiteral("Sensor parameter line 2 (RS232 Baud Rate): 9 is outside 0 to 4.");
}

void TestCli::validateFindsEachRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString good = sampleFile(dir, QStringLiteral("good.RQ10"));
    // The design under test is the program's own JSON with one place changed, so apart from that
    // place it is known to be valid.
    QString json = cli({QStringLiteral("show"), good, QStringLiteral("--json")}).out;
    const int at = json.indexOf(from);
    // If the output format changed and the text were no longer found, the replacement would not
    // produce the intended error. This check makes that visible at the right spot.
    QVERIFY(at >= 0);
    json.replace(at, from.size(), to);
    const QString bad = writeFile(dir, QStringLiteral("bad.json"), json.toUtf8());
    const Run run = cli({QStringLiteral("validate"), good, bad});
    // One bad file is enough for exit code 1, even though the first file is fine.
    QCOMPARE(run.exitCode, 1);
    // Two line ends for two files: one "ok" and one problem. The single change must not set off
    // further messages.
    QCOMPARE(run.out.count(QLatin1Char('\n')), 2);
    QVERIFY2(run.out.startsWith(good + QStringLiteral(": ok\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(bad + QStringLiteral(": ") + problem), qPrintable(run.out));
}

void TestCli::designJsonIsReadStrictly_data()
{
    // The sample design as JSON with its first occurrence of one text replaced.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");
    // The messages spell out where the key stands, here as groups[0].closeDelay. A plain JSON
    // object holds one value per key, so the repeated key would otherwise vanish without a word.
    QTest::newRow("a key twice") << QStringLiteral("\"closeDelay\": 0") << QStringLiteral("\"closeDelay\": 0, \"closeDelay\": 5")
                                 << QStringLiteral("groups[0].closeDelay is given twice");
    QTest::newRow("a top-level key twice") << QStringLiteral("\"deviceType\": 1") << QStringLiteral("\"deviceType\": 1, \"deviceType\": 0")
                                           << QStringLiteral("deviceType is given twice");
    QTest::newRow("an unknown key") << QStringLiteral("\"deviceType\": 1") << QStringLiteral("\"deviceType\": 1, \"comment\": \"x\"")
                                    << QStringLiteral("comment is not a key of a design");
    // 2^40 has nothing but zeros in its lower 32 bits. Cut down to an int it would become 0, an
    // ordinary value, and the design would be read as something it does not say.
    QTest::newRow("2^40 in the sensor section") << QStringLiteral("\"sensorSection\": [0") << QStringLiteral("\"sensorSection\": [1099511627776")
                                                << QStringLiteral("sensorSection[0] is 1099511627776, outside -2147483648 to 2147483647");
    QTest::newRow("2^40 in a point") << QStringLiteral("[1200, -300]") << QStringLiteral("[1200, 1099511627776]")
                                     << QStringLiteral("group 0, Out 1, point 4: y is 1099511627776, outside -2147483648 to 2147483647");
    // Rounding 2.5 to 2 or 3 would change the design silently, so the reader insists on whole
    // numbers.
    QTest::newRow("a fraction") << QStringLiteral("\"openDelay\": 3") << QStringLiteral("\"openDelay\": 2.5")
                                << QStringLiteral("group 0: openDelay is 2.5, not a whole number");
}

// What would be read otherwise than written is refused, naming the key and the value.
void TestCli::designJsonIsReadStrictly()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString json = cli({QStringLiteral("show"), sampleFile(dir), QStringLiteral("--json")}).out;
    const int at = json.indexOf(from);
    QVERIFY(at >= 0);
    json.replace(at, from.size(), to);
    const QString bad = writeFile(dir, QStringLiteral("bad.json"), json.toUtf8());
    const Run run = cli({QStringLiteral("validate"), bad});
    // Exit code 2, not 1: the file could not be taken as a design at all, whereas
    // validateFindsEachRule reads its file and then finds a rule broken.
    QCOMPARE(run.exitCode, 2);
    // Compares the whole error output, so the file's path, the key and the value have to appear in
    // one line with nothing after it.
    QCOMPARE(run.err, QStringLiteral("fieldsmith-cli: %1: %2\n").arg(bad, error));
}

void TestCli::validateReportsADamagedFile()
{
    QTemporaryDir dir;
    QFile f(sampleFile(dir));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Removes everything from the last Out3CoordEnd to the end of the file: chopping size minus
    // index leaves exactly index bytes. The last occurrence belongs to group 63, the highest
    // group.
    bytes.chop(bytes.size() - bytes.lastIndexOf("Out3CoordEnd"));  // cut inside group 63's Out 3
    const QString cut = writeFile(dir, QStringLiteral("cut.RQ10"), bytes);
    const Run run = cli({QStringLiteral("validate"), cut});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(cut + QStringLiteral(": line ")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("an end marker is missing")), qPrintable(run.out));
    // A path with no file behind it is an input error, 2, in contrast to a damaged file, which is
    // read and judged with 1.
    QCOMPARE(cli({QStringLiteral("validate"), dir.filePath(QStringLiteral("none.RQ10"))}).exitCode, 2);

    // Problems of several kinds come in the order of their lines.
    const QString mixed = writeFile(dir, QStringLiteral("mixed.RQ10"), QByteArray(bytes).replace("\r\n17\r\n", "\r\nx\r\n17\r\n"));
    // This copy has a stray line before the 17 in addition to the cut at the end. The two defects
    // are of different kinds and far apart, so listing the problems kind by kind instead of by
    // line could break the order checked here.
    const Run both = cli({QStringLiteral("validate"), mixed});
    QCOMPARE(both.exitCode, 1);
    QVector<int> lines;
    for (const QString &line : both.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": line (\\d+): ")).match(line);
        QVERIFY2(m.hasMatch(), qPrintable(both.out));
        lines << m.captured(1).toInt();
    }
    // A single line would count as sorted whatever the program did; at least two are needed for
    // the next check to mean something.
    QVERIFY2(lines.size() >= 2, qPrintable(both.out));
    QVERIFY2(std::is_sorted(lines.begin(), lines.end()), qPrintable(both.out));
}

void TestCli::writeRefusesAnInvalidDesignBeforeSending()
{
    QTemporaryDir dir;
    AreaModel areas = sampleAreas();
    // Group 37 is empty in the sample, so its shape has to be set before the vertices mean a
    // polygon.
    areas.groups[37].out2Shape = Polygon;
    // 101 points, one more than the 100 the message names as the limit.
    for (int i = 0; i < 101; ++i)
        areas.groups[37].out2Points.append(QPoint(i, 1000));
    const QString file = writeFile(dir, QStringLiteral("many.RQ10"), projectFileBytes(1, SensorParameters(), areas));
    auto e = startEmulator();
    QVERIFY(e);
    // Counts the requests the emulator answers. Zero at the end shows that the design was checked
    // before anything was asked of the sensor, not just before the first area was sent.
    QSignalSpy handled(e.get(), &SensorEmulator::requestHandled);
    const Run write = cli({QStringLiteral("write"), file, QStringLiteral("--sensor"), tcp(*e)});
    QCOMPARE(write.exitCode, 1);
    QVERIFY(write.err.contains(QStringLiteral("Group 37, Out 2: the area has 101 vertices; a Polygon or Rectangle holds at most 100.")));
    QVERIFY(write.err.contains(QStringLiteral("nothing was written")));
    QCOMPARE(handled.count(), 0);
}

void TestCli::writeRefusesADamagedFileUnlessForced()
{
    QTemporaryDir dir;
    QFile f(sampleFile(dir));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cut inside group 17: what the sensor holds of group 63 would be erased.
    const QString cut = writeFile(dir, QStringLiteral("cut.RQ10"), bytes.left(bytes.indexOf("Out2CoordEnd", bytes.indexOf("\n17\r\n"))));
    // One emulator serves both runs. The first must leave its request count at zero, the forced
    // one must raise it.
    auto e = startEmulator();
    QVERIFY(e);
    QSignalSpy handled(e.get(), &SensorEmulator::requestHandled);
    const Run write = cli({QStringLiteral("write"), cut, QStringLiteral("--sensor"), tcp(*e), QStringLiteral("--verify")});
    QCOMPARE(write.exitCode, 1);
    // The refusal has the same form as validate's output, with the path and the line, so the user
    // can find the damage without running another command.
    QVERIFY2(write.err.contains(cut + QStringLiteral(": line ")) && write.err.contains(QStringLiteral("an end marker is missing")),
             qPrintable(write.err));
    QVERIFY(write.err.contains(QStringLiteral("nothing was written")));
    QVERIFY(write.out.isEmpty());
    QCOMPARE(handled.count(), 0);

    // The same file and sensor, now with --force: exit code 0 and a count above zero show that the
    // damage was the sole obstacle.
    const Run forced = cli({QStringLiteral("write"), cut, QStringLiteral("--sensor"), tcp(*e), QStringLiteral("--force"),
                            QStringLiteral("--quiet")});
    QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
    QVERIFY(handled.count() > 0);
}

// A damaged file never comes out of convert or report looking whole: refused like write, and when
// forced, the JSON carries the damage (so validate and write still refuse it) and the report's
// cover states it.
void TestCli::convertAndReportRefuseADamagedFileUnlessForced()
{
    QTemporaryDir dir;
    QFile f(sampleFile(dir));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Looks for the end marker of Out 2 starting from the line that holds 17, so the cut falls
    // into that group. Groups after it, such as 63, are no longer in the file.
    const QString cut = writeFile(dir, QStringLiteral("cut.RQ10"), bytes.left(bytes.indexOf("Out2CoordEnd", bytes.indexOf("\n17\r\n"))));
    const QString json = dir.filePath(QStringLiteral("cut.json"));
    const QString pdf = dir.filePath(QStringLiteral("cut.pdf"));

    // The third run has --force and is still refused: forcing allows JSON, which can list the
    // damage under its own key, but not a project file as output.
    for (const QStringList &arguments : {QStringList{"convert", cut, json}, QStringList{"report", cut, "-o", pdf},
                                        QStringList{"convert", cut, dir.filePath("again.RQ10"), "--force"}}) {
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(cut + QStringLiteral(": line ")) && run.err.contains(QStringLiteral("an end marker is missing")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("fieldsmith-cli: nothing was written (")), qPrintable(run.err));
        // The folder holds the two inputs and nothing else, so neither an output nor a temporary
        // file was created. QDir lists by name, which fixes the order of the expected list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"cut.RQ10", "line4.RQ10"}));
    }

    const Run forced = cli({"convert", cut, json, "--force"});
    QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
    QFile converted(json);
    QVERIFY(converted.open(QIODevice::ReadOnly));
    // The JSON reader accepts this key although it is strict about unknown ones; the tests below
    // send the file through validate, write, show and convert again.
    const QJsonArray damage = QJsonDocument::fromJson(converted.readAll()).object().value("damage").toArray();
    QVERIFY(!damage.isEmpty());
    const QString listed = QJsonDocument(damage).toJson(QJsonDocument::Compact);
    QVERIFY2(listed.contains(QStringLiteral("an end marker is missing")), qPrintable(listed));
    // The converted file is as damaged as the one it came from.
    const Run validate = cli({"validate", json});
    QCOMPARE(validate.exitCode, 1);
    QVERIFY2(validate.out.startsWith(json + QStringLiteral(": ") + damage[0].toString() + QLatin1Char('\n')), qPrintable(validate.out));
    // No sensor is needed at this address. The refusal with exit code 1 has to come before the
    // connection, since a failed connection would give 3.
    const Run write = cli({"write", json, "--sensor", "tcp://127.0.0.1:1", "--verify"});
    QCOMPARE(write.exitCode, 1);
    QVERIFY(write.err.contains(QStringLiteral("nothing was written")));
    QVERIFY(cli({"show", json}).out.contains(QStringLiteral("Damaged: ")));
    // And the same damage once more is not refused as JSON of another form.
    QCOMPARE(cli({"convert", json, dir.filePath("twice.json"), "--force"}).exitCode, 0);

    const Run report = cli({"report", cut, "-o", pdf, "--force"});
    QVERIFY2(report.exitCode == 0, qPrintable(report.err));
    QProcess text;
    // pdftotext has to be installed for this test. It ends each page with a form feed, so the
    // first piece of the split is the cover.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString cover = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f')).first();
    QVERIFY2(cover.contains(QStringLiteral(", reported as it was read: ")), qPrintable(cover));  // "file" may come out as a ligature
    QVERIFY2(cover.contains(damage[0].toString()), qPrintable(cover));
}

void TestCli::aUtf16CopyReadsAlikeEverywhere()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The byte order mark FF FE announces low byte first. The length is given explicitly so that
    // exactly these two bytes are taken.
    QByteArray utf16("\xff\xfe", 2);
    // QString holds 16-bit units in the machine's own byte order, two bytes each, which agrees
    // with the mark on a little-endian machine.
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const QString copy = writeFile(dir, QStringLiteral("utf16.RQ10"), utf16);

    const Run validate = cli({QStringLiteral("validate"), copy});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.out));
    QCOMPARE(fingerprintOf(copy), fingerprintOf(file));
    auto e = startEmulator();
    QVERIFY(e);
    const Run write = cli({QStringLiteral("write"), copy, QStringLiteral("--sensor"), tcp(*e), QStringLiteral("--verify")});
    QVERIFY2(write.exitCode == 0, qPrintable(write.out + write.err));
    // The design reached the sensor with its real values, which shows that write read the copy the
    // way validate and show did.
    QCOMPARE(e->core().state().parameters[11], uint16_t(1800));
}

void TestCli::aHugeFileIsRefusedUnread()
{
    QTemporaryDir dir;
    // Junk after the tag: every line is forgiven, but the report stays short.
    const QString junk = writeFile(dir, QStringLiteral("junk.RQ10"), "KVT_LASER_10\n" + QByteArray("x\n").repeated(20000));
    // 20000 stray lines, of which ten are listed and the other 19990 are summed up in one line.
    // Without the summary the output would run to as many lines as the file.
    const Run validate = cli({QStringLiteral("validate"), junk});
    QCOMPARE(validate.exitCode, 1);
    QVERIFY2(validate.out.count(QLatin1Char('\n')) < 40, qPrintable(validate.out.left(2000)));
    QVERIFY2(validate.out.contains(QStringLiteral("19990 more line(s): a line before a marker was skipped")), qPrintable(validate.out));

    const QString huge = dir.filePath(QStringLiteral("huge.RQ10"));
    {
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("KVT_LASER_10\n");
        // Growing a file by resize fills it with zeros, so no 11 MB of data have to be written. 11
        // x 1024 x 1024 = 11534336, the size the message states.
        QVERIFY(f.resize(11 * 1024 * 1024));
    }
    for (const QString &command : {QStringLiteral("show"), QStringLiteral("validate")}) {
        const Run run = cli({command, huge});
        QCOMPARE(run.exitCode, 2);
        // Both figures are given in bytes next to the rounded 10 MB, and the last words tell the
        // user that the refusal is about size and not about content.
        QVERIFY2(run.err.contains(huge + QStringLiteral(": the file is 11534336 bytes; a design is at most 10485760 bytes "
                                                        "(10 MB), so it is not read")),
                 qPrintable(run.err));
    }
    // One byte over says so, not "10 MB" against "10 MB".
    {
        QFile f(huge);
        // 10 x 1024 x 1024 + 1 = 10485761, the smallest size that has to be refused.
        QVERIFY(f.resize(10 * 1024 * 1024 + 1));
    }
    const Run over = cli({"validate", huge});
    QCOMPARE(over.exitCode, 2);
    QVERIFY2(over.err.contains(QStringLiteral(": the file is 10485761 bytes; a design is at most 10485760 bytes (10 MB)")),
             qPrintable(over.err));
    // Through a pipe, the same cap: the reading stops one byte past it.
    QProcess shell;
    // Process substitution with <( ) is a feature of bash, so plain sh would not do. The argument
    // after the command text becomes $0, which is how the program's path gets in without quoting.
    // A pipe has no size to ask for in advance, so the cap must be enforced while reading.
    shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("\"$0\" validate <(head -c 20000000 /dev/zero)"),
                                             QStringLiteral(FIELDSMITH_CLI_PATH)});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 2);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral(": more than 10485760 bytes (10 MB) arrived; a design is at most that much")), qPrintable(err));
}

void TestCli::pipesAreReadLikeFiles_data()
{
    // A bash command line: $D the sample design, $J it as JSON, $V the example vehicle file, $R a
    // recording of two revolutions.
    QTest::addColumn<QString>("command");
    // The out and err columns are texts that must occur in the streams. An empty string occurs in
    // every text, so a row with an empty column makes no demand on that stream.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("validate a project file") << "\"$0\" validate <(cat \"$D\")" << 0 << ": ok\n" << "";
    QTest::newRow("validate JSON") << "\"$0\" validate <(cat \"$J\")" << 0 << ": ok\n" << "";
    // Exit code 1 and a finding for group 0 show that the vehicle was really read: the sample's
    // areas were not made for it and do not pass its check.
    QTest::newRow("check with the vehicle through a pipe") << "\"$0\" check \"$D\" --vehicle <(cat \"$V\")" << 1 << "Group 0, Out 1" << "";
    QTest::newRow("a recording through a pipe") << "\"$0\" evaluate \"$D\" --recording <(cat \"$R\")" << 0 << "2 revolutions  2 IO records" << "";
    // 700 MB is far more than the 1 MB cap for a vehicle file. The run has to stop once the cap is
    // passed, not read to the end first.
    QTest::newRow("a vehicle file past its cap") << "\"$0\" check \"$D\" --vehicle <(head -c 700000000 /dev/zero)" << 2 << ""
                                                  << ": more than 1048576 bytes (1 MB) arrived; a vehicle file is at most that much";
}

// A pipe or a device goes through the same reader, with the same caps, as a file.
void TestCli::pipesAreReadLikeFiles()
{
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString design = sampleFile(dir);
    const QString json = dir.filePath(QStringLiteral("line4.json"));
    // The JSON copy of the design is made by the program, and a failure here would otherwise look
    // like a problem with the pipe.
    QCOMPARE(cli({"convert", design, json}).exitCode, 0);
    const QString vehicle = writeFile(dir, QStringLiteral("v.json"), vehicleProfileToJson(exampleVehicleProfile()));
    QProcess shell;
    // Starts from the full environment, because the shell needs its PATH to find cat and head. The
    // paths travel as variables, so the quoted "$D" in a command works whatever characters the
    // temporary folder's name has.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("D", design);
    environment.insert("J", json);
    environment.insert("V", vehicle);
    environment.insert("R", writeFile(dir, QStringLiteral("two.fsrec"), twoRevolutions()));
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), command, QStringLiteral(FIELDSMITH_CLI_PATH)});
    // A blocking wait is fine here, since no emulator depends on this thread's event loop.
    QVERIFY(shell.waitForFinished(60000));
    const QString stdOut = QString::fromUtf8(shell.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(shell.readAllStandardError());
    QCOMPARE(shell.exitCode(), exitCode);
    QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
}

void TestCli::aFullDiskLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    // Each command writes a different kind of output, and the expectations are the same for all
    // four, so they have to share the behaviour of replacing a file only when the new one is
    // complete.
    QTest::newRow("report") << QStringLiteral("report") << QStringLiteral("old.pdf");
    QTest::newRow("convert to JSON") << QStringLiteral("convert") << QStringLiteral("old.json");
    QTest::newRow("convert to a project file") << QStringLiteral("convert") << QStringLiteral("old.RQ10");
    QTest::newRow("export") << QStringLiteral("export") << QStringLiteral("old.csv");
}

// A limit on file size stands in for a full disk: writes beyond it fail as they would, and the
// signal such a write raises does not end the program unheard.
void TestCli::aFullDiskLeavesTheOldFileWhole()
{
    QFETCH(QString, command);
    QFETCH(QString, output);
    QTemporaryDir dir;
    QString file = sampleFile(dir);
    // The export needs a recording as its input, and a long one: a short CSV would fit under the
    // limit and the write would succeed.
    if (command == QLatin1String("export"))
        file = writeFile(dir, QStringLiteral("long.fsrec"), longRecording());
    const QString old = writeFile(dir, output, "the old file\n");
    // The limit applies to the shell and, through exec, to the program that takes its place, not
    // to this test. Depending on the shell a block is 512 or 1024 bytes, so four blocks are at
    // most 4096 bytes. Since exec leaves no shell in between, the exit code is the program's own.
    QStringList arguments{QStringLiteral("-c"), QStringLiteral("ulimit -f 4; exec \"$0\" \"$@\""),
                          QStringLiteral(FIELDSMITH_CLI_PATH), command, file};
    if (command == QLatin1String("report"))
        arguments << QStringLiteral("-o");
    if (command == QLatin1String("export"))
        arguments << QStringLiteral("--csv") << QStringLiteral("-o");
    arguments << old;
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), arguments);
    QVERIFY(process.waitForFinished(30000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    // "File too large" is the system's own text for a write beyond the limit. The message names
    // the file the user asked for and says that it was left alone.
    QVERIFY2(err.contains(old + QStringLiteral(": cannot write it: File too large; the file was left as it was")), qPrintable(err));
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the old file\n"));
    // No temporary file left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), command == QLatin1String("export") ? 3 : 2);
}

void TestCli::anOutputThatIsTheInputIsRefused_data()
{
    // Each run names the input as given, then the output: the same path, a symbolic link to it, a
    // hard link, another path through the folder.
    QTest::addColumn<QStringList>("arguments");
    // A leading @ marks a name inside the temporary folder, which does not exist yet when the rows
    // are built; the test replaces it with the full path. The output and input columns hold the
    // names as the error message must show them.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    QTest::newRow("report onto its design") << QStringList{"report", "@line4.RQ10", "-o", "@line4.RQ10"} << "line4.RQ10" << "line4.RQ10";
    QTest::newRow("report through a link") << QStringList{"report", "@line4.RQ10", "-o", "@soft.RQ10"} << "soft.RQ10" << "line4.RQ10";
    QTest::newRow("export onto its recording") << QStringList{"export", "@r.fsrec", "--csv", "-o", "@r.fsrec"} << "r.fsrec" << "r.fsrec";
    QTest::newRow("export through a hard link") << QStringList{"export", "@r.fsrec", "--csv", "-o", "@hard.csv"} << "hard.csv" << "r.fsrec";
    // The two paths differ as strings and lead to the same file, so comparing the text of the
    // arguments would not be enough.
    QTest::newRow("convert onto itself") << QStringList{"convert", "@line4.json", "@sub/../line4.json"} << "sub/../line4.json" << "line4.json";
    QTest::newRow("generate onto its vehicle") << QStringList{"generate", "--vehicle", "@v.json", "--model", "1", "-o", "@v.json"} << "v.json" << "v.json";
    // The base design is an input too, next to the vehicle file, and is reached here through the
    // symbolic link.
    QTest::newRow("generate onto its base") << QStringList{"generate", "--vehicle", "@v.json", "--model", "1", "--base", "@line4.RQ10", "-o", "@soft.RQ10"} << "soft.RQ10" << "line4.RQ10";
}

void TestCli::anOutputThatIsTheInputIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, input);
    QTemporaryDir dir;
    const QString design = sampleFile(dir);
    // On Unix QFile::link makes a symbolic link, so soft.RQ10 is a second name that points to
    // line4.RQ10.
    QVERIFY(QFile::link(design, dir.filePath("soft.RQ10")));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QCOMPARE(cli({"convert", design, dir.filePath("line4.json")}).exitCode, 0);
    const QString recording = writeFile(dir, QStringLiteral("r.fsrec"), twoRevolutions());
    // A hard link is a full entry for the same file, with no target path to resolve. Only the
    // file's identity on the disk shows that hard.csv and r.fsrec are the same.
    QCOMPARE(::link(QFile::encodeName(recording).constData(), QFile::encodeName(dir.filePath("hard.csv")).constData()), 0);
    writeFile(dir, QStringLiteral("v.json"), vehicleProfileToJson(exampleVehicleProfile()));
    // A snapshot of names and contents before the run. The comparison after it catches a changed
    // file, a removed one and a new one, including a leftover temporary file.
    QHash<QString, QByteArray> before;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        before[name] = f.readAll();
    }
    // Alters the fetched copy of the arguments, not the data row.
    for (QString &a : arguments)
        if (a.startsWith(QLatin1Char('@')))
            a = dir.filePath(a.mid(1));
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    // The message repeats both paths in the form the user typed, for example with sub/.. in it, so
    // they can be recognised on the command line.
    QVERIFY2(run.err.contains(QStringLiteral("the output %1 is the input %2; nothing was written")
                                  .arg(dir.filePath(output), dir.filePath(input))),
             qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QStringList names = before.keys(), after = QDir(dir.path()).entryList(QDir::Files);
    names.sort();
    after.sort();
    QCOMPARE(after, names);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QFile f(dir.filePath(it.key()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), it.value());
    }
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << QStringLiteral("no command given");
    QTest::newRow("unknown command") << QStringList{"flash"} << QStringLiteral("unknown command 'flash'");
    // There is no a.RQ05 in the folder, and the complaint is still about the option: the command
    // line is checked in full before a file is opened.
    QTest::newRow("option of another command") << QStringList{"show", "a.RQ05", "--verify"} << QStringLiteral("show takes no option --verify");
    QTest::newRow("model out of range") << QStringList{"read", "--sensor", "tcp://127.0.0.1", "--model", "5", "-o", "a.RQ05"}
                                        << QStringLiteral("--model must be 0 to 4");
    QTest::newRow("bad url") << QStringList{"write", "a.RQ05", "--sensor", "http://127.0.0.1"}
                             << QStringLiteral("invalid sensor URL 'http://127.0.0.1'");
    // 70000 lies above the highest port, 65535. Cut to 16 bits it would become 4464, a different
    // and perfectly valid port.
    QTest::newRow("bad port") << QStringList{"read", "--sensor", "tcp://127.0.0.1:70000", "--model", "0", "-o", "a.RQ05"}
                              << QStringLiteral("the port must be 1 to 65535");
    // One above the limit of 1000.
    QTest::newRow("too many jobs") << QStringList{"write", "a.RQ05", "--sensor", "tcp://127.0.0.1", "--jobs", "1001"}
                                   << QStringLiteral("--jobs must be 1 to 1000");
    QTest::newRow("missing file") << QStringList{"show", "/nonexistent/a.RQ05"} << QStringLiteral("/nonexistent/a.RQ05");
    QTest::newRow("discovery target") << QStringList{"discover", "--target", "somewhere"} << QStringLiteral("invalid discovery target");
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Error texts belong to stderr, so a script that captures stdout does not take them for
    // results.
    QVERIFY(run.out.isEmpty());
}

void TestCli::discoverListsTheAnswers()
{
    auto e = startEmulator();
    QVERIFY(e);
    // The search is aimed at the emulator's discovery port on loopback, so the result does not
    // depend on devices in the network the test runs in.
    const QString target = QStringLiteral("127.0.0.1:%1").arg(e->discoveryPort());
    // The wait of 500 ms bounds the run: a search cannot know how many answers will come, so it
    // listens for a fixed time.
    const Run run = cli({QStringLiteral("discover"), QStringLiteral("--target"), target, QStringLiteral("--wait"), QStringLiteral("500")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("127.0.0.1  MODE: TCP\n"));
}

void TestCli::reportHasACoverAndAPagePerGroup()
{
    QTemporaryDir dir;
    const QString file = sampleFile(dir);
    const QString pdf = dir.filePath(QStringLiteral("line4.pdf"));
    const Run run = cli({QStringLiteral("report"), file, QStringLiteral("-o"), pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    // The form feed after the last page leaves an empty piece at the end, which is skipped so that
    // the count equals the number of pages.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The cover, then groups 0, 17 and 63.
    QCOMPARE(pages.size(), 4);
    // The cover ties the printed report to the design by the same fingerprint that write and show
    // print.
    QVERIFY(pages[0].contains(QStringLiteral("Fingerprint: ") + fingerprintOf(file)));
    QVERIFY(pages[0].contains(QStringLiteral("File: line4.RQ10")));
    QVERIFY(pages[2].contains(QStringLiteral("Group 17")));
    QVERIFY(pages[3].contains(QStringLiteral("Group 63")));
    // A report without -o has nowhere to go and counts as wrong usage.
    QCOMPARE(cli({QStringLiteral("report"), file}).exitCode, 2);
}

void TestCli::generateThenCheck()
{
    QTemporaryDir dir;
    const QString vehicle = writeFile(dir, QStringLiteral("v.json"), vehicleProfileToJson(exampleVehicleProfile()));
    const QString base = sampleFile(dir);
    const QString out = dir.filePath(QStringLiteral("gen.RQ10"));
    // The base supplies what the vehicle does not determine: its own groups and parameters stay,
    // and the groups named in the vehicle's cases are replaced. The table checked below shows both
    // lead times added to Out 1, not to each other: at 1200 mm/s, 946 + 0.5 x 1200 = 1546 and 946
    // + 1.0 x 1200 = 2146.
    const Run generate = cli({QStringLiteral("generate"), QStringLiteral("--vehicle"), vehicle, QStringLiteral("--model"),
                              QStringLiteral("1"), QStringLiteral("--base"), base, QStringLiteral("-o"), out});
    QVERIFY2(generate.exitCode == 0, qPrintable(generate.err));
    // 300 mm/s: 300^2 / 3000 = 30, + 300 x 0.18 = 84, + 250 = 334, + 150 = 484, + 300 = 634.
    // 1200 mm/s: 480, 696, 946, 1546, 2146.
    QCOMPARE(generate.out, QStringLiteral(
        "Group  Speed mm/s  Channel  Steering  Mode    S_Br    S_A   Out 1   Out 2   Out 3   (mm)\n"
        "    0       0-300     0-30     -5..5     0      30     84     334     484     634\n"
        "    1    300-1200   30-120     -5..5     0     480    696     946    1546    2146\n"));
    const Run show = cli({QStringLiteral("show"), out});
    // Groups 0 and 1 generated, 17 and 63 kept from the base.
    QVERIFY2(show.out.contains(QStringLiteral("Groups with areas: 4")), qPrintable(show.out));
    // The generated shapes use the full 100 vertices a polygon may have, so one more would make
    // the design invalid; the validate run below covers that.
    QVERIFY(show.out.contains(QStringLiteral("Group 1: Out 1 Polygon 100 vertices, Out 2 Polygon 100 vertices, Out 3 Polygon 100 vertices")));
    QVERIFY(show.out.contains(QStringLiteral("Group 17: Out 1 Polygon 4 vertices, Out 2 Arc 2 vertices")));
    QCOMPARE(cli({QStringLiteral("validate"), out}).exitCode, 0);
    // Closes the circle: what generate makes from a vehicle has to pass check with the same
    // vehicle.
    const Run check = cli({QStringLiteral("check"), out, QStringLiteral("--vehicle"), vehicle});
    QCOMPARE(check.out, out + QStringLiteral(": ok\n"));
    QCOMPARE(check.exitCode, 0);

    // The report with the vehicle: its page after the cover, the table and the check's result.
    const QString pdf = dir.filePath(QStringLiteral("gen.pdf"));
    // With a vehicle given, the report has an additional page between the cover and the groups,
    // which is why pages[1] is examined here.
    const Run report = cli({QStringLiteral("report"), out, QStringLiteral("--vehicle"), vehicle, QStringLiteral("-o"), pdf});
    QVERIFY2(report.exitCode == 0, qPrintable(report.err));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() > 2);
    QVERIFY2(pages[1].contains(QStringLiteral("Stopping distances (mm)")) && pages[1].contains(QStringLiteral("2146"))
                 && pages[1].contains(QStringLiteral("No problems found")),
             qPrintable(pages[1]));

    // The base is of another model.
    const Run other = cli({QStringLiteral("generate"), QStringLiteral("--vehicle"), vehicle, QStringLiteral("--model"),
                           QStringLiteral("0"), QStringLiteral("--base"), base, QStringLiteral("-o"), dir.filePath("x.RQ05")});
    // The base is a model 1 design while model 0 is asked for. The models differ in reach and file
    // extension, so this is refused and no file is created.
    QCOMPARE(other.exitCode, 2);
    QVERIFY2(other.err.contains(QStringLiteral("is a KZ-10XX design; --model 0 is a KZ-05XX")), qPrintable(other.err));
    QVERIFY(!QFile::exists(dir.filePath("x.RQ05")));

    // 3000 mm/s braking at 500 mm/s^2 needs 9000 mm and more: cut at the KZ-05XX's 6000 mm, written all the same.
    VehicleProfile fast = exampleVehicleProfile();
    // The braking distance is v^2 / 2a: 3000 x 3000 / (2 x 500) = 9000 mm, before reaction time
    // and supplements are added.
    fast.deceleration = 500;
    // Group 4 for speeds from 0 to 3000 mm/s, straight ahead. 3000 mm/s is 300 steps of 10 mm/s,
    // the highest the case channel carries, so the vehicle file itself is still accepted.
    fast.cases = {{4, 0, 3000, 0, 0, 0}};
    const QString fastFile = writeFile(dir, QStringLiteral("fast.json"), vehicleProfileToJson(fast));
    const QString cut = dir.filePath(QStringLiteral("cut.json"));
    const Run cutRun = cli({QStringLiteral("generate"), QStringLiteral("--vehicle"), fastFile, QStringLiteral("--model"),
                            QStringLiteral("0"), QStringLiteral("-o"), cut, QStringLiteral("--quiet")});
    // Exit code 1 although the file exists afterwards: the design is usable as a start but does
    // not cover the stopping distance. A script must not take the existence of the file as
    // success.
    QCOMPARE(cutRun.exitCode, 1);
    QVERIFY(cutRun.out.isEmpty());
    // --quiet silences the table on stdout, not the warning about a cut area.
    QVERIFY2(cutRun.err.contains(QStringLiteral("Group 4, Out 1: cut at the model's reach of 6000 mm; the stopping distance asks for ")),
             qPrintable(cutRun.err));
    QVERIFY(QFile::exists(cut));
    // check comes to the same conclusion from the written file alone, so the shortfall is noticed
    // even if the message from generate was overlooked.
    const Run cutCheck = cli({QStringLiteral("check"), cut, QStringLiteral("--vehicle"), fastFile});
    QCOMPARE(cutCheck.exitCode, 1);
    QVERIFY2(cutCheck.out.contains(QStringLiteral("Group 4, Out 1: falls short of the stopping distance by ")), qPrintable(cutCheck.out));
}

void TestCli::checkCatchesAShortenedArea()
{
    QTemporaryDir dir;
    const QString vehicle = writeFile(dir, QStringLiteral("v.json"), vehicleProfileToJson(exampleVehicleProfile()));
    const QString gen = dir.filePath(QStringLiteral("gen.json"));
    // Model 0 reaches 6000 mm and the example's longest area needs far less, so the starting
    // design is uncut and free of findings.
    QCOMPARE(cli({"generate", "--vehicle", vehicle, "--model", "0", "-o", gen}).exitCode, 0);
    // Out 1 of group 1 pulled 50 mm toward the scanner along every vertex's ray.
    QFile file(gen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject design = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray groups = design.value("groups").toArray();
    QJsonObject group = groups[1].toObject();
    QCOMPARE(group.value("index").toInt(), 1);
    QJsonArray outputs = group.value("outputs").toArray();
    QJsonObject out1 = outputs[0].toObject();
    QJsonArray points;
    for (const QJsonValue &v : out1.value("points").toArray()) {
        const double x = v.toArray()[0].toDouble(), y = v.toArray()[1].toDouble();
        // Scales the point so that its distance from the scanner shrinks by 50 mm while its
        // direction stays: (0, 1000) gets the factor 950 / 1000 and becomes (0, 950). A vertex at
        // the origin would divide by zero; the generated areas must not have one for this to work.
        const double f = (std::hypot(x, y) - 50) / std::hypot(x, y);
        points.append(QJsonArray{qRound(x * f), qRound(y * f)});
    }
    // Qt's JSON types hand out copies, so the changed points have to be put back level by level,
    // from the output through the group and the list of groups to the design. Leaving out one step
    // would write the old area.
    out1.insert("points", points);
    outputs[0] = out1;
    group.insert("outputs", outputs);
    groups[1] = group;
    design.insert("groups", groups);
    const QString shortFile = writeFile(dir, QStringLiteral("short.json"), QJsonDocument(design).toJson());

    const Run check = cli({"check", shortFile, "--vehicle", vehicle, "--json"});
    QCOMPARE(check.exitCode, 1);
    const QJsonArray findings = QJsonDocument::fromJson(check.out.toUtf8()).object().value("findings").toArray();
    // Exactly one finding: the other outputs and group 0 were not touched and must not be reported
    // along with Out 1.
    QCOMPARE(findings.size(), 1);
    const QJsonObject f = findings[0].toObject();
    QCOMPARE(f.value("kind").toString(), QStringLiteral("shortfall"));
    QCOMPARE(f.value("group").toInt(), 1);
    QCOMPARE(f.value("output").toInt(), 1);
    // 50 mm less the generated area's outward slack (a few mm): see tst_vehicle_check.
    QVERIFY2(f.value("mm").toDouble() >= 45 && f.value("mm").toDouble() <= 51, qPrintable(check.out));
}

// 3000 mm/s straight ahead with the example's brakes and times: Out 1 ends 300 + 3790 mm ahead and
// Out 2 300 + 5290, both within the KZ-05XX's 6000 mm; Out 3 300 + 6790 does not, and is cut. Its
// far corner (550, 7090) lies hypot(550, 7090) - 6000 = 1111 mm beyond the cut.
void TestCli::checkSaysByHowMuchACutWarningAreaFallsShort()
{
    QTemporaryDir dir;
    VehicleProfile fast = exampleVehicleProfile();
    // Unlike in generateThenCheck, the brakes stay at the example's 1500 mm/s^2. Braking takes
    // 3000^2 / 3000 = 3000 mm, reaction 0.18 x 3000 = 540 and the supplement 250, together 3790.
    // The lead times add 1500 for Out 2 and 3000 for Out 3, which gives 5290 and 6790.
    fast.cases = {{4, 0, 3000, 0, 0, 0}};
    const QString vehicle = writeFile(dir, QStringLiteral("fast.json"), vehicleProfileToJson(fast));
    const QString out = dir.filePath(QStringLiteral("fast.RQ05"));
    const Run generate = cli({"generate", "--vehicle", vehicle, "--model", "0", "-o", out, "--quiet"});
    QCOMPARE(generate.exitCode, 1);
    QVERIFY2(generate.err.contains(QStringLiteral("Group 4, Out 3: cut at the model's reach of 6000 mm")), qPrintable(generate.err));
    // The outputs that fit must not be mentioned, so the user can see from the message that the
    // warning area alone is affected.
    QVERIFY(!generate.err.contains(QStringLiteral("Out 1:")) && !generate.err.contains(QStringLiteral("Out 2:")));
    const Run check = cli({"check", out, "--vehicle", vehicle, "--json"});
    QCOMPARE(check.exitCode, 1);
    const QJsonArray findings = QJsonDocument::fromJson(check.out.toUtf8()).object().value("findings").toArray();
    QCOMPARE(findings.size(), 1);
    const QJsonObject f = findings[0].toObject();
    QCOMPARE(f.value("kind").toString(), QStringLiteral("shortfall"));
    QCOMPARE(f.value("output").toInt(), 3);
    // hypot(550, 7090) is 7111.3, less the reach of 6000 that makes 1111.3. The 3 mm allow for
    // coordinates in whole millimetres and for the polygon that approximates the cut.
    QVERIFY2(std::fabs(f.value("mm").toDouble() - 1111.3) <= 3, qPrintable(check.out));
    // The wording differs from that for Out 1, which falls short of the stopping distance itself:
    // here the lead time is part of what is not covered.
    QVERIFY2(f.value("text").toString().startsWith(QStringLiteral("Group 4, Out 3: falls short of the stopping distance and "
                                                                  "its lead time by ")),
             qPrintable(check.out));
}

void TestCli::badVehicleFiles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // Each row damages this valid file in one place. QByteArray::replace changes the object it is
    // called on, hence the copy in each row. Should the text to replace no longer occur, the file
    // would stay valid and the row would fail on the exit code.
    const QByteArray good = vehicleProfileToJson(exampleVehicleProfile());
    QTest::newRow("not json") << QByteArray("vehicle") << QStringLiteral("v.json: not JSON");
    QTest::newRow("unknown key") << QByteArray(good).replace("\"front\"", "\"rear\": 1, \"front\"")
                                 << QStringLiteral("v.json: vehicle.rear is not a key of the vehicle file");
    QTest::newRow("zero deceleration") << QByteArray(good).replace("\"deceleration\": 1500", "\"deceleration\": 0")
                                       << QStringLiteral("v.json: vehicle.deceleration must be greater than 0");
    QTest::newRow("a key twice") << QByteArray(good).replace("\"front\"", "\"left\": 450, \"front\"")
                                 << QStringLiteral("v.json: vehicle.left is given twice");
    // The text occurs wherever a case has this steering limit and is replaced in each place; the
    // error names the first, cases[0].
    QTest::newRow("a key twice in a case") << QByteArray(good).replace("\"steerMax\": 5", "\"steerMax\": 5, \"steerMax\": 60")
                                           << QStringLiteral("v.json: cases[0].steerMax is given twice");
    // Greater than zero, so the check of the row above lets it pass, but dividing by it would give
    // a stopping distance beyond all measure. That is why there is a lower bound of 10 as well.
    QTest::newRow("a deceleration next to nothing") << QByteArray(good).replace("\"deceleration\": 1500", "\"deceleration\": 1e-300")
                                                    << QStringLiteral("v.json: vehicle.deceleration must be at least 10");
    // 3500 / 10 = 350 steps, above the 300 the case channel can carry.
    QTest::newRow("too fast") << QByteArray(good).replace("\"speedMax\": 1200", "\"speedMax\": 3500")
                              << QStringLiteral("v.json: cases[1].speedMax is 350 steps of 10 mm/s; the case channel carries at most 300");
}

void TestCli::badVehicleFiles()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString vehicle = writeFile(dir, QStringLiteral("v.json"), json);
    const QString design = sampleFile(dir);
    const QString out = dir.filePath(QStringLiteral("gen.RQ10"));
    // The three commands that take a vehicle file must refuse it in the same words and before they
    // produce anything, which the checks for the two output files confirm.
    for (const QStringList &arguments : {QStringList{"generate", "--vehicle", vehicle, "--model", "1", "-o", out},
                                         QStringList{"check", design, "--vehicle", vehicle},
                                         QStringList{"report", design, "--vehicle", vehicle, "-o", out + ".pdf"}}) {
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + ".pdf"));
}


// A drive recorded from the emulator over TCP: what evaluate says the sensor's design would do is
// what the sensor itself reported during the same drive.
void TestCli::recordThenEvaluateAgreesWithTheSensorsOwnOutputs()
{
    QTemporaryDir dir;
    auto e = startEmulator();
    QVERIFY(e);
    // The scene moves in real time, so the object passes through the factory areas.
    QElapsedTimer clock;
    clock.start();
    // The scene's time starts at 3 s and advances with the real clock. The emulator calls this
    // function while the event loop runs, so the clock it refers to has to stay alive through the
    // runs below.
    e->setClock([&clock] { return 3.0 + clock.elapsed() / 1000.0; });
    const QString recording = dir.filePath(QStringLiteral("drive.bin"));
    const Run record = cli({"record", "--sensor", tcp(*e), "--seconds", "4", "-o", recording});
    QCOMPARE(record.exitCode, 0);
    QVERIFY2(record.out.startsWith(recording + QStringLiteral("  ")), qPrintable(record.out + record.err));

    RecordingFile file;
    QString error;
    QVERIFY2(file.open(recording, &error), qPrintable(error));
    QVERIFY(file.damage().isEmpty());
    // Link type 1 stands for Ethernet; the recording over the serial link further down has 0.
    QCOMPARE(file.header().linkType, 1);
    // The stream starts within a second and runs at 10 revolutions a second; IO every 200 ms.
    QVERIFY2(file.revolutionCount() >= 20, qPrintable(QString::number(file.revolutionCount())));
    QVERIFY2(file.ioSamples().size() >= 12, qPrintable(QString::number(file.ioSamples().size())));

    // The design the sensor holds, read as a user would.
    const QString design = dir.filePath(QStringLiteral("sensor.RQ05"));
    // The sensor still holds its factory design, and evaluate needs it as a file. Reading it after
    // the recording does no harm, because nothing has written to the sensor.
    QCOMPARE(cli({"read", "--sensor", tcp(*e), "--model", "0", "-o", design}).exitCode, 0);

    // With --follow-inputs the group is chosen by the recorded input states, as the sensor itself
    // did, so the comparison below does not hinge on a fixed group.
    const Run json = cli({"evaluate", design, "--recording", recording, "--follow-inputs", "--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(root.value("revolutions").toInt(), file.revolutionCount());
    QCOMPARE(root.value("group").toString(), QStringLiteral("inputs"));

    const Run text = cli({"evaluate", design, "--recording", recording, "--follow-inputs"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QStringLiteral("Design: sensor.RQ05  the group the recorded inputs select")), qPrintable(text.out));

    // Each IO state the sensor reported was judged on the last revolution it streamed before the
    // reply; the link may take a revolution that arrived with the reply before the reply, so the
    // state matches the trips of evaluate at the last or the one before the last revolution.
    int judged = 0, on = 0, off = 0, agreed = 0;
    const QJsonArray outputs = root.value("outputs").toArray();
    for (const IoSample &s : file.ioSamples()) {
        // The revolution that was current when the IO state arrived. The comparison also looks at
        // n - 1, so index 0 is skipped together with states that came before the stream.
        const int n = file.revolutionAt(s.timeMs);
        if (n < 1)
            continue;  // nothing streamed yet: the sensor judged its polled scan
        ++judged;
        // Bit k stands for Out k + 1, the same layout as the low three bits of the sensor's output
        // state, so the two can be compared as numbers.
        int bitsNow = 0, bitsBefore = 0;
        for (int k = 0; k < 3; ++k) {
            for (const QJsonValue &t : outputs[k].toObject().value("trips").toArray()) {
                const double start = t.toObject().value("startS").toDouble() * 1000;
                const double end = start + t.toObject().value("durationS").toDouble() * 1000;
                // A trip includes its start and excludes its end. The half millisecond absorbs the
                // rounding of seconds held as doubles: a trip at 0.500 s for 0.020 s covers 500 to
                // 519 ms, and 520 is outside.
                const auto inTrip = [&](uint32_t ms) { return ms >= start - 0.5 && ms < end - 0.5; };
                bitsNow |= inTrip(file.revolutionTime(n)) ? 1 << k : 0;
                bitsBefore |= inTrip(file.revolutionTime(n - 1)) ? 1 << k : 0;
            }
        }
        // Keeps the bits of the three outputs and drops whatever else the port reports.
        const int reported = s.outport & 7;
        agreed += reported == bitsNow || reported == bitsBefore ? 1 : 0;
        on += reported ? 1 : 0;
        off += reported ? 0 : 1;
    }
    // A recording with hardly any states would agree trivially, so a minimum is demanded before
    // the agreement counts.
    QVERIFY2(judged >= 10, qPrintable(QString::number(judged)));
    QCOMPARE(agreed, judged);
    // The drive shows both: the object in the areas and out of them.
    QVERIFY2(on > 0 && off > 0, qPrintable(QStringLiteral("%1 on, %2 off").arg(on).arg(off)));
}

void TestCli::evaluateAGroupAndExportAsCsv()
{
    QTemporaryDir dir;
    const QString recording = writeFile(dir, QStringLiteral("two.fsrec"), twoRevolutions());
    QVERIFY(!recording.isEmpty());
    // Group 3: Out 1 a box ahead from 500 to 1500 mm.
    AreaModel model;
    // The box spans X from -200 to 200 and Y from 500 to 1500 mm. The first revolution's point (0,
    // 5000) lies beyond it, the second's (0, 1000) inside.
    model.groups[3].out1Shape = Polygon;
    model.groups[3].out1Points = {{-200, 500}, {200, 500}, {200, 1500}, {-200, 1500}};
    const QString design = writeFile(dir, QStringLiteral("box.RQ05"), projectFileBytes(0, SensorParameters(), model));

    Run run = cli({"evaluate", design, "--recording", recording, "--group", "3"});
    QCOMPARE(run.exitCode, 0);
    // The trip begins with the second revolution at 0.500 s and is cut off by the end of the
    // recording at 0.520 s: 0.020 / 0.520 = 3.8 %. The sensor's own line has one trip of no
    // length, because its output came on in the last record.
    QCOMPARE(run.out, QStringLiteral(
        "Recording: two.fsrec  KZ-05XX  Ethernet  0.520 s  2 revolutions  2 IO records\n"
        "Design: box.RQ05  group 3\n"
        "Out 1  1 trip  0.020 s on (3.8 %)\n"
        "  at 0.500 s for 0.020 s  (still on at the end)\n"
        "Out 2  no trip\n"
        "Out 3  no trip\n"
        "Summary: design Out 1 1 trip 0.020 s, Out 2 0 trips 0.000 s, Out 3 0 trips 0.000 s\n"
        "         sensor Out 1 1 trip 0.000 s, Out 2 0 trips 0.000 s, Out 3 0 trips 0.000 s\n"));
    // Group 0 is empty; the inputs (3) select group 3.
    run = cli({"evaluate", design, "--recording", recording});
    QVERIFY2(run.out.contains(QStringLiteral("Out 1  no trip")), qPrintable(run.out));
    run = cli({"evaluate", design, "--recording", recording, "--follow-inputs", "--json"});
    const QJsonArray trips = QJsonDocument::fromJson(run.out.toUtf8()).object().value("outputs").toArray()[0]
                                 .toObject().value("trips").toArray();
    // The same single trip as with --group 3, now reached through the recorded inputs, and the
    // JSON says which group was active when it began.
    QCOMPARE(trips.size(), 1);
    QCOMPARE(trips[0].toObject().value("group").toInt(), 3);
    QCOMPARE(trips[0].toObject().value("startS").toDouble(), 0.5);

    const QString csv = dir.filePath(QStringLiteral("two.csv"));
    run = cli({"export", recording, "--csv", "-o", csv});
    QCOMPARE(run.exitCode, 0);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Step 1 of a packet from 45 to 315 degrees with two steps lies at 45 - 90 + 135 = 90 degrees.
    QCOMPARE(f.readAll(), QByteArray("time,revolution,angle,distance,intensity\n"
                                     "0.000,0,-45.000,5000,100\n"
                                     "0.000,0,90.000,5000,200\n"
                                     "0.500,1,-45.000,5000,100\n"
                                     "0.500,1,90.000,1000,200\n"));
}

void TestCli::recordingsThatCannotBeRead()
{
    QTemporaryDir dir;
    const QByteArray whole = twoRevolutions();
    // Three bytes less than the whole file breaks the last of the four records, the IO state at
    // 520 ms.
    const QString cut = writeFile(dir, QStringLiteral("cut.fsrec"), whole.left(whole.size() - 3));
    const QString design = writeFile(dir, QStringLiteral("empty.RQ05"), projectFileBytes(0, SensorParameters(), AreaModel()));
    Run run = cli({"evaluate", design, "--recording", cut});
    // A cut recording is still worth evaluating: the damage is told as a note on stderr and the
    // exit code stays 0. The duration ends at the last complete record, 0.500 s.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("note: cut.fsrec cut off inside record 4; read up to 0.500 s")), qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral("2 revolutions  1 IO records")), qPrintable(run.out));

    // The design passes for a recording by its path alone; the program has to tell from the
    // content that it is none.
    run = cli({"evaluate", design, "--recording", design});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("fieldsmith-cli: empty.RQ05 is not a Fieldsmith recording\n"));
    run = cli({"export", design, "--csv", "-o", dir.filePath("x.csv")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!QFile::exists(dir.filePath("x.csv")));

    // A sensor that is not there: nothing is recorded.
    run = cli({"record", "--sensor", "tcp://127.0.0.1:1", "--seconds", "1", "-o", dir.filePath("none.fsrec")});
    // The output file is not created for a sensor that does not answer, so no empty recording is
    // left lying around.
    QCOMPARE(run.exitCode, 3);
    QVERIFY(!QFile::exists(dir.filePath("none.fsrec")));
    // Four command lines that must fail on their form: no --seconds, a group beyond 63, a fixed
    // group together with --follow-inputs, which contradict each other, and an export without
    // --csv.
    for (const QStringList &arguments : {QStringList{"record", "--sensor", "tcp://127.0.0.1", "-o", "x"},
                                        QStringList{"evaluate", design, "--recording", cut, "--group", "64"},
                                        QStringList{"evaluate", design, "--recording", cut, "--group", "1", "--follow-inputs"},
                                        QStringList{"export", cut, "-o", "x.csv"}}) {
        run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
    }
}

// Over the serial link the distances and intensities are polled: each distance scan is a
// revolution, with the intensities polled before it.
void TestCli::recordOverSerialKeepsThePolledScans()
{
    QTemporaryDir dir;
    auto e = startEmulator(true);
    QVERIFY(e);
    const QString recording = dir.filePath(QStringLiteral("serial.fsrec"));
    const Run run = cli({"record", "--sensor", QStringLiteral("serial:") + e->serialPath(), "--seconds", "2", "-o", recording});
    QCOMPARE(run.exitCode, 0);
    RecordingFile file;
    QString error;
    QVERIFY2(file.open(recording, &error), qPrintable(error));
    // Type 0 is the serial link, which tells a reader of the file that the scans were polled.
    QCOMPARE(file.header().linkType, 0);
    QVERIFY2(file.revolutionCount() >= 3, qPrintable(QString::number(file.revolutionCount())));
    QVERIFY(!file.ioSamples().isEmpty());
    MeasuredRevolution r;
    // Takes the last revolution, by which time intensities have been polled as well.
    QVERIFY(file.revolution(file.revolutionCount() - 1, &r, &error));
    QVERIFY(r.polled);
    // As the scan record holds them: value i at model angle 225 - i / 2, the last received first.
    const QVector<uint16_t> distances = e->core().scanDistances(0.0);
    const QVector<uint16_t> intensities = e->core().scanIntensities(0.0);
    QCOMPARE(r.segments[0].distance.size(), 540);
    // The first and last value and two in between. The recording runs by rising angle and the
    // emulator's scan by falling angle, so entry i corresponds to 539 - i: entry 0 is the scan's
    // value 539, at 225 - 269.5 = -44.5 degrees.
    for (int i : {0, 100, 270, 539}) {
        QCOMPARE(r.segments[0].distance[i], distances[539 - i]);
        QCOMPARE(r.segments[0].intensity[i], intensities[539 - i]);
    }
}

// A limit on file size stands in for a full disk: the recording stops at the first write that
// fails, and what was written before opens.
void TestCli::aFullDiskEndsTheRecordingAndKeepsWhatCameBefore()
{
    QTemporaryDir dir;
    auto e = startEmulator();
    QVERIFY(e);
    const QString recording = dir.filePath(QStringLiteral("full.fsrec"));
    // The steps of cli() are repeated here because the program has to start through a shell that
    // sets the limit first.
    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess process;
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // Asks for 30 seconds, as long as the wait below lasts, so the run has to be ended by the
    // limit and not by the time. Sixty-four blocks leave room for a good number of revolutions
    // first.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -f 64; exec \"$0\" \"$@\""),
                                              QStringLiteral(FIELDSMITH_CLI_PATH), "record", "--sensor", tcp(*e),
                                              "--seconds", "30", "-o", recording});
    // The event loop keeps serving the emulator meanwhile.
    QVERIFY(finished.wait(30000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    // Two messages are needed: what went wrong, and that the file is still of use. Unlike a
    // converted design, a recording cut short keeps its value, so it is not thrown away.
    QVERIFY2(err.contains(recording + QStringLiteral(": File too large")), qPrintable(err));
    QVERIFY2(err.contains(recording + QStringLiteral(" keeps what was recorded until then")), qPrintable(err));
    RecordingFile file;
    QString error;
    QVERIFY2(file.open(recording, &error), qPrintable(error));
    QVERIFY(file.revolutionCount() > 10);
    // 64 KiB is the limit with blocks of 1024 bytes; with blocks of 512 the file ends up smaller
    // still.
    QVERIFY(QFileInfo(recording).size() <= 64 * 1024);
}

void TestCli::recordSaysWhatWasRecorded_data()
{
    // After this many milliseconds the emulator falls silent: -1 leaves it answering, 0 makes it
    // silent from the start.
    QTest::addColumn<int>("silentAfterMs");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // --timeout 200: four unanswered requests, 0.8 s of silence, is a sensor that stopped answering.
    QTest::newRow("one second over Ethernet") << -1 << 1 << 0 << QString();
    // The sensor is lost after about 1.5 of the 4 seconds, well after the stream has begun, so
    // there is a part worth keeping.
    QTest::newRow("stops answering midway") << 1500 << 4 << 3 << QStringLiteral("stopped answering after ");
    // The link asks for the stream once a second.
    QTest::newRow("never sends a scan") << 0 << 2 << 3 << QStringLiteral("sent no scan within 1.800 s");
}

// The summary is what the file holds, a recording cut short exits 3 and says so, the seconds count
// from the first revolution, and an older file of the name stays until a revolution replaces it.
void TestCli::recordSaysWhatWasRecorded()
{
    QFETCH(int, silentAfterMs);
    QFETCH(int, seconds);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    FaultOptions faults;
    faults.silentAfterMs = silentAfterMs;
    auto e = startEmulator(false, faults);
    QVERIFY(e);
    // Something already stands under the output's name. It must survive a run that records nothing
    // and give way to one that does.
    const QString recording = writeFile(dir, QStringLiteral("drive.fsrec"), "the old recording");
    const Run run = cli({"record", "--sensor", tcp(*e), "--seconds", QString::number(seconds), "--timeout", "200", "-o", recording});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Nothing of a temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"drive.fsrec"}));
    // With no revolution at all the old file stays byte for byte, and stdout has no summary, since
    // there is nothing to sum up.
    if (silentAfterMs == 0) {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("nothing was recorded; %1 was left as it was").arg(recording)), qPrintable(run.err));
        QFile old(recording);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old recording"));
        return;
    }
    RecordingFile file;
    QString error;
    QVERIFY2(file.open(recording, &error), qPrintable(error));
    QVERIFY(file.revolutionCount() > 0);
    // The expected line is built from the file itself, opened independently, so the counts, size
    // and duration the program prints must be those of what is on the disk.
    const QString summary = QStringLiteral("%1  %2 revolutions  0 dropped  0 damaged  %3 bytes  %4 s\n")
                                .arg(recording)
                                .arg(file.revolutionCount())
                                .arg(QFileInfo(recording).size())
                                .arg(file.durationMs() / 1000.0, 0, 'f', 3);
    QCOMPARE(run.out, summary);
    // The time between the first and last revolution, not since the program started: connecting
    // and waiting for the stream do not use up the seconds asked for.
    const uint32_t scanned = file.revolutionTime(file.revolutionCount() - 1) - file.revolutionTime(0);
    if (exitCode == 0) {
        QVERIFY2(scanned >= uint32_t(seconds) * 1000, qPrintable(QString::number(scanned)));
        QVERIFY(run.err.isEmpty());
    } else {
        // The recording that broke off has to be shorter than requested, and its message gives
        // both figures so the user sees how much is there.
        QVERIFY2(scanned < uint32_t(seconds) * 1000, qPrintable(QString::number(scanned)));
        QVERIFY2(run.err.contains(QStringLiteral("stopped answering after %1 s of the %2 s asked for")
                                      .arg(file.durationMs() / 1000.0, 0, 'f', 3)
                                      .arg(seconds)),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(recording + QStringLiteral(" keeps what was recorded until then")));
    }
}

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included at the end, after the definition.
FIELDSMITH_TEST_MAIN(TestCli)
#include "tst_cli.moc"
