// The emulated sensor without transports: requests as the tool puts them on the wire, worked out
// byte by byte, and the replies the sensor must give.
#include "emulator_options.h"
#include "sensor_core.h"
#include "sensor_protocol.h"
#include "sensor_state.h"
#include "test_main.h"

#include <csignal>
#include <sys/resource.h>

#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Runs a request through a fresh RequestReader, as a transport would, and then through the core,
// so framing and check sum are tested along with the reply. Only the first request in the bytes is
// answered. The two placeholder texts tell a frame the reader did not hand out from one the core
// left unanswered. `seconds` is the scene time, which decides where the moving object stands.
QByteArray answer(SensorCore &core, const QByteArray &request, double seconds = 0)
{
    RequestReader reader;
    reader.append(request);
    const auto parsed = reader.next();
    if (!parsed)
        return QByteArray("no request");
    return core.answer(*parsed, seconds).value_or(QByteArray("no reply"));
}

// A frame laid out by hand at the offsets of the protocol, finished with its CRC.
QByteArray sealed(QByteArray frame)
{
    appendCrc(frame);
    return frame;
}

// Writes the high byte first. The masks keep the low 16 bits, so a negative value goes out as
// two's complement: -200 becomes 0xFF38, stored as FF 38. The frame must already reach past offset
// + 1.
void put16(QByteArray &frame, int offset, int value)
{
    frame[offset] = static_cast<char>((value >> 8) & 0xFF);
    frame[offset + 1] = static_cast<char>(value & 0xFF);
}

// Returns a new core by value, so what one test writes into its sensor cannot reach another test.
SensorCore freshCore() { return SensorCore(SensorState::factoryDefault(0), 0); }
} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills a table for the
// slot of the same name, which then runs once per row. The class has no fields: a test builds the
// core, reader or state it needs, so it can also be run alone.
class TestSimCore : public QObject {
    Q_OBJECT
private slots:
    void crcCheckValue();
    void readerFindsRequests_data();
    void readerFindsRequests();
    void requestsSurviveNoise();
    void tagOnlyReplies_data();
    void tagOnlyReplies();
    void parameterWriteAndRead();
    void writesRefused_data();
    void writesRefused();
    void areaWriteReadBack();
    void caseChannelsAndCaseSimulation();
    void simulationReply();
    void outputsFollowTheObject_data();
    void outputsFollowTheObject();
    void scanFollowsTheScene();
    void cloudRevolution_data();
    void cloudRevolution();
    void discoveryAnswers_data();
    void discoveryAnswers();
    void commandLine_data();
    void commandLine();
    void stateFileRoundTrip();
    void stateFileRejectsDamage();
    void aStateThatCannotBeSavedSaysWhy();
};

void TestSimCore::crcCheckValue()
{
    // 0x4B37 is the well-known check value of CRC-16/MODBUS over the digits 1 to 9. It pins down
    // polynomial, start value and bit order without relying on any frame of the protocol.
    QCOMPARE(crc16Modbus("123456789", 9), uint16_t(0x4B37));
    // The 7-byte "RBoot" request: the CRC covers the five tag letters, low byte first.
    QVERIFY(crcMatches(hex("52426f6f74947e")));
    // The same frame with its two CRC bytes exchanged. Accepting it would mean that the byte order
    // is not checked.
    QVERIFY(!crcMatches(hex("52426f6f747e94")));
}

void TestSimCore::readerFindsRequests_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");  // arrive one after the other
    QTest::addColumn<QStringList>("tags");           // requests handed out, in order
    QTest::addColumn<int>("rejected");

    // The shortest form of request: five tag letters and two CRC bytes. The next one carries a
    // group number, 5, between tag and CRC and is 8 bytes long.
    const QByteArray rboot = hex("52426f6f74947e");
    const QByteArray rarea5 = hex("524172656105d352");
    QTest::newRow("whole") << QList<QByteArray>{rboot} << QStringList{"RBoot"} << 0;
    QTest::newRow("one byte short, then the rest")
        << QList<QByteArray>{rarea5.left(7), rarea5.right(1)} << QStringList{"RArea"} << 0;
    QTest::newRow("split inside the tag") << QList<QByteArray>{rboot.left(3), rboot.mid(3)} << QStringList{"RBoot"} << 0;
    // The noise ends in 52 41 72 65, the first four letters of RArea, and then RBoot starts. The
    // reader has to give up the half tag without losing the R that follows it.
    QTest::newRow("noise before") << QList<QByteArray>{hex("00ff52417265") + rboot} << QStringList{"RBoot"} << 0;
    QTest::newRow("two in one piece") << QList<QByteArray>{rarea5 + rboot} << QStringList{"RArea", "RBoot"} << 0;
    // The bad frame counts as one rejected request, and the good one directly behind it must still
    // be found.
    QTest::newRow("crc bytes swapped, then a good one")
        << QList<QByteArray>{hex("52426f6f747e94") + rarea5} << QStringList{"RArea"} << 1;
    QTest::newRow("stop stream") << QList<QByteArray>{hex("524175746f004640")} << QStringList{"RAuto"} << 0;
}

void TestSimCore::readerFindsRequests()
{
    // QFETCH looks a column up by name at run time, so name and type here must agree with
    // addColumn() in the _data slot.
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, tags);
    QFETCH(int, rejected);
    RequestReader reader;
    QStringList seen;
    for (const QByteArray &piece : pieces) {
        reader.append(piece);
        // One piece can complete more than one request, as in the "two in one piece" row, so
        // next() is called until it has nothing left to give.
        while (auto request = reader.next())
            seen << QString::fromLatin1(request->frame.left(5));
    }
    QCOMPARE(seen, tags);
    QCOMPARE(reader.rejected(), rejected);
    // Nothing may stay behind: neither noise nor the bytes of a rejected frame.
    QCOMPARE(reader.buffered(), 0);
}

// The seed is a constant, so a failing run can be repeated with the same stream and the same cuts.
// The whole stream is built first, then fed to one reader and one core, so requests also meet the
// state that earlier writes left in the sensor.
void TestSimCore::requestsSurviveNoise()
{
    // Every kind of request, buried in noise and cut into pieces of random size: each one is
    // found, in order, and answered with a frame of the right length and check sum.
    QRandomGenerator random(20240517);
    SensorCore core = freshCore();
    QByteArray stream;
    QStringList sent;
    for (int round = 0; round < 200; ++round) {
        const RequestLayout &layout = requestLayouts()[random.bounded(RequestKindCount)];
        QByteArray noise(random.bounded(12), '\0');
        for (char &c : noise)
            c = static_cast<char>(random.bounded(256));
        // Now and then the noise ends in the first letters of a tag, or holds a whole tag whose
        // frame is cut short, so the real request lies inside what its length would claim.
        if (round % 5 == 0)
            noise += QByteArray(layout.tag, 1 + random.bounded(4));
        else if (round % 7 == 0)
            noise += QByteArray(requestLayouts()[random.bounded(RequestKindCount)].tag) + char(random.bounded(256));
        // The layout's length includes the CRC, which sealed() appends, hence the 2 bytes less
        // here.
        QByteArray frame(layout.length - 2, '\0');
        frame.replace(0, 5, layout.tag);
        // Values below 64 keep the group number of a WArea, at offset 5, within 0 to 63. Other
        // requests get bytes of 0 or 1. The contents may well be refused, which does no harm here:
        // only the tag, length and check sum of the reply are compared, not its status.
        for (int i = 5; i < frame.size(); ++i)
            frame[i] = static_cast<char>(random.bounded(layout.command == Command::WArea ? 64 : 2));
        stream += noise + sealed(frame);
        sent << QString::fromLatin1(layout.tag);
    }
    // The lengths include tag and CRC. RArea: 5 + 1 group byte + 1256 + 2 = 1264. RCase: 5 + 64 *
    // 10 + 2 = 647. RScan and RStre: 5 + 540 * 2 = 1085, without a CRC. RAuto has no entry because
    // it gets no direct reply.
    const QMap<Command, int> replyLength = {
        {Command::RBoot, 8}, {Command::RPrda, 19}, {Command::RPara, 67}, {Command::WPara, 8},
        {Command::RArea, 1264}, {Command::WArea, 8}, {Command::RCase, 647}, {Command::WCase, 8},
        {Command::RScan, 1085}, {Command::RStre, 1085}, {Command::WSimu, 13}};
    RequestReader reader;
    QStringList found;
    for (int at = 0; at < stream.size();) {
        const int piece = 1 + random.bounded(300);
        reader.append(stream.mid(at, piece));
        at += piece;
        while (auto request = reader.next()) {
            found << QString::fromLatin1(request->frame.left(5));
            const auto reply = core.answer(*request, 0);
            // Must come before the checks below, which read the reply: for this request there is
            // none.
            if (request->command == Command::RAuto) {
                QVERIFY(!reply);
                continue;
            }
            QVERIFY(reply);
            QCOMPARE(reply->size(), replyLength.value(request->command));
            QCOMPARE(reply->left(5), request->frame.left(5));
            if (request->command != Command::RScan && request->command != Command::RStre)
                QVERIFY(crcMatches(*reply));
        }
        // Once next() has run dry, what remains should be an unfinished frame at most. The bound
        // allows the longest request plus the largest piece, 300 bytes. A reader that hoarded
        // noise would grow past it.
        QVERIFY(reader.buffered() < AreaFrameLength + 300);
    }
    // A stray tag in the noise can claim the bytes of the real request behind it. The lists agree
    // only if the reader searches those bytes again after the stray frame fails its CRC.
    QCOMPARE(found, sent);
}

void TestSimCore::tagOnlyReplies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // The reply repeats the tag, then has one status byte, 0 for success, and the CRC.
    QTest::newRow("reboot") << hex("52426f6f74947e") << hex("52426f6f74007faf");
    // Model 10, firmware 1.05, serial 4711, made 2024-05-17.
    QTest::newRow("product") << hex("5250726461c7ff") << hex("5250726461000a0069126707e80005001101a9");
    // Dock defaults; address 192.168.1.88 both in short form (39-40) and in full (47-50).
    QTest::newRow("parameters")
        << hex("5250617261385a")
        << hex("52506172610000000000000000007f000000000000007f0000000004b000000000000006f40000015800000000"
               "0000c0a801580000000000000000000000000000ad12");
}

void TestSimCore::tagOnlyReplies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    SensorCore core = freshCore();
    // Compared as hex text so that a failure prints readable bytes; the raw frames contain zeros
    // and unprintable characters.
    QCOMPARE(answer(core, request).toHex(), reply.toHex());
}

void TestSimCore::parameterWriteAndRead()
{
    SensorCore core = freshCore();
    // Every word changed, address 10.0.0.5, 0.2 degree resolution.
    const QByteArray write = hex(
        "57506172610004000300010002000900040002000100640003000109600002000300010bb8000100050001000100030a"
        "00000500000000000000000000000000007347");
    QCOMPARE(answer(core, write).toHex(), hex("5750617261005b87").toHex());
    const QByteArray read = answer(core, hex("5250617261385a"));
    QVERIFY(crcMatches(read));
    // Words 0 to 16 lie at offsets 5 to 38, two bytes each, 34 bytes in all. Offsets 39 and 40
    // hold the short form of the address and are checked on their own, against the octets 0 and 5
    // of 10.0.0.5.
    QCOMPARE(read.mid(5, 34).toHex(), write.mid(5, 34).toHex());
    QCOMPARE(read.mid(39, 2).toHex(), QByteArray("0005"));      // third and fourth octet
    QCOMPARE(read.mid(41, 10).toHex(), write.mid(41, 10).toHex());
    // Word 18, at offset 41, was written as 1, which selects 0.2 degree: 270 / 0.2 = 1350 points,
    // where the default 0.1 degree would give 2700.
    QCOMPARE(core.cloudPointsPerRevolution(), 1350);
}

void TestSimCore::writesRefused_data()
{
    QTest::addColumn<int>("writeStatus");
    // The index of a parameter word, which lies at offset 5 + 2 * index in the frame: word 11, the
    // motor speed, at 27 and word 4, the RS485 address, at 13.
    QTest::addColumn<int>("badWord");  // -1: all words in range
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("motor speed below range") << 0 << 11 << hex("5750617261019a47");
    QTest::newRow("RS485 address 0") << 0 << 4 << hex("5750617261019a47");
    // With an empty reply the test skips the comparison of the whole frame and checks just the
    // status byte and the CRC.
    QTest::newRow("flash error on demand") << 2 << -1 << QByteArray();
    QTest::newRow("setting error on demand") << 1 << -1 << hex("5750617261019a47");
}

// Covers two grounds for refusal: a word out of range, and a status forced through
// setWriteStatus() on a frame whose words are all in range. Either way the stored parameters must
// be the same afterwards as before.
void TestSimCore::writesRefused()
{
    QFETCH(int, writeStatus);
    QFETCH(int, badWord);
    QFETCH(QByteArray, reply);
    SensorCore core = freshCore();
    core.setWriteStatus(writeStatus);
    const auto before = core.state().parameters;
    QByteArray frame(65, '\0');
    frame.replace(0, 5, "WPara");
    put16(frame, 5 + 2 * 4, 127);
    put16(frame, 5 + 2 * 8, 127);
    // 1000 is the value below range. 1500 is within it but differs from the factory value 1200, so
    // a write that was stored in spite of the refusal would show up in the comparison with
    // `before`.
    put16(frame, 5 + 2 * 11, badWord == 11 ? 1000 : 1500);
    put16(frame, 5 + 2 * 15, 1780);
    if (badWord == 4)
        put16(frame, 5 + 2 * 4, 0);
    const QByteArray got = answer(core, sealed(frame));
    if (!reply.isEmpty())
        QCOMPARE(got.toHex(), reply.toHex());
    // A forced status is reported as it is; without one, an out-of-range word gives status 1, the
    // setting error.
    QCOMPARE(int(got[5]), writeStatus ? writeStatus : 1);
    QVERIFY(crcMatches(got));
    QVERIFY(core.state().parameters == before);

    // Areas and case channels are refused the same way when a status is forced.
    if (writeStatus) {
        // A WArea frame with the group number at offset 5 and the shape code of Out 1 at 14. The
        // group must still be all zeros after the refusal.
        QByteArray area(AreaFrameLength - 2, '\0');
        area.replace(0, 5, "WArea");
        area[5] = 3;
        put16(area, 14, Polygon);
        const QByteArray areaReply = answer(core, sealed(area));
        QCOMPARE(int(areaReply[5]), writeStatus);
        QCOMPARE(core.state().areas[3], QByteArray(AreaBodyLength, '\0'));
    }
}

// Lays out a WArea frame by hand: group number at 5, four settings from 6, the blocks of Out 1, 2
// and 3 at 14, 30 and 46, 16 bytes apart, and vertex tables from 62. The same bytes are checked
// twice, first as read back over the wire, then as decoded into an AreaGroup.
void TestSimCore::areaWriteReadBack()
{
    SensorCore core = freshCore();
    QByteArray frame(AreaFrameLength - 2, '\0');
    frame.replace(0, 5, "WArea");
    frame[5] = 17;
    put16(frame, 6, 3);    // open delay
    put16(frame, 8, 4);    // close delay
    put16(frame, 10, 1);   // hysteresis
    put16(frame, 12, 2);   // detection size
    // Out 1: polygon of three vertices in table 1 at offset 62.
    put16(frame, 14, Polygon);
    put16(frame, 16, 3);
    const int vertices[3][2] = {{1000, -200}, {0, 1500}, {-1000, -200}};
    // A vertex takes four bytes, x before y: the second one, (0, 1500), has x at offset 66 and y
    // at 68.
    for (int i = 0; i < 3; ++i) {
        put16(frame, 62 + 4 * i, vertices[i][0] & 0xFFFF);
        put16(frame, 64 + 4 * i, vertices[i][1] & 0xFFFF);
    }
    // Out 2: arc from -30 to 120 degrees at 2000 mm.
    put16(frame, 30, Arc);
    put16(frame, 32, 2);
    put16(frame, 34, -30 & 0xFFFF);
    put16(frame, 36, 120);
    put16(frame, 38, 2000);
    // Out 3: Fan, parameter 350 in all three fields as the tool writes it.
    put16(frame, 46, Fan);
    put16(frame, 48, 1);
    put16(frame, 56, 350);
    put16(frame, 58, 350);
    put16(frame, 60, 350);
    // sealed() works on a copy, so `frame` stays without a CRC and can be changed and sealed again
    // at the end of the test.
    const QByteArray write = sealed(frame);
    QCOMPARE(answer(core, write).toHex(), QByteArray("5741726561001304"));
    const QByteArray reply = answer(core, sealed(QByteArray("RArea") + char(17)));
    QCOMPARE(reply.size(), AreaFrameLength);
    QVERIFY(crcMatches(reply));
    QCOMPARE(reply.left(5), QByteArray("RArea"));
    // 1257 bytes are the group number and the 1256 bytes of the body. The tag and the CRC are left
    // out because WArea and RArea differ there.
    QCOMPARE(reply.mid(5, 1257).toHex(), write.mid(5, 1257).toHex());
    // Other groups are untouched; a group beyond 63 reads as empty.
    QCOMPARE(answer(core, sealed(QByteArray("RArea") + char(16))).mid(6, AreaBodyLength),
             QByteArray(AreaBodyLength, '\0'));

    const AreaGroup g = core.state().decodedGroup(17);
    QCOMPARE(g.openDelay, 3);
    QCOMPARE(g.detectionSize, 2);
    QCOMPARE(g.out1Points, (QVector<QPoint>{{1000, -200}, {0, 1500}, {-1000, -200}}));
    QCOMPARE(g.out2Shape, int(Arc));
    // 2000 mm at -30 and 120 degrees: (2000 cos, 2000 sin) truncated.
    QCOMPARE(g.out2Points, (QVector<QPoint>{{1732, -1000}, {-1000, 1732}}));
    // Fan has no vertices of its own: its parameter comes back as the y of a single point.
    QCOMPARE(g.out3Points, QVector<QPoint>{QPoint(0, 350)});

    // A shape code the sensor does not know is refused.
    frame[31] = 9;
    // Offsets 30 and 31 hold the shape code of Out 2, so the change turned the arc into code 9.
    // The third byte from the end of the reply is the status, 1.
    QCOMPARE(answer(core, sealed(frame)).toHex(), QByteArray("574172656101d2c4"));
}

void TestSimCore::caseChannelsAndCaseSimulation()
{
    SensorCore core = freshCore();
    QByteArray frame(CaseFrameLength - 2, '\0');
    frame.replace(0, 5, "WCase");
    // Group 9: steering -90..-10, speed -300..300, operation mode 2.
    const QByteArray entry9 = hex("ffa6fff6fed4012c0002");
    // An entry is five signed words: lowest and highest steering angle, lowest and highest speed,
    // operation mode. Group 9 starts at 5 + 10 * 9 = 95; the other 63 entries stay zero.
    frame.replace(5 + 10 * 9, 10, entry9);
    QCOMPARE(answer(core, sealed(frame)).toHex(), QByteArray("5743617365008d44"));
    const QByteArray read = answer(core, hex("52436173653c8d"));
    QCOMPARE(read.size(), CaseFrameLength);
    QVERIFY(crcMatches(read));
    QCOMPARE(read.mid(5 + 10 * 9, 10).toHex(), entry9.toHex());
    QCOMPARE(core.state().cases[9][0], int16_t(-90));
    QCOMPARE(core.state().cases[9][2], int16_t(-300));

    // The limits belong to the range: -90, -10 and speed 300 still select group 9, while -91 does
    // not. An operation mode other than 2 fails as well, and without a match the result is group
    // 0. The last row, all zero, fits the empty entries and also gives 0.
    struct Case {
        int steer, speed, mode, group;
    } cases[] = {{-90, 0, 2, 9}, {-10, 300, 2, 9}, {-91, 0, 2, 0}, {-50, 0, 1, 0}, {0, 0, 0, 0}};
    for (const Case &c : cases) {
        SimulationRequest s;
        // Mode 2 is the case simulation: inputStates() then derives the group from steering, speed
        // and operation mode instead of from input bits.
        s.mode = 2;
        s.steerDegree = c.steer;
        s.speed = c.speed;
        s.operationMode = c.mode;
        QCOMPARE(core.inputStates(s), c.group);
    }
}

void TestSimCore::simulationReply()
{
    SensorCore core = freshCore();
    QByteArray cases(CaseFrameLength - 2, '\0');
    cases.replace(0, 5, "WCase");
    cases.replace(5 + 10 * 7, 10, hex("ff9c0000fed4012c0001"));  // group 7: -100..0, -300..300, mode 1
    // The channels must be stored before the request below, because the sensor looks the simulated
    // values up in them. Steering -90 lies in -100..0, speed -300 is just on the limit and mode 1
    // fits, so group 7 is selected.
    answer(core, sealed(cases));
    // Case simulation at steering -90 (0xFF 0xA6), speed -300, mode 1; outputs 5 and a fault simulated.
    const QByteArray request = hex("5753696d750200ffa6fed400010105013e5d");
    // After the tag, the reply holds the selected group, 7, the simulated fault, 1, and the
    // outputs, 5.
    QCOMPARE(answer(core, request).toHex(), hex("5753696d75070105000000f340").toHex());
    QCOMPARE(core.lastSimulation().steerDegree, -90);

    // Input simulation reports the simulated inputs; nothing simulated reports the sensor's own.
    QByteArray inputs(16, '\0');
    inputs.replace(0, 5, "WSimu");
    inputs[5] = 1;
    inputs[6] = 0x25;
    QCOMPARE(int(answer(core, sealed(inputs))[5]), 0x25);
    core.setInputs(3);
    // Byte 6 still holds 0x25. The reply of 3 therefore shows that mode 0 ignores the simulated
    // bits and takes those given to setInputs().
    inputs[5] = 0;
    const QByteArray plain = answer(core, sealed(inputs));
    QCOMPARE(int(plain[5]), 3);
    QCOMPARE(int(plain[6]), 0);
}

// In the output byte, bit 0 is Out 1, bit 1 is Out 2 and bit 2 is Out 3, so 0b110 means that Out 1
// is clear and the other two are triggered.
void TestSimCore::outputsFollowTheObject_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("mode");     // simulation mode byte
    QTest::addColumn<int>("inputs");   // simulated input bits
    QTest::addColumn<int>("outputSimulation");
    QTest::addColumn<int>("outport");
    // Group 0 of a fresh KZ-05XX: arcs from 30 to 150 degrees at 1500, 2400 and 3000 mm.
    // t = 0: the object's near side 1950 mm straight ahead, inside Out 2 and Out 3 only.
    QTest::newRow("object between the arcs") << 0.0 << 0 << 0 << 0 << 0b110;
    // t = 1.25: centre (1352, 3300), 3416 mm away at the nearest: beyond every arc.
    QTest::newRow("object far") << 1.25 << 0 << 0 << 0 << 0;
    // t = 3.75: centre (-333, 900), 810 mm away: inside all three.
    QTest::newRow("object close") << 3.75 << 0 << 0 << 0 << 0b111;
    // The object is as close as in the row before, but inputs 5 select group 5, which has no
    // areas, so no output triggers.
    QTest::newRow("inputs select an empty group") << 3.75 << 1 << 5 << 0 << 0;
    // Without the simulation this moment gives 0b111; the simulated outputs replace that result
    // instead of being added to it.
    QTest::newRow("output simulation wins") << 3.75 << 0 << 0 << 1 << 0b010;
}

void TestSimCore::outputsFollowTheObject()
{
    QFETCH(double, seconds);
    QFETCH(int, mode);
    QFETCH(int, inputs);
    QFETCH(int, outputSimulation);
    QFETCH(int, outport);
    SensorCore core = freshCore();
    QByteArray request(16, '\0');
    request.replace(0, 5, "WSimu");
    request[5] = static_cast<char>(mode);
    request[6] = static_cast<char>(inputs);
    request[13] = static_cast<char>(outputSimulation);
    // Set in every row, but it counts only where byte 13 switches the output simulation on. The
    // other rows show that it is ignored otherwise.
    request[14] = 0b010;
    const QByteArray reply = answer(core, sealed(request), seconds);
    QCOMPARE(int(reply[5]), inputs);
    QCOMPARE(int(reply[7]), outport);
}

void TestSimCore::scanFollowsTheScene()
{
    SensorCore core = freshCore();  // KZ-05XX: range 6000
    const QByteArray scan = answer(core, hex("525363616ed4ea"), 0.0);
    QCOMPARE(scan.size(), ScanReplyLength);
    // The values follow the five tag letters directly, two bytes each: value 269 lies at offset
    // 543.
    const auto value = [](const QByteArray &frame, int k) { return readU16(frame, 5 + 2 * k); };
    // Value 269 looks straight ahead (-44.5 + 0.5 * 269 = 90 degrees): at t = 0 the object,
    // 150 mm in radius, stands centred 2100 mm ahead.
    QCOMPARE(value(scan, 269), uint16_t(1950));
    // Value 0 looks at -44.5 degrees onto the wall 1800 mm behind: 1800 / sin(44.5) = 2568.
    QCOMPARE(value(scan, 0), uint16_t(2568));
    // Not one direction may read 0 or exceed the range of this model, including those that see
    // neither the object nor the wall behind.
    for (int k = 0; k < ScanValueCount; ++k)
        QVERIFY(value(scan, k) > 0 && value(scan, k) <= 6000);
    // A second and a quarter later the object has moved away from the line of sight.
    QVERIFY(value(answer(core, hex("525363616ed4ea"), 1.25), 269) != 1950);
    // Intensities: same layout, no CRC, the object brighter than the wall behind it.
    const QByteArray stre = answer(core, hex("52537472652819"), 0.0);
    QCOMPARE(stre.left(5), QByteArray("RStre"));
    QCOMPARE(stre.size(), ScanReplyLength);
    // Value 269 falls on the object and value 0 on the wall, as in the distance scan at the same
    // moment.
    QVERIFY(value(stre, 269) > value(stre, 0));
}

// A packet covers 45 degrees, so its number of points is 45 / 0.1 = 450 or 45 / 0.2 = 225.
void TestSimCore::cloudRevolution_data()
{
    QTest::addColumn<int>("scanAngle");
    QTest::addColumn<int>("pointsPerPacket");
    QTest::newRow("0.1 degree") << 0 << 450;
    QTest::newRow("0.2 degree") << 1 << 225;
}

void TestSimCore::cloudRevolution()
{
    QFETCH(int, scanAngle);
    QFETCH(int, pointsPerPacket);
    SensorCore core = freshCore();
    // Sets the resolution word directly in the state, without a WPara request, so this test does
    // not depend on parameter writes.
    core.state().parameters[18] = static_cast<uint16_t>(scanAngle);
    for (int p = 0; p < SensorCore::CloudPacketsPerRevolution; ++p) {
        const QByteArray packet = core.cloudPacket(p, 0.0);
        QCOMPARE(packet.left(5), QByteArray("Cloud"));
        // The header has the start angle at 6, the end angle at 8 and the point count at 10;
        // points of 4 bytes follow from 12. Packet 0 spans 45 to 90 degrees, packet 3 spans 180 to
        // 225.
        QCOMPARE(int(readU16(packet, 6)), 45 + 45 * p);
        QCOMPARE(int(readU16(packet, 8)), 90 + 45 * p);
        QCOMPARE(int(readU16(packet, 10)), pointsPerPacket);
        QCOMPARE(packet.size(), 12 + 4 * pointsPerPacket);
    }
    // Six packets of 45 degrees run from 45 to 315, which makes the 270 degrees of the scan.
    QCOMPARE(int(readU16(core.cloudPacket(5, 0.0), 8)), 315);
    // Point values are little-endian. Stream angle 180 is straight ahead: the first point of
    // packet 3 sees the object as the serial scan does.
    const QByteArray packet = core.cloudPacket(3, 0.0);
    const int mid = 12;
    // 1950 is 0x079E, so the packet holds 9E 07. readU16() would not do here, as it takes the high
    // byte first, like the header fields.
    const int distance = uint8_t(packet[mid]) | (uint8_t(packet[mid + 1]) << 8);
    QCOMPARE(distance, 1950);
    const int intensity = uint8_t(packet[mid + 2]) | (uint8_t(packet[mid + 3]) << 8);
    // Straight ahead is 180 in the stream but 90 in the scene, whose angles are those of the
    // serial scan.
    QCOMPARE(intensity, int(core.scene().intensity(90.0, 0.0)));
}

void TestSimCore::discoveryAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");  // empty: no answer

    const QByteArray search = "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                              "MX: 1\r\nST: urn:example-com:device:RQ-10:1.0\r\n";
    QTest::newRow("tcp") << search << 0 << QByteArray("MODE: TCP\r\n");
    QTest::newRow("udp") << search << 1 << QByteArray("MODE: UDP\r\n");
    QTest::newRow("search for all") << QByteArray("M-SEARCH * HTTP/1.1\r\nMAN: \"ssdp:discover\"\r\nST: ssdp:all\r\n")
                                    << 0 << QByteArray("MODE: TCP\r\n");
    // replace() changes the array it is called on, so the row works on a copy and `search` stays
    // intact for the other rows.
    QTest::newRow("other device type")
        << QByteArray(search).replace("RQ-10", "TV-99") << 0 << QByteArray();
    QTest::newRow("not a search") << QByteArray("NOTIFY * HTTP/1.1\r\nST: ssdp:all\r\n") << 0 << QByteArray();
    QTest::newRow("no discover") << QByteArray(search).replace("ssdp:discover", "ssdp:other") << 0 << QByteArray();
}

void TestSimCore::discoveryAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    const auto reply = discoveryReply(request, mode, 8080);
    // An empty `expected` stands for silence: for another device type, a message that is no
    // search, or a search without ssdp:discover, there must be no reply at all.
    QCOMPARE(reply.has_value(), !expected.isEmpty());
    if (reply) {
        QVERIFY(reply->startsWith("HTTP/1.1 200 OK\r\n"));
        QVERIFY(reply->contains(expected));
        // The empty line ends the headers of an HTTP reply.
        QVERIFY(reply->endsWith("\r\n\r\n"));
    }
}

void TestSimCore::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("summary");  // checked when there is no error

    // The summary lists the options in the order in which commandLine() joins them. The -1 is the
    // Ethernet mode when --mode is not given; tcp and udp would be 0 and 1.
    QTest::newRow("defaults") << QStringList() << QString() << "127.0.0.1 8080 8080 1900 0 0 -1 10 0 0 0 0 0 0";
    // Values are given both ways, as a separate argument and as --udp=0. Port 0 is valid.
    QTest::newRow("everything")
        << QStringList{"--bind", "::1", "--tcp", "0", "--udp=0", "--discovery", "19000", "--serial", "--model", "4",
                       "--mode", "udp", "--state", "s.json", "--stream-hz", "20", "--drop-every", "3",
                       "--corrupt-every", "4", "--chunk", "1", "--garbage", "--delay-ms", "50", "--write-status", "2"}
        << QString() << "::1 0 0 19000 1 4 1 20 3 4 1 1 50 2";
    QTest::newRow("port out of range") << QStringList{"--tcp", "65536"} << "invalid value '65536' for --tcp (expected 0 to 65535)" << "";
    QTest::newRow("port not a number") << QStringList{"--udp", "x"} << "invalid value 'x' for --udp (expected 0 to 65535)" << "";
    QTest::newRow("model 5") << QStringList{"--model", "5"} << "invalid value '5' for --model (expected 0 to 4)" << "";
    QTest::newRow("mode") << QStringList{"--mode", "TCP"} << "invalid value 'TCP' for --mode (expected tcp or udp)" << "";
    QTest::newRow("missing value") << QStringList{"--tcp"} << "option --tcp needs a value" << "";
    QTest::newRow("bad address") << QStringList{"--bind", "localhost:1"} << "invalid address 'localhost:1' for --bind" << "";
    QTest::newRow("status 3") << QStringList{"--write-status", "3"} << "invalid value '3' for --write-status (expected 0 to 2)" << "";
    QTest::newRow("zero stream rate") << QStringList{"--stream-hz", "0"} << "invalid value '0' for --stream-hz (expected 1 to 100)" << "";
    QTest::newRow("unknown") << QStringList{"--tpc", "1"} << "unknown argument '--tpc'" << "";
    QTest::newRow("flag with value") << QStringList{"--garbage=1"} << "option --garbage takes no value" << "";
}

void TestSimCore::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, summary);
    const ParsedOptions parsed = parseEmulatorOptions(arguments);
    // Compared in every row, so a good command line must also leave the error empty. The options
    // are looked at only after that.
    QCOMPARE(parsed.error, error);
    if (!error.isEmpty())
        return;
    const EmulatorOptions &o = parsed.options;
    const QString got = QStringList{o.bind.toString(), QString::number(o.tcpPort), QString::number(o.udpPort),
                                    QString::number(o.discoveryPort), QString::number(o.serial), QString::number(o.model),
                                    QString::number(o.etherMode), QString::number(o.streamHz),
                                    QString::number(o.faults.dropEvery), QString::number(o.faults.corruptEvery),
                                    QString::number(o.faults.chunkBytes), QString::number(o.faults.garbage),
                                    QString::number(o.faults.delayMs), QString::number(o.faults.writeStatus)}
                            .join(QLatin1Char(' '));
    QCOMPARE(got, summary);
}

// Changes one value in each part of the state, partly at the edges: the last case channel, 63, and
// the largest 16-bit serial number. `loaded` starts from defaults without these changes, so a part
// missing from save() or load() shows as a difference.
void TestSimCore::stateFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sensor.json"));
    SensorState state = SensorState::factoryDefault(2);
    state.parameters[20] = 2560;
    state.cases[63] = {-90, 90, -300, 300, 4};
    state.areas[40] = arcGroupBody(-10, 190, {500, 600, 700});
    state.product.serialNumber = 65535;
    QString error;
    QVERIFY2(state.save(path, &error), qPrintable(error));
    SensorState loaded = SensorState::factoryDefault(0);
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QVERIFY(loaded.parameters == state.parameters);
    QVERIFY(loaded.cases == state.cases);
    QVERIFY(loaded.areas == state.areas);
    QCOMPARE(loaded.product.serialNumber, uint16_t(65535));
}

void TestSimCore::stateFileRejectsDamage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sensor.json"));
    QString error;
    QVERIFY(SensorState::factoryDefault(0).save(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // The three damages are an unknown version, a parameter that does not fit into 16 bits (70000
    // is above 65535), and a first area with four characters too many.
    const QList<QPair<QByteArray, QByteArray>> damages = {
        {"\"version\": 1", "\"version\": 7"},
        {"1780", "70000"},
        {"\"areas\": [\n        \"", "\"areas\": [\n        \"AAAA"},
    };
    for (const auto &damage : damages) {
        // The texts depend on how the file is written, down to its indentation. If one no longer
        // occurred, replace() would change nothing and the load would succeed, so this check names
        // the missing text.
        QVERIFY2(good.contains(damage.first), damage.first.constData());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Starts from a copy of the good content each time, so a file carries one damage only.
        file.write(QByteArray(good).replace(damage.first, damage.second));
        file.close();
        SensorState s = SensorState::factoryDefault(0);
        // A mark that differs from the factory value 0; it shows below whether the failed load
        // touched the state.
        s.parameters[0] = 3;
        QVERIFY(!s.load(path, &error));
        QVERIFY(error.contains(QStringLiteral("is not an emulator state file")));
        QCOMPARE(s.parameters[0], uint16_t(3));  // a failed load changes nothing
    }
}

// A limit on file size stands in for a full disk: the system's reason, not "Unknown error".
void TestSimCore::aStateThatCannotBeSavedSaysWhy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sensor.json"));
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with EFBIG, whose text is the "File too large" expected below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
    // without privileges. 4096 bytes are far too few for 64 area bodies of 1256 bytes.
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    QString error;
    const bool saved = SensorState::factoryDefault(0).save(path, &error);
    // Limit and signal handler apply to the whole process and are restored before the first check
    // on the result, since a failing QVERIFY leaves the function at once.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("cannot write %1: File too large").arg(path));
    // A failed save must not leave a truncated file behind, which a later load would then reject.
    QVERIFY(!QFile::exists(path));
}

FIELDSMITH_TEST_MAIN(TestSimCore)
#include "tst_sim_core.moc"
