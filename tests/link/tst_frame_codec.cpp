// The wire format checked against byte vectors worked out by hand (CRCs from an independent
// CRC-16/MODBUS computation), never only against our own encoder.

#include "frame_codec.h"
#include "test_main.h"

#include <memory>

using namespace fieldsmith;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

// A frame of `length` bytes: the tag, then zeros.
QByteArray blank(const char *tag, int length)
{
    QByteArray f(length, '\0');
    f.replace(0, 5, tag);
    return f;
}

void put(QByteArray &f, int offset, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        f[offset++] = static_cast<char>(b);
}

// Closes a hand-built reply with its CRC (low byte first); crc16Modbus itself is pinned below.
QByteArray sealed(QByteArray f)
{
    const quint16 crc = crc16Modbus(f.constData(), f.size() - 2);
    f[f.size() - 2] = static_cast<char>(crc & 0xFF);
    f[f.size() - 1] = static_cast<char>(crc >> 8);
    return f;
}

int u16At(const QByteArray &f, int offset)
{
    return (static_cast<uchar>(f[offset]) << 8) | static_cast<uchar>(f[offset + 1]);
}

int i16At(const QByteArray &f, int offset) { return static_cast<qint16>(u16At(f, offset)); }

QVector<QPoint> slotsOf(const QByteArray &f, int output, int count)
{
    QVector<QPoint> points;
    const int table = 62 + 400 * output;
    for (int i = 0; i < count; ++i)
        points << QPoint(i16At(f, table + 4 * i), i16At(f, table + 4 * i + 2));
    return points;
}

} // namespace

class TestFrameCodec : public QObject {
    Q_OBJECT
private slots:
    void crcReferenceValues();
    void crcCheckRejectsSwappedBytes();
    void tagOnlyRequests_data();
    void tagOnlyRequests();
    void shortRequests();
    void wParaRequest();
    void wAreaArcAngles_data();
    void wAreaArcAngles();
    void wAreaPolygonOrderAndRays();
    void wAreaOversizedOutputStaysInItsTable();
    void wAreaDependentShapesAndEmptyGroup();
    void wCaseAndWSimuRequests();
    void cutting();
    void cutCloudNeedsHeaderThenPoints();
    void parameterReplyAddress_data();
    void parameterReplyAddress();
    void areaReplyApplied();
    void areaReplyArcAnglesInSinglePrecision();
    void areaReplyEdgeCases();
    void caseReplySignExtends();
    void scanReplyReversedAndClamped();
    void cloudPlacement();
    void cloudIndicesOutsideArraysDropped();
    void smallReplies();
};

void TestFrameCodec::crcReferenceValues()
{
    // The published check value of CRC-16/MODBUS.
    QCOMPARE(crc16Modbus(QByteArray("123456789")), quint16(0x4B37));
    QCOMPARE(crc16Modbus(QByteArray()), quint16(0xFFFF));
    QVERIFY(checkFrameCrc(hex("52426F6F74947E")));
}

void TestFrameCodec::crcCheckRejectsSwappedBytes()
{
    QVERIFY(checkFrameCrc(hex("5753696D750500020000 00CE16")));
    QVERIFY(!checkFrameCrc(hex("5753696D750500020000 0016CE")));  // high byte first
    QVERIFY(!checkFrameCrc(hex("5753696D750500020000 01CE16")));  // one payload bit flipped
}

void TestFrameCodec::tagOnlyRequests_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("bytes");
    // CRC over exactly the five letters.
    QTest::newRow("RBoot") << QByteArray("RBoot") << hex("52426F6F74947E");
    QTest::newRow("RPrda") << QByteArray("RPrda") << hex("5250726461C7FF");
    QTest::newRow("RPara") << QByteArray("RPara") << hex("5250617261385A");
    QTest::newRow("RCase") << QByteArray("RCase") << hex("52436173653C8D");
    QTest::newRow("RScan") << QByteArray("RScan") << hex("525363616ED4EA");
    QTest::newRow("RStre") << QByteArray("RStre") << hex("52537472652819");
}

void TestFrameCodec::tagOnlyRequests()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, bytes);
    QCOMPARE(buildTagOnlyRequest(tag.constData()), bytes);
}

void TestFrameCodec::shortRequests()
{
    QCOMPARE(buildRAreaRequest(5), hex("5241726561 05 D352"));
    QCOMPARE(buildRAreaRequest(63), hex("5241726561 3F 5341"));
    QCOMPARE(buildRAutoRequest(true), hex("524175746F 01 8780"));
    QCOMPARE(buildRAutoRequest(false), hex("524175746F 00 4640"));
}

void TestFrameCodec::wParaRequest()
{
    SensorParameters p;
    for (int k = 0; k < 17; ++k)
        p.word(k) = k + 1;
    p.SensorScanFerq = 1;
    p.SensorScanAngle = 1;
    p.ScanFilterLevel = 2;
    p.SensorIPAddressHigh = 49320;  // 192.168.1.88
    p.SensorIPAddressLow = 344;
    QCOMPARE(buildWParaRequest(p),
             hex("5750617261"
                 "000100020003000400050006000700080009000A000B000C000D000E000F00100011"
                 "0058" "0001" "0001" "0002" "C0A8" "0158"
                 "0000000000000000000000000000" "6184"));
    // Words wider than 16 bits travel as their low 16 bits.
    p.ControlMode = 0x12345;
    const QByteArray f = buildWParaRequest(p);
    QCOMPARE(u16At(f, 5), 0x2345);
    QVERIFY(checkFrameCrc(f));
}

void TestFrameCodec::wAreaArcAngles_data()
{
    QTest::addColumn<QPoint>("v0");
    QTest::addColumn<QPoint>("v1");
    QTest::addColumn<QByteArray>("block");  // bytes 4-9 of Out 1's block: start, end, radius
    // Exactly what the reader makes of -30 and 120 degrees at 1000 mm: sent as that again, not as
    // the truncated 999.978 mm, so an Arc copied from one sensor to another does not shrink.
    QTest::newRow("(-500,866)/(866,-500)") << QPoint(-500, 866) << QPoint(866, -500)
                                           << hex("FFE2 0078 03E8");  // -30, 120, 1000
    // A millimetre off that: drawn by hand, truncated as ever (119.95 degrees, 999.47 mm).
    QTest::newRow("(-499,866)/(866,-500)") << QPoint(-499, 866) << QPoint(866, -500)
                                           << hex("FFE2 0077 03E7");  // -30, 119, 999
    QTest::newRow("single precision just below 90") << QPoint(1000, 0) << QPoint(0, 1000)
                                                    << hex("0000 0059 03E8");  // 0, 89, 1000
    QTest::newRow("(1000,1000) gives 44") << QPoint(1000, 1000) << QPoint(0, -100)
                                          << hex("FFA6 002C 0586");  // -90, 44, 1414
    // The angle of (2739, 2218) is 0.680678368f; x 57.29578f gives exactly 39.0f (the polar table's
    // and the drawing's figure), where a double product rounds to 38.9999962f and truncates to 38.
    QTest::newRow("single precision reaches 39") << QPoint(3524, 0) << QPoint(2739, 2218)
                                                 << hex("0000 0027 0DC4");  // 0, 39, 3524
}

void TestFrameCodec::wAreaArcAngles()
{
    QFETCH(QPoint, v0);
    QFETCH(QPoint, v1);
    QFETCH(QByteArray, block);
    AreaGroup g;
    g.out1Shape = Arc;
    g.out1Points = {v0, v1};
    const QByteArray f = buildWAreaRequest(9, g);
    QCOMPARE(f.size(), 1264);
    QCOMPARE(f.left(6), QByteArray("WArea\x09"));
    QCOMPARE(f.mid(14, 4), hex("0001 0002"));  // shape Arc, two vertices
    QCOMPARE(f.mid(18, 6), block);
    QCOMPARE(f.mid(24, 6), QByteArray(6, '\0'));
    QCOMPARE(f.mid(62, 1200), QByteArray(1200, '\0'));  // an Arc writes no slots
    QVERIFY(checkFrameCrc(f));
}

void TestFrameCodec::wAreaPolygonOrderAndRays()
{
    AreaGroup g;
    g.openDelay = 3;
    g.closeDelay = 0x10002;  // low 16 bits only
    g.hysteresis = 10;
    g.detectionSize = 9;
    g.out1Shape = Polygon;
    // Entered clockwise as seen on screen: angles 135, 90, 0, -45 degrees.
    g.out1Points = {{-1000, 1000}, {0, 2000}, {3000, 0}, {500, -500}};
    g.out2Shape = Rectangle;
    // Two vertices on the 45 degree ray: the later one stays, the count names only what is written.
    g.out2Points = {{100, 100}, {-200, 50}, {300, 300}};
    const QByteArray f = buildWAreaRequest(0, g);
    QCOMPARE(f.mid(6, 8), hex("0003 0002 000A 0009"));
    QCOMPARE(f.mid(14, 4), hex("0000 0004"));
    QCOMPARE(f.mid(62, 16), hex("01F4FE0C 0BB80000 000007D0 FC1803E8"));
    QCOMPARE(f.mid(78, 384), QByteArray(384, '\0'));
    QCOMPARE(f.mid(30, 4), hex("0002 0002"));
    QCOMPARE(slotsOf(f, 1, 3), (QVector<QPoint>{{300, 300}, {-200, 50}, {0, 0}}));
    // The model keeps its own order.
    QCOMPARE(g.out1Points.first(), QPoint(-1000, 1000));
}

void TestFrameCodec::wAreaOversizedOutputStaysInItsTable()
{
    AreaGroup g;
    g.out1Shape = Polygon;
    // 120 vertices above the sensor, listed from the largest angle down.
    for (int i = 0; i < 120; ++i)
        g.out1Points << QPoint(-10000 + 160 * i, 5000 + i);
    g.out2Shape = Polygon;
    g.out2Points = {{7, 8}};
    const QByteArray f = buildWAreaRequest(1, g);
    QCOMPARE(u16At(f, 16), 100);
    // Cut to the 100 smallest angles, i.e. the vertices listed last.
    const QVector<QPoint> out1 = slotsOf(f, 0, 100);
    QCOMPARE(out1.first(), QPoint(-10000 + 160 * 119, 5119));
    QCOMPARE(out1.last(), QPoint(-10000 + 160 * 20, 5020));
    QCOMPARE(slotsOf(f, 1, 1), QVector<QPoint>{QPoint(7, 8)});
    QCOMPARE(u16At(f, 30 + 2), 1);
}

void TestFrameCodec::wAreaDependentShapesAndEmptyGroup()
{
    const QByteArray empty = buildWAreaRequest(63, AreaGroup());
    QCOMPARE(empty.size(), 1264);
    QCOMPARE(empty.mid(5, 1257), QByteArray("\x3F") + QByteArray(1256, '\0'));
    QVERIFY(checkFrameCrc(empty));

    AreaGroup g;
    g.out1Shape = Arc;
    g.out1Points = {{500, 0}};  // one vertex: fields stay zero, the count says 1
    g.out2Shape = Straight;
    g.out2Points = {{0, 350}};
    g.out3Shape = Ratio;
    g.out3Points = {{0, -2}, {0, 9}};
    const QByteArray f = buildWAreaRequest(2, g);
    QCOMPARE(f.mid(14, 16), hex("0001 0001 0000 0000 0000 0000 0000 0000"));
    QCOMPARE(f.mid(30, 16), hex("0003 0001 0000 0000 0000 015E 015E 015E"));
    QCOMPARE(f.mid(46, 16), hex("0005 0002 0000 0000 0000 FFFE FFFE FFFE"));
    QCOMPARE(f.mid(62, 1200), QByteArray(1200, '\0'));
}

void TestFrameCodec::wCaseAndWSimuRequests()
{
    QList<AreaGroup> groups;
    for (int i = 0; i < 64; ++i)
        groups << AreaGroup();
    groups[0].steerMinDegree = -90;
    groups[0].steerMaxDegree = 180;
    groups[0].speedMin = -300;
    groups[0].speedMax = 300;
    groups[0].operationMode = 4;
    groups[63].operationMode = 2;
    const QByteArray c = buildWCaseRequest(groups);
    QCOMPARE(c.size(), 647);
    QCOMPARE(c.mid(0, 15), hex("5743617365 FFA6 00B4 FED4 012C 0004"));
    QCOMPARE(c.mid(15, 630 - 2), QByteArray(628, '\0'));
    QCOMPARE(c.mid(643, 2), hex("0002"));
    QVERIFY(checkFrameCrc(c));

    auto m = std::make_unique<AreaModel>();
    m->simInputOn = false;
    m->simCaseOn = true;
    m->simInputs = 0x12A;  // low byte only
    m->simSteerDegree = -90;
    m->simSpeed = -300;
    m->simOperationMode = 3;
    m->simOutputOn = true;
    m->simOutputs = 5;
    m->simFault = true;
    QCOMPARE(buildWSimuRequest(*m), hex("5753696D75 02 2A FFA6 FED4 0003 01 05 01 1EAF"));
    m->simInputOn = true;  // input simulation wins over case simulation
    QCOMPARE(static_cast<int>(buildWSimuRequest(*m)[5]), 1);
}

void TestFrameCodec::cutting()
{
    const QByteArray simu1 = hex("5753696D750500020000 00CE16");
    QByteArray simu2 = simu1;
    simu2[5] = 9;
    simu2 = sealed(simu2);
    const QByteArray garbage("xxWSi");

    // Incomplete by one byte: left alone, then taken once the byte arrives.
    QByteArray buffer = garbage + simu1.left(12);
    QByteArray frame;
    QCOMPARE(cutFrame(buffer, ReplyKind::WSimu, frame), CutResult::NoFrame);
    QCOMPARE(buffer, garbage + simu1.left(12));
    buffer += simu1.right(1);
    QCOMPARE(cutFrame(buffer, ReplyKind::WSimu, frame), CutResult::Frame);
    QCOMPARE(frame, simu1);
    QCOMPARE(buffer, garbage);  // bytes before the tag stay

    // Two replies: the first one first, one per call.
    buffer = simu1 + simu2;
    QCOMPARE(cutFrame(buffer, ReplyKind::WSimu, frame), CutResult::Frame);
    QCOMPARE(frame, simu1);
    QCOMPARE(buffer, simu2);
    QCOMPARE(cutFrame(buffer, ReplyKind::RBoot, frame), CutResult::NoFrame);

    // A bad CRC leaves the buffer with the frame and is reported as dropped.
    QByteArray bad = simu1;
    bad[11] = bad[12];
    buffer = bad + QByteArray("tail");
    QCOMPARE(cutFrame(buffer, ReplyKind::WSimu, frame), CutResult::BadFrame);
    QCOMPARE(buffer, QByteArray("tail"));

    // Frames without a CRC are taken as they come.
    QByteArray scan = blank("RScan", 1085);
    scan[5] = '\x7f';
    buffer = scan + "RStre";
    QCOMPARE(cutFrame(buffer, ReplyKind::RScan, frame), CutResult::Frame);
    QCOMPARE(frame, scan);
}

void TestFrameCodec::cutCloudNeedsHeaderThenPoints()
{
    // N = 2 (bytes 10-11), so 12 + 8 bytes.
    const QByteArray packet = hex("436C6F7564 00 002D 005A 0002 E803 F401 0000 0000");
    QByteArray buffer = packet.left(11);
    QByteArray frame;
    QCOMPARE(cutFrame(buffer, ReplyKind::Cloud, frame), CutResult::NoFrame);
    buffer = packet.left(19);
    QCOMPARE(cutFrame(buffer, ReplyKind::Cloud, frame), CutResult::NoFrame);
    QCOMPARE(buffer.size(), 19);
    buffer = QByteArray("..") + packet + "Cl";
    QCOMPARE(cutFrame(buffer, ReplyKind::Cloud, frame), CutResult::Frame);
    QCOMPARE(frame, packet);
    QCOMPARE(buffer, QByteArray("..Cl"));
}

void TestFrameCodec::parameterReplyAddress_data()
{
    QTest::addColumn<QByteArray>("bytes39to50");  // bytes 39..50
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::newRow("full 192.168.0.7") << hex("0000 0000 0000 0000 C0A8 0007") << 49320 << 7;
    QTest::newRow("full 223.1.2.3") << hex("0000 0000 0000 0000 DF01 0203") << 0xDF01 << 0x0203;
    QTest::newRow("first octet 10: short 0,25") << hex("0019 0000 0000 0000 0A00 0005") << 49320 << 0x0119;
    QTest::newRow("first octet 10: short 2,25") << hex("0219 0000 0000 0000 0A00 0005") << 49320 << 0x0319;
    QTest::newRow("first octet 224: short 7,1") << hex("0701 0000 0000 0000 E000 0000") << 49320 << 0x0701;
    QTest::newRow("first octet 191") << hex("0001 0000 0000 0000 BFFF 0102") << 49320 << 0x0101;
}

void TestFrameCodec::parameterReplyAddress()
{
    QFETCH(QByteArray, bytes39to50);
    QFETCH(int, high);
    QFETCH(int, low);
    QByteArray f = blank("RPara", 67);
    for (int k = 0; k < 17; ++k)
        put(f, 5 + 2 * k, {0x80, k});  // unsigned: 0x8000 + k
    f.replace(39, 12, bytes39to50);
    put(f, 41, {0, 1, 0, 1, 0, 3});
    SensorParameters p;
    applyParameterReply(decodeParameterReply(sealed(f)), p);
    QCOMPARE(p.SensorIPAddressHigh, high);
    QCOMPARE(p.SensorIPAddressLow, low);
    QCOMPARE(p.ControlMode, 0x8000);
    QCOMPARE(p.SensorEtherMode, 0x8010);
    QCOMPARE(p.SensorScanFerq, 1);
    QCOMPARE(p.SensorScanAngle, 1);
    QCOMPARE(p.ScanFilterLevel, 3);
}

void TestFrameCodec::areaReplyApplied()
{
    QByteArray f = blank("RArea", 1264);
    put(f, 5, {7, 0, 5, 0, 0, 0, 10, 0xFF, 0xFF});  // group 7, words 5, 0, 10, 65535
    // Out 1: Polygon, 3 vertices.
    put(f, 14, {0, 0, 0, 3});
    put(f, 62, {0x03, 0xE8, 0xFF, 0x38, 0, 0, 0x07, 0xD0, 0xFC, 0x18, 0x03, 0xE8});
    // Out 2: Arc -30 .. 120 at 1000 mm.
    put(f, 30, {0, 1, 0, 2, 0xFF, 0xE2, 0, 0x78, 0x03, 0xE8});
    // Out 3: Fan, with different values in the three parameter fields.
    put(f, 46, {0x12, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 11, 0, 22, 0, 33});
    const AreaReply r = decodeAreaReply(sealed(f));

    QList<AreaGroup> groups;
    for (int i = 0; i < 64; ++i)
        groups << AreaGroup();
    groups[7].out2Points = {{1, 1}, {2, 2}, {3, 3}};
    QVERIFY(applyAreaReply(r, groups));
    const AreaGroup &g = groups[7];
    QCOMPARE((QVector<int>{g.openDelay, g.closeDelay, g.hysteresis, g.detectionSize}),
             (QVector<int>{5, 0, 10, 65535}));
    QCOMPARE((QVector<int>{g.out1Shape, g.out2Shape, g.out3Shape}), (QVector<int>{0, 1, 4}));
    QCOMPARE(g.out1Points, (QVector<QPoint>{{1000, -200}, {0, 2000}, {-1000, 1000}}));
    // The fast sine table's values, not the exact ones; 120 x 0.017453292f is 2.09439516f, a hair
    // past 2pi/3, where double steps gave 2.09439492f and x -499.
    QCOMPARE(g.out2Points, (QVector<QPoint>{{866, -500}, {-500, 866}}));
    QCOMPARE(g.out3Points, QVector<QPoint>{QPoint(0, 22)});
    QCOMPARE(groups[6], AreaGroup());
}

void TestFrameCodec::areaReplyArcAnglesInSinglePrecision()
{
    // Out 1: Arc 0 .. 90 at 1000 mm. 90 x 0.017453292f is 1.57079637f, just past pi/2, and the fast
    // sine there times 1000 truncates to 999; a double product (1.57079625f) gave 1000.
    QByteArray f = blank("RArea", 1264);
    f[5] = 2;
    put(f, 14, {0, 1, 0, 2, 0, 0, 0, 90, 0x03, 0xE8});
    QList<AreaGroup> groups;
    for (int i = 0; i < 64; ++i)
        groups << AreaGroup();
    QVERIFY(applyAreaReply(decodeAreaReply(sealed(f)), groups));
    QCOMPARE(groups[2].out1Points, (QVector<QPoint>{{1000, 0}, {0, 999}}));
}

void TestFrameCodec::areaReplyEdgeCases()
{
    QList<AreaGroup> groups;
    for (int i = 0; i < 64; ++i)
        groups << AreaGroup();
    groups[3].out1Shape = Rectangle;
    groups[3].out2Shape = Straight;
    groups[3].out3Shape = Polygon;
    groups[3].out3Points = {{5, 5}};

    QByteArray f = blank("RArea", 1264);
    f[5] = 3;
    put(f, 14, {0, 2, 0, 0});      // Rectangle, count 0: empty
    put(f, 62, {0, 1, 0, 1});
    put(f, 30, {0, 9, 0, 1});      // shape 9: keeps Straight, rebuilt as Straight
    put(f, 40, {0x01, 0x2C});
    put(f, 46, {0, 0, 0, 101});    // Polygon, count 101: empty
    put(f, 862, {0, 1, 0, 1});
    QVERIFY(applyAreaReply(decodeAreaReply(sealed(f)), groups));
    QCOMPARE(groups[3].out1Shape, int(Rectangle));
    QVERIFY(groups[3].out1Points.isEmpty());
    QCOMPARE(groups[3].out2Shape, int(Straight));
    QCOMPARE(groups[3].out2Points, QVector<QPoint>{QPoint(0, 300)});
    QVERIFY(groups[3].out3Points.isEmpty());

    // An Arc sent with one vertex comes back as two vertices at the origin.
    AreaGroup arc;
    arc.out1Shape = Arc;
    arc.out1Points = {{400, 0}};
    QByteArray echo = buildWAreaRequest(4, arc);
    echo.replace(0, 5, "RArea");
    QVERIFY(applyAreaReply(decodeAreaReply(sealed(echo)), groups));
    QCOMPARE(groups[4].out1Points, (QVector<QPoint>{{0, 0}, {0, 0}}));

    // Coordinates travel as 16 bits.
    AreaGroup wide;
    wide.out1Points = {{40000, -40000}};
    echo = buildWAreaRequest(5, wide);
    echo.replace(0, 5, "RArea");
    QVERIFY(applyAreaReply(decodeAreaReply(sealed(echo)), groups));
    QCOMPARE(groups[5].out1Points, QVector<QPoint>{QPoint(40000 - 65536, -40000 + 65536)});

    // A group number above 63 changes nothing.
    const QList<AreaGroup> before = groups;
    f[5] = 64;
    QVERIFY(!applyAreaReply(decodeAreaReply(sealed(f)), groups));
    QCOMPARE(groups, before);
}

void TestFrameCodec::caseReplySignExtends()
{
    QByteArray f = blank("RCase", 647);
    put(f, 5, {0xFF, 0xA6, 0x00, 0xB4, 0xFE, 0xD4, 0x01, 0x2C, 0x00, 0x04});
    put(f, 635, {0x80, 0x00});
    QList<AreaGroup> groups;
    for (int i = 0; i < 64; ++i)
        groups << AreaGroup();
    groups[1].steerMinDegree = 77;
    applyCaseReply(decodeCaseReply(sealed(f)), groups);
    QCOMPARE((QVector<int>{groups[0].steerMinDegree, groups[0].steerMaxDegree, groups[0].speedMin,
                           groups[0].speedMax, groups[0].operationMode}),
             (QVector<int>{-90, 180, -300, 300, 4}));
    QCOMPARE(groups[1].steerMinDegree, 0);
    QCOMPARE(groups[63].steerMinDegree, -32768);
}

void TestFrameCodec::scanReplyReversedAndClamped()
{
    QByteArray f = blank("RScan", 1085);
    put(f, 5, {0x03, 0xE8});           // value 0: 1000
    put(f, 7, {0x1B, 0x58});           // value 1: 7000
    put(f, 5 + 2 * 539, {0xFF, 0xFF}); // value 539: 65535
    uint16_t values[540];
    std::fill(std::begin(values), std::end(values), 1);
    applyScanReply(f, values, 6000);
    QCOMPARE(values[539], uint16_t(1000));
    QCOMPARE(values[538], uint16_t(6000));
    QCOMPARE(values[0], uint16_t(6000));
    QCOMPARE(std::count(std::begin(values), std::end(values), 0), std::ptrdiff_t(537));
    applyScanReply(f, values, 60000);
    QCOMPARE(values[538], uint16_t(7000));
    QCOMPARE(values[0], uint16_t(60000));
}

namespace {
QByteArray cloudPacket(int a, int b, int n, int distance, int intensity)
{
    QByteArray f = blank("Cloud", 12 + 4 * n);
    put(f, 6, {a >> 8, a & 0xFF, b >> 8, b & 0xFF, n >> 8, n & 0xFF});
    for (int i = 0; i < n; ++i)
        put(f, 12 + 4 * i, {distance & 0xFF, distance >> 8, intensity & 0xFF, intensity >> 8});
    return f;
}
} // namespace

void TestFrameCodec::cloudPlacement()
{
    auto scan = std::make_unique<ScanBuffers>();
    // 45..90 degrees, 450 points: indices 0..449, the first point at 45 degrees.
    QVERIFY(!applyCloudPacket(cloudPacket(45, 90, 450, 1000, 500), *scan, 6000));
    QCOMPARE(scan->CloudWriteIndex, 450);
    QCOMPARE(QPoint(scan->CloudDistanceX[0], scan->CloudDistanceY[0]), QPoint(707, 707));
    QCOMPARE(QPoint(scan->CloudIntensityX[0], scan->CloudIntensityY[0]), QPoint(353, 353));
    QCOMPARE(QPoint(scan->CloudDistanceX[1], scan->CloudDistanceY[1]), QPoint(708, 705));
    QCOMPARE(QPoint(scan->CloudDistanceX[449], scan->CloudDistanceY[449]), QPoint(999, 1));
    QCOMPARE(scan->CloudDistanceX[450], 0);

    // The next packet starts where its angle says: 90 degrees at the same density is index 450.
    QVERIFY(!applyCloudPacket(cloudPacket(90, 135, 450, 9000, 0), *scan, 6000));
    QCOMPARE(scan->CloudWriteIndex, 900);
    // 9000 is limited to 6000 on the short-range model; angle 0 degrees: on +X.
    QCOMPARE(QPoint(scan->CloudDistanceX[450], scan->CloudDistanceY[450]), QPoint(6000, 0));

    // 300..15 wraps: span 75, 75 points, one a degree: index (300 - 45).
    QVERIFY(!applyCloudPacket(cloudPacket(300, 15, 75, 100, 100), *scan, 6000));
    QCOMPARE(scan->CloudWriteIndex, 255 + 75);

    // The revolution ends with the packet ending at 315.
    scan->CloudPointCount = 0;
    QVERIFY(applyCloudPacket(cloudPacket(270, 315, 450, 100, 100), *scan, 6000));
    QCOMPARE(scan->CloudPointCount, 2250 + 450);
    QCOMPARE(scan->CloudWriteIndex, 0);
}

void TestFrameCodec::cloudIndicesOutsideArraysDropped()
{
    auto scan = std::make_unique<ScanBuffers>();
    // Starts 10 points before index 0: the first 10 points are dropped, the rest stored from 0.
    QVERIFY(!applyCloudPacket(cloudPacket(44, 46, 20, 1000, 1000), *scan, 6000));
    QVERIFY(scan->CloudDistanceX[9] != 0 || scan->CloudDistanceY[9] != 0);
    QCOMPARE(scan->CloudDistanceX[10], 0);
    QCOMPARE(scan->CloudWriteIndex, 10);

    // Far beyond the arrays: nothing is stored, and the count of the revolution stays within them.
    QVERIFY(applyCloudPacket(cloudPacket(300, 315, 3000, 1000, 1000), *scan, 6000));
    QCOMPARE(scan->CloudPointCount, ScanBuffers::CloudCapacity);
    QCOMPARE(scan->CloudDistanceX[ScanBuffers::CloudCapacity - 1], 0);

    // No span to spread the points over: dropped whole, even at 315.
    scan->CloudPointCount = 5;
    QVERIFY(!applyCloudPacket(cloudPacket(675, 315, 4, 1000, 1000), *scan, 6000));
    QCOMPARE(scan->CloudPointCount, 5);
    // No points: nothing stored, the index goes to the packet's start.
    QVERIFY(!applyCloudPacket(cloudPacket(100, 120, 0, 0, 0), *scan, 6000));
    QCOMPARE(scan->CloudWriteIndex, 0);
}

void TestFrameCodec::smallReplies()
{
    QCOMPARE(int(decodeStatus(hex("5750617261 02 DA46"))), 2);
    const ProductInfo info = decodeProductInfo(hex("5250726461 000A 0069 9C40 07E5 0006 0005 0289"));
    QCOMPARE((QVector<int>{info.modelCode, info.firmware, info.serialNumber, info.year, info.month, info.day}),
             (QVector<int>{10, 105, 40000, 2021, 6, 5}));
    const SimulationReply io = decodeSimulationReply(hex("5753696D75 05 00 02 000000 CE16"));
    QCOMPARE(int(io.inport), 5);
    QCOMPARE(int(io.outport), 2);
    QCOMPARE(widenIoByte(0x80), 0xFFFFFF80u);
    QCOMPARE(widenIoByte(0x3F), 0x3Fu);
}

FIELDSMITH_TEST_MAIN(TestFrameCodec)
#include "tst_frame_codec.moc"
