// The command line's sensor sessions against emulated sensors over TCP, UDP and a pseudo-terminal,
// several at once in one event loop.
#include "design_fingerprint.h"
#include "emulator_url.h"
#include "loopback_emulator.h"
#include "polar.h"
#include "sensor_session.h"
#include "test_main.h"

#include <QTcpServer>

#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
// Every shape, with an Arc whose degrees and radius the wire rounds.
QList<AreaGroup> design()
{
    // The index is mixed into the settings so that a group stored or read under the wrong number
    // shows up. Group 63, for example, gets a steerMinDegree of -90 + 63 = -27 and a speedMax of
    // 300 - 63 = 237.
    QList<AreaGroup> groups;
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        AreaGroup group;
        group.steerMinDegree = -90 + g;
        group.speedMax = 300 - g;
        group.operationMode = g % 5;
        // Groups 1, 5, 9 and so on get outlines; the others keep what a new AreaGroup holds. Tests
        // that look at shapes must therefore pick such an index, as they do with 5 and 9.
        if (g % 4 == 1) {
            group.openDelay = g % 26;
            group.detectionSize = 3;
            group.out1Shape = Polygon;
            // The corners are deliberately usable out of angle order: by angle they run (1200,
            // -300), (1000, 200), (0, 2000 + g), (-1000 - g, 200). So group 9's (0, 2009), second
            // in this list, is vertex 3 when a difference is described.
            group.out1Points = {{-1000 - g, 200}, {0, 2000 + g}, {1000, 200}, {1200, -300}};
            group.out2Shape = Arc;
            group.out2Points = {QPoint(2171 + g, 1238), QPoint(-2171, 1238 + g)};
            // Steps through three neighbouring shape values: group 1 gets Straight + 1, group 5
            // Straight + 2 and group 9 Straight itself.
            group.out3Shape = Straight + g % 3;
            group.out3Points = {{0, 350 + g}};
        }
        groups.append(group);
    }
    return groups;
}

// The response time-out decides how long a lost reply holds a session up. Tests that lose replies
// pass a short one to stay quick; the hang-up test passes one far longer than its own wait, so
// that a time-out cannot be what ends the job. Timings not set here keep their defaults.
LinkTimings fast(int responseMs = 2000)
{
    LinkTimings t;
    t.schedulerMs = 2;
    t.responseTimeoutMs = responseMs;
    return t;
}
} // namespace

// Qt Test calls the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data. The tests share no members: each builds its own emulators and sessions, so none
// relies on what another left behind.
class TestSensorSession : public QObject {
    Q_OBJECT
private slots:
    void parsesSensorUrls_data();
    void parsesSensorUrls();
    void writeAndVerifyThreeSensorsAtOnce();
    void verifyNamesTheVertexTheSensorChanged();
    void failuresAndTheirExitCodes_data();
    void failuresAndTheirExitCodes();
    void aSensorClosingItsConnectionEndsTheJobAtOnce();
    void aLineLosingOneReplyInTenStillVerifies_data();
    void aLineLosingOneReplyInTenStillVerifies();
};

void TestSensorSession::parsesSensorUrls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hostOrPath");
    // A port in TCP and UDP rows, a baud rate in serial rows. Invalid rows leave this and the kind
    // at 0, because the test returns before comparing them.
    QTest::addColumn<int>("portOrBaud");
    QTest::newRow("tcp, default port") << "tcp://127.0.0.1" << true << int(SensorUrl::Tcp) << "127.0.0.1" << 8080;
    QTest::newRow("udp with port") << "udp://localhost:9001" << true << int(SensorUrl::Udp) << "localhost" << 9001;
    // The brackets only mark off the address inside the URL; the parsed host is expected without
    // them.
    QTest::newRow("ipv6") << "tcp://[::1]:7000" << true << int(SensorUrl::Tcp) << "::1" << 7000;
    QTest::newRow("ipv6, default port") << "udp://[::1]" << true << int(SensorUrl::Udp) << "::1" << 8080;
    QTest::newRow("serial, default baud") << "serial:/dev/ttyUSB0" << true << int(SensorUrl::Serial) << "/dev/ttyUSB0" << 115200;
    QTest::newRow("serial with baud") << "serial:/dev/pts/3?baud=576000" << true << int(SensorUrl::Serial) << "/dev/pts/3" << 576000;
    QTest::newRow("port 0") << "tcp://127.0.0.1:0" << false << 0 << "" << 0;
    QTest::newRow("port too large") << "tcp://127.0.0.1:65536" << false << 0 << "" << 0;
    QTest::newRow("no host") << "udp://:8080" << false << 0 << "" << 0;
    QTest::newRow("other scheme") << "http://127.0.0.1" << false << 0 << "" << 0;
    QTest::newRow("a path") << "tcp://127.0.0.1:8080/config" << false << 0 << "a sensor URL has no path ('/config')" << 0;
    QTest::newRow("a query") << "udp://sensor?port=9" << false << 0 << "a sensor URL has no query ('?port=9')" << 0;
    QTest::newRow("a fragment") << "tcp://[::1]:8080#x" << false << 0 << "a sensor URL has no fragment ('#x')" << 0;
    QTest::newRow("serial without path") << "serial:?baud=9600" << false << 0 << "" << 0;
    QTest::newRow("serial, unknown option") << "serial:/dev/ttyS0?parity=odd" << false << 0 << "" << 0;
    QTest::newRow("serial, baud not a number") << "serial:/dev/ttyS0?baud=fast" << false << 0 << "" << 0;
}

void TestSensorSession::parsesSensorUrls()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(QString, hostOrPath);
    QFETCH(int, portOrBaud);
    SensorUrl parsed;
    QString error;
    // The caller supplies 8080 as the port for URLs that name none, while the default of 115200
    // baud comes from the parser itself.
    QCOMPARE(parseSensorUrl(text, 8080, &parsed, &error), valid);
    if (!valid) {
        QVERIFY(error.startsWith(QStringLiteral("invalid sensor URL '") + text + QStringLiteral("'")));
        // Where a row names the problem (in place of a host), the message does too.
        QVERIFY2(hostOrPath.isEmpty() || error.endsWith(QStringLiteral(": ") + hostOrPath), qPrintable(error));
        return;
    }
    QCOMPARE(int(parsed.kind), kind);
    QCOMPARE(parsed.kind == SensorUrl::Serial ? parsed.path : parsed.host, hostOrPath);
    QCOMPARE(parsed.kind == SensorUrl::Serial ? parsed.baud : int(parsed.port), portOrBaud);
    // The text must survive exactly as typed, defaults not filled in, since it is what identifies
    // a sensor in messages.
    QCOMPARE(parsed.text, text);
}

void TestSensorSession::writeAndVerifyThreeSensorsAtOnce()
{
    auto tcp = startEmulator(false);
    auto udp = startEmulator(false);
    auto serial = startEmulator(true);
    // All three must have started before any is dereferenced for its URL below.
    QVERIFY(tcp && udp && serial);
    SensorParameters parameters;
    parameters.ScanfMotorSpeed = 2400;
    parameters.ControlMode = 3;
    Design written;
    written.groups = design();
    written.parameters = parameters;
    const QList<AreaGroup> &groups = written.groups;
    const QString fingerprint = designFingerprint(written);

    std::vector<std::unique_ptr<SensorSession>> sessions;
    sessions.push_back(std::make_unique<SensorSession>(emulatorUrl(SensorUrl::Tcp, *tcp), fast()));
    sessions.push_back(std::make_unique<SensorSession>(emulatorUrl(SensorUrl::Udp, *udp), fast()));
    sessions.push_back(std::make_unique<SensorSession>(emulatorUrl(SensorUrl::Serial, *serial), fast()));
    int finished = 0;
    for (auto &s : sessions) {
        // Connected before start(), so that even a job ending inside start() would be counted.
        connect(s.get(), &SensorSession::finished, this, [&finished] { ++finished; });
        s->start(SensorJob::Verify, written);
    }
    // Keeps the event loop running while it polls the counter; the 30 seconds cover all three jobs
    // together, not each in turn.
    QTRY_COMPARE_WITH_TIMEOUT(finished, 3, 30000);
    for (auto &s : sessions) {
        const JobResult &r = s->result();
        QVERIFY2(r.outcome == JobResult::Done, qPrintable(s->url().text + QStringLiteral(": ") + r.message));
        QVERIFY(r.differences.isEmpty());
        QCOMPARE(exitCodeOf(r), 0);
        // What the sensor reports is the file's design, the Arcs' rounding included.
        QCOMPARE(designFingerprint(r.design), fingerprint);
        // Guards the fingerprint check above: group 5 has an Arc, and its points must really have
        // come back changed. Without this, equal fingerprints could just mean that nothing was
        // rounded.
        QVERIFY(r.design.groups[5].out2Points != groups[5].out2Points);
        QCOMPARE(r.design.parameters.ScanfMotorSpeed, 2400);
    }
    // Looks into the emulators themselves, so the read-back is not the only evidence: -90 + 63 =
    // -27 for the last group, and the ControlMode of 3 set above.
    QCOMPARE(tcp->core().state().cases[63][0], int16_t(-27));
    QCOMPARE(serial->core().state().parameters[0], uint16_t(3));
}

void TestSensorSession::verifyNamesTheVertexTheSensorChanged()
{
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    // Once the write is complete, the sensor moves the second vertex of group 9's Out 1 (in angle
    // order: (0, 2009)) by 3 mm in X before the verify reads it.
    connect(emulator.get(), &SensorEmulator::requestHandled, this, [&](const QByteArray &tag) {
        // The parameters are written after the areas. A change made on an earlier request could be
        // overwritten by the write of group 9 still to come.
        if (tag != "WPara")
            return;
        QByteArray &body = emulator->core().state().areas[9];
        const int x = 56 + 4 * 2;  // vertex slot 2 of Out 1, after the tag and group byte
        // A vertex takes four bytes, X first with its high byte leading. Slot 2 starts at 56 + 8 =
        // 64, so bytes 0 and 3 turn X from 0 into 3, and the Y of 2009 in the next two bytes
        // stays.
        body[x] = 0;
        body[x + 1] = 3;
    });
    SensorSession session(emulatorUrl(SensorUrl::Tcp, *emulator), fast());
    Design written;
    written.groups = design();
    QSignalSpy done(&session, &SensorSession::finished);
    session.start(SensorJob::Verify, written);
    // QSignalSpy::wait() needs a signal emitted after the call, so this relies on start()
    // returning before the job finishes.
    QVERIFY(done.wait(20000));
    const JobResult &r = session.result();
    QCOMPARE(r.outcome, JobResult::Different);
    QCOMPARE(exitCodeOf(r), 4);
    // Exactly one: the Arcs' rounding must not be reported as a difference, only the moved vertex.
    QCOMPARE(r.differences.size(), 1);
    QCOMPARE(describeDifference(r.differences[0]),
             QStringLiteral("Group 9, Out 1, vertex 3: written (0, 2009), read (3, 2009), 3.0 mm off"));
}

void TestSensorSession::failuresAndTheirExitCodes_data()
{
    QTest::addColumn<int>("writeStatus");
    // 0 loses nothing, 1 loses every reply and 10 loses one in ten.
    QTest::addColumn<int>("dropEvery");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("refused with a setting error") << 1 << 0 << false << int(JobResult::Refused)
                                                  << QStringLiteral("Parameters Setting Error: the sensor refused area group 0. Write All stopped.") << 1;
    QTest::newRow("refused with a flash error") << 2 << 0 << false << int(JobResult::Refused)
                                                << QStringLiteral("FLASH Write Error: the sensor refused area group 0. Write All stopped.") << 1;
    QTest::newRow("never answers") << 0 << 1 << false << int(JobResult::TimedOut)
                                   << QStringLiteral("the sensor stopped answering") << 3;
    QTest::newRow("nobody listening") << 0 << 0 << true << int(JobResult::NotReached)
                                      << QStringLiteral("Connection refused") << 3;
}

void TestSensorSession::failuresAndTheirExitCodes()
{
    QFETCH(int, writeStatus);
    QFETCH(int, dropEvery);
    QFETCH(bool, closedPort);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(int, exitCode);
    FaultOptions faults;
    faults.writeStatus = writeStatus;
    faults.dropEvery = dropEvery;
    // Started for the closed-port row as well, because the target URL is taken from it and only
    // the port is then replaced.
    auto emulator = startEmulator(false, faults);
    QVERIFY(emulator);
    SensorUrl target = emulatorUrl(SensorUrl::Tcp, *emulator);
    if (closedPort) {
        // Listening on port 0 lets the system pick a free port. Closing the server again leaves a
        // number on which nobody is expected to listen.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        target.port = server.serverPort();
        server.close();
    }
    SensorSession session(target, fast(300));
    Design written;
    written.groups = design();
    QSignalSpy done(&session, &SensorSession::finished);
    session.start(SensorJob::Verify, written);
    // The row that never answers has to use up its 300 ms time-outs, repeats included, within
    // these 10 seconds.
    QVERIFY(done.wait(10000));
    QCOMPARE(int(session.result().outcome), outcome);
    QCOMPARE(session.result().message, message);
    QCOMPARE(exitCodeOf(session.result()), exitCode);
    QCOMPARE(done.count(), 1);
}

void TestSensorSession::aSensorClosingItsConnectionEndsTheJobAtOnce()
{
    // Accepts, then hangs up on the first request: no time-out should be waited for.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *peer = server.nextPendingConnection();
        // The peer is also the context object of the connection, so the lambda cannot run once the
        // socket is gone.
        connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->close(); });
        connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
    });
    SensorUrl target;
    target.kind = SensorUrl::Tcp;
    target.host = QStringLiteral("127.0.0.1");
    target.port = server.serverPort();
    // The 60 second time-out against the 5 second wait below is what proves the point: a session
    // that sat out the time-out would fail the test.
    SensorSession session(target, fast(60000));
    Design written;
    written.groups = design();
    QSignalSpy done(&session, &SensorSession::finished);
    session.start(SensorJob::Verify, written);
    QVERIFY(done.wait(5000));
    QCOMPARE(int(session.result().outcome), int(JobResult::NotReached));
    QCOMPARE(session.result().message, QStringLiteral("closed by the sensor"));
    QCOMPARE(exitCodeOf(session.result()), 3);
    // It hung up on the first area write, which it may have taken.
    QVERIFY(session.lostDuringWrite());
    QCOMPARE(done.count(), 1);
}

void TestSensorSession::aLineLosingOneReplyInTenStillVerifies_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tcp") << int(SensorUrl::Tcp);
    QTest::newRow("udp") << int(SensorUrl::Udp);
    QTest::newRow("serial") << int(SensorUrl::Serial);
}

// A lost reply costs one repeat of the same request: the write and the read-back of 132 requests
// come through some thirteen losses.
void TestSensorSession::aLineLosingOneReplyInTenStillVerifies()
{
    QFETCH(int, kind);
    FaultOptions faults;
    faults.dropEvery = 10;
    auto emulator = startEmulator(kind == SensorUrl::Serial, faults);
    QVERIFY(emulator);
    // At 150 ms a loss, some thirteen losses cost about 2 seconds, well inside the 30 second wait.
    // A much longer time-out would eat up that margin.
    SensorSession session(emulatorUrl(SensorUrl::Kind(kind), *emulator), fast(150));
    Design written;
    written.groups = design();
    QSignalSpy done(&session, &SensorSession::finished);
    session.start(SensorJob::Verify, written);
    QVERIFY(done.wait(30000));
    // Compared before the outcome, so that a failing run prints the session's own reason and not
    // just a number.
    QCOMPARE(session.result().message, QString());
    QCOMPARE(int(session.result().outcome), int(JobResult::Done));
    QCOMPARE(designFingerprint(session.result().design), designFingerprint(written));
}

FIELDSMITH_TEST_MAIN(TestSensorSession)
#include "tst_sensor_session.moc"
