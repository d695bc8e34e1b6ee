// The emulator on its real endpoints: TCP, UDP, discovery and the pseudo-terminal in-process,
// and the executable itself for its command line and its state file.
#include "loopback_emulator.h"
#include "sensor_protocol.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>

using fieldsmith::startEmulator;
using namespace fieldsmith::sim;

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Requests and replies are spelled out byte for byte, so comparisons against them do not rest on
// appendCrc or crcMatches. A request here is 7 bytes, and the shortest reply, kRBootReply, is 8.
const QByteArray kRBoot = hex("52426f6f74947e");
const QByteArray kRPrda = hex("5250726461c7ff");
const QByteArray kRPara = hex("5250617261385a");
const QByteArray kRBootReply = hex("52426f6f74007faf");
const QByteArray kRPrdaReply = hex("5250726461000a0069126707e80005001101a9");
const QByteArray kRParaReply = hex(
    "52506172610000000000000000007f000000000000007f0000000004b000000000000006f400000158000000000000c0a80158"
    "0000000000000000000000000000ad12");

// Collects everything a TCP connection to the emulator receives.
struct TcpClient {
    QTcpSocket socket;
    // Grows until a test clears it, so the byte counts given to waitFor run from the last clear
    // and not from the call.
    QByteArray received;

    bool connectTo(uint16_t port)
    {
        // Connected before the connection is opened, so bytes that arrive while a later wait runs
        // the event loop are collected too.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Runs a real event loop until the bytes are in (QTest::qWaitFor would pause between turns).
    bool waitFor(int bytes, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        // The spy is connected after the collecting lambda, and slots run in the order of
        // connection, so received is up to date whenever wait returns.
        QSignalSpy arrived(&socket, &QTcpSocket::readyRead);
        // One signal may bring just part of a reply, hence the loop. The clock can pass the limit
        // between the test and the subtraction: at 5001 of 5000 ms the rest would be -1, which
        // qMax raises to 1.
        while (received.size() < bytes && clock.elapsed() < ms)
            arrived.wait(static_cast<int>(qMax<qint64>(1, ms - clock.elapsed())));
        // More bytes than asked for also count as success, so callers compare the content
        // afterwards to notice a surplus.
        return received.size() >= bytes;
    }
};

QString emulatorPath() { return QStringLiteral(FIELDSMITH_EMULATOR_PATH); }

// Starts the executable and reads its endpoint lines.
bool startProcess(QProcess &process, const QStringList &arguments, QStringList *lines, int expectedLines)
{
    process.start(emulatorPath(), arguments);
    if (!process.waitForStarted(5000))
        return false;
    // Output is gathered over several reads because one read can end in the middle of a line.
    // Counting line ends makes sure that the last expected line is complete.
    QByteArray out;
    // An executable that exits early ends the wait at once instead of using up the 10 seconds. The
    // line count below then turns that into a failure.
    const bool ok = QTest::qWaitFor([&] {
        out += process.readAllStandardOutput();
        return out.count('\n') >= expectedLines || process.state() == QProcess::NotRunning;
    }, 10000);
    *lines = QString::fromLocal8Bit(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The count must match exactly, so an extra line fails as well. The empty piece after the
    // final line end was dropped by the split and does not count.
    return ok && lines->size() == expectedLines;
}

uint16_t portOf(const QString &line)
{
    return static_cast<uint16_t>(line.section(QLatin1Char(':'), -1).toUInt());
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// of its namesake. The tests share no members: each starts its own emulator or process, so they do
// not depend on their order.
class TestSimEndpoints : public QObject {
    Q_OBJECT
private slots:
    void tcpRepliesAndStream();
    void streamKeepsItsRate();
    void udpReplies();
    void serialReplies();
    void faults_data();
    void faults();
    void discoveryOnLoopback();
    void badArguments_data();
    void badArguments();
    void stateSurvivesRestart();
};

void TestSimEndpoints::tcpRepliesAndStream()
{
    EmulatorOptions options;
    options.streamHz = 50;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);
    TcpClient client;
    QVERIFY(client.connectTo(emulator->tcpPort()));

    client.socket.write(kRPrda);
    QVERIFY(client.waitFor(kRPrdaReply.size()));
    QCOMPARE(client.received.toHex(), kRPrdaReply.toHex());
    // The packet walk below starts at offset 0, so the earlier reply has to be gone before the
    // stream begins.
    client.received.clear();

    // Streaming starts with the 45 degree packet and runs revolution after revolution.
    client.socket.write(hex("524175746f018780"));
    // Six packets of a 12-byte header and 450 four-byte entries: 6 * 1812 = 10872 bytes, so two
    // revolutions are 21744.
    const int revolution = 6 * (12 + 4 * 450);
    QVERIFY(client.waitFor(2 * revolution));
    QList<int> starts, ends;
    // The stream may already have delivered more than two revolutions, so the walk ends after 12
    // packets. The first condition keeps it from reading a header that has not fully arrived.
    for (int at = 0; at + 12 <= client.received.size() && starts.size() < 12;) {
        const QByteArray head = client.received.mid(at, 12);
        QCOMPARE(head.left(5), QByteArray("Cloud"));
        starts << readU16(head, 6);
        ends << readU16(head, 8);
        // The step uses the packet's own entry count. A wrong count would put the next header at
        // the wrong place, where the check for "Cloud" fails. Even a count of 0 moves on by 12
        // bytes, so the loop ends.
        at += 12 + 4 * readU16(head, 10);
    }
    QCOMPARE(starts, (QList<int>{45, 90, 135, 180, 225, 270, 45, 90, 135, 180, 225, 270}));
    QCOMPARE(ends[5], 315);

    // Stopping: once the reply to a later request is in, nothing more arrives. The quiet spell
    // runs a real event loop for 90 stream intervals; the sensor sends in order, so whatever it
    // sent during the spell, however late it arrives, comes before the reply that closes it.
    client.socket.write(hex("524175746f004640") + kRBoot);
    // Packets sent before the stop took effect may stand ahead of the reply, so the test looks at
    // the end of the data and not at its length.
    QVERIFY(QTest::qWaitFor([&] { return client.received.endsWith(kRBootReply); }, 5000));
    const int size = client.received.size();
    QSignalSpy more(&client.socket, &QTcpSocket::readyRead);
    // At 50 revolutions of 6 packets a second, a packet is due every 3.33 ms, so 300 ms covers the
    // 90 intervals. A wait that times out is the wanted result.
    QVERIFY(!more.wait(300));
    client.socket.write(kRPrda);
    QVERIFY(client.waitFor(size + kRPrdaReply.size()));
    // Comparing from the old size onwards shows a late stream packet as extra bytes ahead of the
    // reply.
    QCOMPARE(client.received.mid(size).toHex(), kRPrdaReply.toHex());
}

void TestSimEndpoints::streamKeepsItsRate()
{
    // At 100 revolutions a second the stream timer would have to tick every 1.67 ms; twenty
    // revolutions must still take at least 200 ms, never less.
    EmulatorOptions options;
    options.streamHz = 100;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);
    TcpClient client;
    QVERIFY(client.connectTo(emulator->tcpPort()));
    const int packet = 12 + 4 * 450;
    QElapsedTimer clock;
    // Started before the request is written, so the time for the request to travel can only
    // lengthen the measurement and never hide a stream that is too fast.
    clock.start();
    client.socket.write(hex("524175746f018780"));
    // 20 revolutions of 6 packets of 1812 bytes are 217440 bytes. The 10 second limit is the sole
    // upper bound on the time.
    QVERIFY(client.waitFor(20 * 6 * packet, 10000));
    // The limit lies 10 ms under the nominal 200 ms for 20 revolutions.
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
}

void TestSimEndpoints::udpReplies()
{
    const auto emulator = startEmulator();
    QVERIFY(emulator);
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // On a UDP socket this sets the peer, which lets write be used without naming an address for
    // each datagram.
    socket.connectToHost(QHostAddress::LocalHost, emulator->udpPort());
    // A request split over two datagrams is still one request.
    socket.write(kRPara.left(3));
    socket.write(kRPara.mid(3));
    QByteArray received;
    // Pending datagrams are drained and joined, so the check holds whether the reply comes in one
    // datagram or in several.
    QVERIFY(QTest::qWaitFor([&] {
        while (socket.hasPendingDatagrams())
            received += socket.receiveDatagram().data();
        return received.size() >= kRParaReply.size();
    }, 5000));
    QCOMPARE(received.toHex(), kRParaReply.toHex());
}

void TestSimEndpoints::serialReplies()
{
    EmulatorOptions options;
    options.serial = true;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);
    QVERIFY(emulator->serialPath().startsWith(QLatin1String("/dev/pts/")));
    QVERIFY(emulator->endpointLines().contains(QStringLiteral("serial ") + emulator->serialPath()));

    QSerialPort port;
    port.setPortName(emulator->serialPath());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    port.setBaudRate(115200);
    QByteArray received;
    connect(&port, &QSerialPort::readyRead, this, [&] { received += port.readAll(); });
    // Input simulation with inputs 0x2A: the reply reports them.
    QByteArray simulation = QByteArray("WSimu") + char(1) + char(0x2A) + QByteArray(9, '\0');
    // The CRC covers the 16 bytes built above, so it has to be added after the last change to
    // them.
    appendCrc(simulation);
    port.write(kRBoot + simulation);
    // Both requests went out in one write, so their replies arrive back to back: 8 bytes for the
    // first and 13 for the second.
    QVERIFY(QTest::qWaitFor([&] { return received.size() >= 8 + 13; }, 5000));
    QCOMPARE(received.left(8).toHex(), kRBootReply.toHex());
    const QByteArray reply = received.mid(8);
    // The asterisk is the character 0x2A, so this compares the inputs byte together with the
    // command letters.
    QCOMPARE(reply.left(6), QByteArray("WSimu*"));
    QVERIFY(crcMatches(reply));
}

void TestSimEndpoints::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("expected");  // what the three replies look like on arrival
    // These 13 bytes stand before each of the three replies in the garbage row. They include
    // letters that look like the beginnings of commands.
    const QByteArray noise = hex("00ff55aa") + "RAreWSim" + hex("7e");
    QByteArray corrupted = kRPrdaReply;
    // Flipping bits in the last byte keeps the length of the reply: 0xA9 becomes 0xF3, and nothing
    // else differs.
    corrupted[corrupted.size() - 1] = static_cast<char>(corrupted[corrupted.size() - 1] ^ 0x5A);
    QTest::newRow("drop every 2nd") << "drop" << kRBootReply + kRParaReply;
    QTest::newRow("corrupt every 2nd") << "corrupt" << kRBootReply + corrupted + kRParaReply;
    QTest::newRow("1-byte chunks") << "chunk" << kRBootReply + kRPrdaReply + kRParaReply;
    QTest::newRow("garbage") << "garbage" << noise + kRBootReply + noise + kRPrdaReply + noise + kRParaReply;
    QTest::newRow("delay") << "delay" << kRBootReply + kRPrdaReply + kRParaReply;
}

void TestSimEndpoints::faults()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, expected);
    EmulatorOptions options;
    // A row switches on just the fault it names; a value of 0 leaves a fault off. With 2, the
    // second of the three replies is hit.
    options.faults.dropEvery = fault == QLatin1String("drop") ? 2 : 0;
    options.faults.corruptEvery = fault == QLatin1String("corrupt") ? 2 : 0;
    options.faults.chunkBytes = fault == QLatin1String("chunk") ? 1 : 0;
    options.faults.garbage = fault == QLatin1String("garbage");
    options.faults.delayMs = fault == QLatin1String("delay") ? 150 : 0;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);
    TcpClient client;
    QVERIFY(client.connectTo(emulator->tcpPort()));
    QElapsedTimer clock;
    clock.start();
    client.socket.write(kRBoot + kRPrda + kRPara);
    QVERIFY(client.waitFor(expected.size()));
    QCOMPARE(client.received.toHex(), expected.toHex());
    if (fault == QLatin1String("delay"))
        QVERIFY(clock.elapsed() >= 150);
    // Holds for the drop row too: a dropped reply still counts as sent. The check comes before the
    // datagram round below, which asks for further replies.
    QCOMPARE(emulator->repliesSent(), 3);

    if (fault == QLatin1String("chunk")) {
        // A TCP reader may find several pieces joined, as a busy machine schedules it; datagrams
        // keep them apart, so every byte of the replies comes as a datagram of its own.
        QUdpSocket udp;
        QVERIFY(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
        udp.connectToHost(QHostAddress::LocalHost, emulator->udpPort());
        udp.write(kRBoot + kRPrda + kRPara);
        QByteArray joined;
        QVector<int> sizes;
        QSignalSpy arrived(&udp, &QUdpSocket::readyRead);
        QElapsedTimer udpClock;
        udpClock.start();
        // Datagrams already waiting are read before any wait. The readyRead signal is not repeated
        // while an earlier datagram stays unread, so waiting first could miss data that is already
        // there.
        while (joined.size() < expected.size() && udpClock.elapsed() < 10000) {
            while (udp.hasPendingDatagrams()) {
                const QByteArray piece = udp.receiveDatagram().data();
                joined += piece;
                sizes << piece.size();
            }
            if (joined.size() < expected.size())
                arrived.wait(100);
        }
        QCOMPARE(joined.toHex(), expected.toHex());
        // One entry of 1 per expected byte: a piece of two bytes would change both the values and
        // the number of entries.
        QCOMPARE(sizes, QVector<int>(expected.size(), 1));
    }
}

void TestSimEndpoints::discoveryOnLoopback()
{
    EmulatorOptions options;
    options.etherMode = 1;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const QByteArray search = "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                              "MX: 1\r\nST: urn:fieldsmith-example:device:RQ-10:1.0\r\n";
    // Sent straight to the emulator's own discovery port on loopback, not to the multicast address
    // named in the HOST line.
    socket.writeDatagram(search, QHostAddress::LocalHost, emulator->discoveryPort());
    QVERIFY(QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, 5000));
    const QNetworkDatagram reply = socket.receiveDatagram();
    QCOMPARE(reply.senderAddress(), QHostAddress(QHostAddress::LocalHost));
    QVERIFY(reply.data().contains("\r\nMODE: UDP\r\n"));
    // The line breaks on both sides make this match a whole header line, so port 4000 is not found
    // inside 40001.
    QVERIFY(reply.data().contains("\r\nPORT: " + QByteArray::number(emulator->udpPort()) + "\r\n"));
}

void TestSimEndpoints::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // on stderr, or stdout for --help
    // Port 0 for --tcp is within the range, so the message must name --udp. The rows with a bad
    // argument expect exit code 2; the unreadable state file below expects 1.
    QTest::newRow("port") << QStringList{"--tcp", "0", "--udp", "99999"} << 2
                          << "fieldsmith-emulator: invalid value '99999' for --udp (expected 0 to 65535)";
    QTest::newRow("unknown") << QStringList{"--colour"} << 2 << "fieldsmith-emulator: unknown argument '--colour'";
    QTest::newRow("state folder missing")
        << QStringList{"--state", "/nonexistent-fieldsmith/sensor.json"} << 2
        << "fieldsmith-emulator: the folder of --state /nonexistent-fieldsmith/sensor.json does not exist";
    // A device for a state file: read no further than a state file can be.
    QTest::newRow("state from a device") << QStringList{"--tcp", "0", "--udp", "0", "--discovery", "0", "--state", "/dev/zero"} << 1
                                         << "fieldsmith-emulator: cannot read /dev/zero: more than 4194304 bytes (4 MB) arrived; "
                                            "a state file is at most that much, so it is not read";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: fieldsmith-emulator [options]";
}

void TestSimEndpoints::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QProcess process;
    process.start(emulatorPath(), arguments);
    QVERIFY(process.waitForFinished(10000));
    // An exit code means something only after a normal exit, so the status is checked first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString text = QString::fromLocal8Bit(exitCode ? process.readAllStandardError() : process.readAllStandardOutput());
    // Just the beginning is compared, which leaves room for text after it, such as the option list
    // of the help.
    QVERIFY2(text.startsWith(message), qPrintable(text));
}

void TestSimEndpoints::stateSurvivesRestart()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("sensor.json"));
    // Port 0 lets the system choose free ports, so they can differ between the two runs and are
    // read from the printed lines each time. The state file does not exist yet at the first start.
    const QStringList arguments{"--tcp", "0", "--udp", "0", "--discovery", "0", "--serial", "--state", state};

    QByteArray cases(CaseFrameLength - 2, '\0');
    cases.replace(0, 5, "WCase");
    // Offset 5 + 10 * 63 = 635 is the last of 64 ten-byte records; the others stay zero. A table
    // cut short anywhere would lose this one.
    cases.replace(5 + 10 * 63, 10, hex("ffa6005afed4012c0003"));  // -90..90, -300..300, mode 3
    appendCrc(cases);
    {
        QProcess process;
        QStringList lines;
        QVERIFY(startProcess(process, arguments, &lines, 4));
        QVERIFY(lines[0].startsWith(QLatin1String("tcp 127.0.0.1:")));
        QVERIFY(lines[1].startsWith(QLatin1String("udp 127.0.0.1:")));
        QVERIFY(lines[2].startsWith(QLatin1String("discovery 127.0.0.1:")));
        QVERIFY(lines[3].startsWith(QLatin1String("serial /dev/pts/")));
        // Skips the 7 characters of "serial " to leave the path alone.
        QVERIFY(QFile::exists(lines[3].mid(7)));
        TcpClient client;
        QVERIFY(client.connectTo(portOf(lines[0])));
        client.socket.write(cases);
        // The reply has to be in before the process is told to stop; otherwise it might end
        // without having taken the table.
        QVERIFY(client.waitFor(8));
        QCOMPARE(client.received.toHex(), QByteArray("5743617365008d44"));
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
        // On Unix terminate sends SIGTERM, whose default action would be reported as a crash. A
        // normal exit with code 0 shows that the executable handles the signal and shuts down in
        // order.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
    QVERIFY(QFile::exists(state));
    QProcess process;
    QStringList lines;
    QVERIFY(startProcess(process, arguments, &lines, 4));
    TcpClient client;
    QVERIFY(client.connectTo(portOf(lines[0])));
    client.socket.write(hex("52436173653c8d"));
    QVERIFY(client.waitFor(CaseFrameLength));
    QCOMPARE(client.received.left(5), QByteArray("RCase"));
    // The 640 bytes of records must come back unchanged. The first letter differs between writing
    // and reading, and the CRC with it, so the two are checked separately.
    QCOMPARE(client.received.mid(5, 640).toHex(), cases.mid(5, 640).toHex());
    QVERIFY(crcMatches(client.received));
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
}

FIELDSMITH_TEST_MAIN(TestSimEndpoints)
#include "tst_sim_endpoints.moc"
