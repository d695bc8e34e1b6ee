// A sensor opened from its URL and the jobs run on it, against the emulator over TCP, UDP and a
// pseudo-terminal: each job ends in one result, and the connection's records are as it found them.
#include "emulator_url.h"
#include "loopback_emulator.h"
#include "records.h"
#include "sensor_connection.h"
#include "sensor_job.h"
#include "serial_comm.h"
#include "test_main.h"

#include <QTcpServer>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
// Milliseconds a single wait may last. A request that is never answered is given up after four
// time-outs, 4 x 2000 ms = 8 s with the default of fast(), so the job's own result comes before
// this limit.
constexpr int kWait = 15000;

// A 2 ms scheduler keeps a transfer of 64 groups short; the timings not set here keep their
// defaults.
LinkTimings fast(int responseMs = 2000)
{
    LinkTimings t;
    t.schedulerMs = 2;
    t.responseTimeoutMs = responseMs;
    return t;
}

// A connection on records of its own, and a way to run one job on it to its end.
struct Bench {
    explicit Bench(const LinkTimings &timings = fast())
        : connection(records.scanBuffers, records.areaModel, records.sensorParameters, timings)
    {
    }
    // The spy is in place before open() because the signal may come from inside that call;
    // isOpen() is asked first, since wait() sees only signals emitted after it starts. A failure
    // is not watched for, so it shows as false once kWait has run out.
    bool open(const SensorUrl &url)
    {
        QSignalSpy opened(&connection, &SensorConnection::opened);
        connection.open(url);
        return connection.isOpen() || opened.wait(kWait);
    }
    // Needs finished to arrive through the event loop, after start() has returned: wait() does not
    // count an earlier signal. No result in time, or more than one, gives a default JobResult.
    JobResult run(SensorJob::Kind kind, const Design &design = Design())
    {
        SensorJob job(connection, kind, design);
        QSignalSpy finished(&job, &SensorJob::finished);
        job.start();
        if (!finished.wait(kWait) || finished.size() != 1)
            return JobResult();
        return finished.first().first().value<JobResult>();
    }
    // Must stay declared before connection: members are built in this order and destroyed in
    // reverse, so the records exist when the connection is given them and outlive it.
    Records records;
    SensorConnection connection;
};
} // namespace

class TestSensorJob : public QObject {
    Q_OBJECT
private slots:
    void readLeavesTheRecordsAlone_data();
    void readLeavesTheRecordsAlone();
    void rebootAndInformation();
    void cancelledReadGivesWhatArrived();
    void writeTakenButNotReadBack();
    void openFailures_data();
    void openFailures();
    void jobOnAClosedConnection();
};

void TestSensorJob::readLeavesTheRecordsAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tcp") << int(SensorUrl::Tcp);
    QTest::newRow("udp") << int(SensorUrl::Udp);
    QTest::newRow("serial") << int(SensorUrl::Serial);
}

void TestSensorJob::readLeavesTheRecordsAlone()
{
    QFETCH(int, kind);
    auto emulator = startEmulator(kind == SensorUrl::Serial);
    QVERIFY(emulator);
    emulator->core().state().parameters[17] = 0xFFFF;  // a scan frequency the dock cannot show
    emulator->core().state().parameters[0] = 2;
    Bench b;
    // A point and a set modified flag mark the records, so that a read writing into them would
    // show in the comparisons at the end.
    b.records.areaModel.groups[4].out1Points = {QPoint(1, 2)};
    b.records.areaModel.modified = true;
    const QList<AreaGroup> mine = b.records.areaModel.groups;
    QVERIFY(b.open(emulatorUrl(SensorUrl::Kind(kind), *emulator)));

    Design expected;
    // The job is handed a design with device type 3, and the design it returns must carry the same
    // type.
    expected.deviceType = 3;
    const JobResult r = b.run(SensorJob::ReadAll, expected);
    QCOMPARE(r.outcome, JobResult::Done);
    QVERIFY(r.hasDesign);
    QCOMPARE(r.design.deviceType, 3);
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        QCOMPARE(r.design.groups[g], emulator->core().state().decodedGroup(g));
    QCOMPARE(r.design.parameters.ControlMode, 2);
    // Word 17 held 0xFFFF, 65535, yet the design gets 0 and the read still ends as Done: one value
    // out of range does not fail the job.
    QCOMPARE(r.design.parameters.SensorScanFerq, 0);
    // The records are the caller's: as they were before the read.
    QCOMPARE(b.records.areaModel.groups, mine);
    QVERIFY(b.records.areaModel.modified);
    QCOMPARE(b.records.sensorParameters.ControlMode, 0);
}

void TestSensorJob::rebootAndInformation()
{
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    emulator->core().state().product.serialNumber = 4711;
    Bench b;
    QVERIFY(b.open(emulatorUrl(SensorUrl::Tcp, *emulator)));
    const JobResult info = b.run(SensorJob::Information);
    QCOMPARE(info.outcome, JobResult::Done);
    QCOMPARE(info.product.serialNumber, quint16(4711));
    QVERIFY(!info.hasDesign);
    // Runs on the connection the information job has just used: a finished job leaves it ready for
    // the next one.
    QCOMPARE(b.run(SensorJob::Reboot).outcome, JobResult::Done);
}

void TestSensorJob::cancelledReadGivesWhatArrived()
{
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    Bench b;
    QVERIFY(b.open(emulatorUrl(SensorUrl::Tcp, *emulator)));
    SensorJob job(b.connection, SensorJob::ReadAll);
    QSignalSpy progress(&job, &SensorJob::progress);
    QSignalSpy finished(&job, &SensorJob::finished);
    job.start();
    // Progress counts the groups taken, so at 3 groups 0 to 2 have arrived and group 0 can be
    // checked in the partial design.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toInt() >= 3, kWait);
    job.cancel();
    QVERIFY(finished.wait(kWait));
    const JobResult r = finished.first().first().value<JobResult>();
    QCOMPARE(r.outcome, JobResult::Cancelled);
    QVERIFY(r.hasDesign);
    QCOMPARE(r.design.groups[0], emulator->core().state().decodedGroup(0));
    // What arrived is in the result only; group 0 of the records is still a default group.
    QCOMPARE(b.records.areaModel.groups[0], AreaGroup());
    QVERIFY(!b.connection.link()->transferRunning());
    // The close's own report comes after the cancel: it must not end the job a second time.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

void TestSensorJob::writeTakenButNotReadBack()
{
    // The sensor takes the whole write and then falls silent: the result says it was written,
    // and that it was not verified, never a plain time-out nor a verified write.
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    // WPara is the last request of a write, after the 64 WArea and the WCase, so the silence
    // begins only when the sensor has the whole design. A dropEvery of 1 drops each reply from
    // then on.
    connect(emulator.get(), &SensorEmulator::requestHandled, emulator.get(), [&emulator](const QByteArray &tag) {
        if (tag == "WPara") {
            FaultOptions silent;
            silent.dropEvery = 1;
            emulator->setFaults(silent);
        }
    });
    // With 30 ms the four time-outs that end the read-back take about 120 ms instead of 8 s.
    Bench b(fast(30));
    QVERIFY(b.open(emulatorUrl(SensorUrl::Tcp, *emulator)));
    Design design;
    design.groups[5].openDelay = 7;
    const JobResult r = b.run(SensorJob::Verify, design);
    QCOMPARE(r.outcome, JobResult::Unchecked);
    QCOMPARE(r.message, QStringLiteral("the sensor stopped answering"));
    QVERIFY(!r.hasDesign);
    QCOMPARE(exitCodeOf(r), 3);
    // Read from the emulator itself: the delay of 7 did reach the sensor, which is what separates
    // Unchecked from a failed write.
    QCOMPARE(emulator->core().state().decodedGroup(5).openDelay, 7);
    QCOMPARE(uncheckedWriteText(r.message),
             QStringLiteral("Written; the check could not finish: the sensor stopped answering. "
                            "The sensor holds the design as written, not verified."));

    // A write the sensor never took is no such thing.
    FaultOptions refusing;
    // These options replace the silent ones, so the sensor answers again, now with status 2. The
    // refusal ends the write at its first area, WPara is never sent, and the hook above does not
    // bring the silence back.
    refusing.writeStatus = 2;
    emulator->setFaults(refusing);
    QCOMPARE(b.run(SensorJob::Verify, design).outcome, JobResult::Refused);
}

void TestSensorJob::openFailures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("where");
    QTest::newRow("serial port that does not exist") << int(SensorUrl::Serial) << "/nonexistent/tty";
    QTest::newRow("tcp port nobody listens on") << int(SensorUrl::Tcp) << "closed";
    // An empty text takes neither branch of the test, so the URL keeps its default host and port.
    QTest::newRow("tcp without an address") << int(SensorUrl::Tcp) << "";
}

void TestSensorJob::openFailures()
{
    QFETCH(int, kind);
    QFETCH(QString, where);
    SensorUrl url;
    url.kind = SensorUrl::Kind(kind);
    if (kind == SensorUrl::Serial) {
        url.path = where;
    } else if (where == QLatin1String("closed")) {
        // Port 0 lets the system choose a free port. The server is destroyed at the end of this
        // block, so the number is a real one but nobody listens on it when the connection tries.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        url.host = QStringLiteral("127.0.0.1");
        url.port = server.serverPort();
    }
    Bench b;
    QSignalSpy failed(&b.connection, &SensorConnection::failed);
    QSignalSpy opened(&b.connection, &SensorConnection::opened);
    b.connection.open(url);
    // The failure may be reported inside open() or later, so the spy is checked before waiting.
    // Either way there must be exactly one report, with a text, and no opened signal.
    QVERIFY(!failed.isEmpty() || failed.wait(kWait));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(opened.size(), 0);
    QCOMPARE(b.connection.state(), SensorConnection::State::Closed);
    b.connection.close();  // a second close is harmless
}

void TestSensorJob::jobOnAClosedConnection()
{
    // The bench is never opened: the job must still finish with a result of its own, and
    // NotReached gives exit code 3, as an unchecked write does.
    Bench b;
    const JobResult r = b.run(SensorJob::ReadAll);
    QCOMPARE(r.outcome, JobResult::NotReached);
    QCOMPARE(exitCodeOf(r), 3);
}

FIELDSMITH_TEST_MAIN(TestSensorJob)
#include "tst_sensor_job.moc"
