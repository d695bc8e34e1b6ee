// The design fingerprint and the compare in the wire's terms: rounding never counts, real changes do.
#include "design_compare.h"
#include "design_fingerprint.h"
#include "frame_codec.h"
#include "polar.h"
#include "test_main.h"

#include <functional>

using namespace fieldsmith;

using Change = std::function<void(QList<AreaGroup> &, SensorParameters &)>;
// Builds one design with known rounding traps plus a hand-made copy of what the sensor would
// report for it, and runs both through the fingerprint, the wire image and the compare. The same
// pair serves two opposite checks: the untouched copy must count as equal, while a single edit
// must change the fingerprint and show up in the compare. A separate sweep checks that Arc
// vertices decoded from whole degrees survive being encoded again. Edits are stored as functions
// in a test data table, which is why their type is registered with Qt's meta-type system here.
Q_DECLARE_METATYPE(Change)

namespace {
Design designWith(const QList<AreaGroup> &groups, const SensorParameters &parameters = SensorParameters())
{
    Design design;
    design.groups = groups;
    design.parameters = parameters;
    return design;
}

QList<AreaGroup> emptyGroups()
{
    QList<AreaGroup> groups;
    // Fills every group slot up front, because the tests index groups 3, 9, 10 and 63 directly and
    // would run past the end of a shorter list.
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        groups.append(AreaGroup());
    return groups;
}

// Group 3 holds a hand-drawn Arc whose angles and radius are not whole: 29.7 and 150.3 degrees at
// 2500.4 mm. Group 9: a clockwise polygon, case channel and area values.
QList<AreaGroup> sampleDesign()
{
    QList<AreaGroup> groups = emptyGroups();
    AreaGroup &arc = groups[3];
    arc.out1Shape = Arc;
    arc.out1Points = {QPoint(2171, 1238), QPoint(-2171, 1238)};
    AreaGroup &g9 = groups[9];
    g9.openDelay = 4;
    g9.detectionSize = 2;
    g9.steerMinDegree = -90;
    g9.speedMin = -300;
    g9.operationMode = 3;
    g9.out1Shape = Polygon;
    g9.out1Points = {{-1000, 200}, {0, 2000}, {1000, 200}, {1200, -300}};
    g9.out2Shape = Fan;
    g9.out2Points = {{0, 900}};
    return groups;
}

// The twin the sensor reports: the Arc as whole degrees truncated toward zero and the radius of
// vertex 0 truncated, turned back into vertices by the fast sine table; the polygon by angle.
QList<AreaGroup> sampleAsReadBack()
{
    QList<AreaGroup> groups = sampleDesign();
    // 2171, 1238: 29.69 degrees, radius 2499.2 -> 29 degrees, 2499 mm; the other vertex 150.31 -> 150.
    groups[3].out1Points = {PolarToXYFast(2499, degreesToRadians(29)), PolarToXYFast(2499, degreesToRadians(150))};
    // By angle these are about -14, 11.3, 90 and 168.7 degrees, so the clockwise entry in
    // sampleDesign() comes back in reverse.
    groups[9].out1Points = {{1200, -300}, {1000, 200}, {0, 2000}, {-1000, 200}};
    return groups;
}
} // namespace

class TestDesignFingerprint : public QObject {
    Q_OBJECT
private slots:
    void roundedTwinHasTheSameFingerprint();
    void everyRealChangeChangesIt_data();
    void everyRealChangeChangesIt();
    void arcReadBackIsSentAsItCame();
    void compareIgnoresRoundingOnly();
    void compareNamesEachDifference();
};

void TestDesignFingerprint::roundedTwinHasTheSameFingerprint()
{
    const SensorParameters parameters;
    const QString written = designFingerprint(designWith(sampleDesign(), parameters));
    QCOMPARE(written.size(), 16);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(written).hasMatch());
    QCOMPARE(designFingerprint(designWith(sampleAsReadBack(), parameters)), written);
    // The read-back image is a fixed point: reading what was read changes nothing.
    QCOMPARE(wireImage(wireImage(sampleDesign())), wireImage(sampleDesign()));
    // Ties the hand-written twin to the real conversion; without this, an error in the twin's Arc
    // could go unnoticed.
    QCOMPARE(wireImage(sampleDesign())[3].out1Points, sampleAsReadBack()[3].out1Points);
}

void TestDesignFingerprint::everyRealChangeChangesIt_data()
{
    QTest::addColumn<Change>("change");
    // Polygon vertices have no degree rounding to hide in, so y going from 2000 to 2001 must
    // count.
    QTest::newRow("polygon vertex 1 mm") << Change([](QList<AreaGroup> &g, SensorParameters &) { g[9].out1Points[1].ry() += 1; });
    // Only the end angle moves: it truncates to 151 instead of 150, while the start stays at 29.
    QTest::newRow("arc one degree") << Change([](QList<AreaGroup> &g, SensorParameters &) {
        g[3].out1Points[1] = PolarToXY(2500.4f, degreesToRadians(151.3f));
    });
    // The radius of (2173, 1239) is about 2501.4, so 2501 replaces 2499; both angles still
    // truncate to 29 and 150.
    QTest::newRow("arc radius 2 mm") << Change([](QList<AreaGroup> &g, SensorParameters &) {
        g[3].out1Points = {QPoint(2173, 1239), QPoint(-2173, 1239)};
    });
    QTest::newRow("fan parameter") << Change([](QList<AreaGroup> &g, SensorParameters &) { g[9].out2Points[0].ry() = 901; });
    QTest::newRow("shape code") << Change([](QList<AreaGroup> &g, SensorParameters &) { g[9].out2Shape = Ratio; });
    QTest::newRow("on delay") << Change([](QList<AreaGroup> &g, SensorParameters &) { g[9].openDelay = 5; });
    // Group 63 is the last one and otherwise empty, so this fails if the fingerprint stops early.
    QTest::newRow("case channel") << Change([](QList<AreaGroup> &g, SensorParameters &) { g[63].speedMax = 1; });
    // Group 10 is empty, so the swap keeps the same contents overall and only the group number
    // differs.
    QTest::newRow("area moved to another group") << Change([](QList<AreaGroup> &g, SensorParameters &) { g.swapItemsAt(9, 10); });
    QTest::newRow("sensor parameter") << Change([](QList<AreaGroup> &, SensorParameters &p) { p.ScanfMotorSpeed = 1201; });
    QTest::newRow("ip address") << Change([](QList<AreaGroup> &, SensorParameters &p) { p.SensorIPAddressLow = 345; });
}

void TestDesignFingerprint::everyRealChangeChangesIt()
{
    QFETCH(Change, change);
    QList<AreaGroup> groups = sampleDesign();
    SensorParameters parameters;
    // Must be taken before the edit, which modifies groups and parameters in place.
    const QString before = designFingerprint(designWith(groups, parameters));
    change(groups, parameters);
    QVERIFY(designFingerprint(designWith(groups, parameters)) != before);
    // The compare has to agree with the fingerprint: a changed fingerprint with an empty
    // difference list would leave nothing to show.
    QVERIFY(!compareDesigns(designWith(sampleDesign()), designWith(groups, parameters)).isEmpty());
}

void TestDesignFingerprint::arcReadBackIsSentAsItCame()
{
    // Every whole degree of the field of view at radii from 40 mm to 60 m: vertices decoded from
    // (degree, radius) are sent with exactly that degree and radius again.
    for (int radius : {40, 333, 1000, 2499, 12345, 60000}) {
        for (int d0 = -45; d0 <= 224; d0 += 7) {
            // The span varies from 1 to 40 degrees with the start: -45 pairs with -44, -38 with
            // -30.
            const int d1 = d0 + 1 + (d0 + 45) % 40;
            const QPoint v0 = PolarToXYFast(float(radius), degreesToRadians(float(d0)));
            const QPoint v1 = PolarToXYFast(float(radius), degreesToRadians(float(d1)));
            const ArcFields f = arcFields(v0, v1);
            // Decodes the fields again and compares vertices, not degree numbers: at 40 mm,
            // neighbouring degrees lie only about 0.7 mm apart and can share a vertex.
            QVERIFY2(PolarToXYFast(f.radius, degreesToRadians(f.startDegrees)) == v0
                         && PolarToXYFast(f.radius, degreesToRadians(f.endDegrees)) == v1,
                     qPrintable(QStringLiteral("r %1, %2..%3 sent as r %4, %5..%6")
                                    .arg(radius).arg(d0).arg(d1).arg(f.radius).arg(f.startDegrees).arg(f.endDegrees)));
        }
    }
    // A hand-drawn Arc still goes by truncation: (1000, 0) and (0, 1000) are 0 .. 89 at 1000 mm.
    const ArcFields drawn = arcFields(QPoint(1000, 0), QPoint(0, 1000));
    QCOMPARE(drawn.startDegrees, qint16(0));
    QCOMPARE(drawn.endDegrees, qint16(89));
    QCOMPARE(drawn.radius, quint16(1000));
}

void TestDesignFingerprint::compareIgnoresRoundingOnly()
{
    // The twin's first Arc vertex lies about 30 mm from the drawn one, yet must not be reported,
    // whereas the 5 mm polygon shift in the next test must be. A plain distance tolerance could
    // not satisfy both.
    QVERIFY(compareDesigns(designWith(sampleDesign()), designWith(sampleAsReadBack())).isEmpty());
}

void TestDesignFingerprint::compareNamesEachDifference()
{
    QList<AreaGroup> read = sampleAsReadBack();
    SensorParameters readParameters;
    // Index 2 in the read-back order, 3 mm and 4 mm off, which makes the expected deviation
    // exactly 5.0.
    read[9].out1Points[2] = QPoint(3, 2004);  // (0, 2000) in the written angle order is vertex 3
    read[9].out1Points.removeLast();          // (-1000, 200) missing
    read[9].steerMinDegree = -89;
    read[9].hysteresis = 1;
    read[9].out2Shape = Straight;
    readParameters.ScanfMotorSpeed = 2400;

    const QVector<DesignDifference> d = compareDesigns(designWith(sampleDesign()), designWith(read, readParameters));
    QStringList lines;
    for (const DesignDifference &x : d)
        lines << describeDifference(x);
    // The expected order is by kind, not by the order of the edits above: area parameter, case
    // channel, then outputs, with sensor parameters last. Group 3 must not appear, although its
    // Arc vertices differ from the written ones.
    QCOMPARE(lines, (QStringList{
                        QStringLiteral("Group 9, Hysteresis: written 0, read 1"),
                        QStringLiteral("Group 9, Steering Min: written -90, read -89"),
                        QStringLiteral("Group 9, Out 1, vertex 3: written (0, 2000), read (3, 2004), 5.0 mm off"),
                        QStringLiteral("Group 9, Out 1, vertex 4: written (-1000, 200), not read"),
                        QStringLiteral("Group 9, Out 2, shape: written Fan, read Straight"),
                        QStringLiteral("Sensor parameter Motor Speed: written 1200, read 2400"),
                    }));
    QCOMPARE(d[2].kind, DesignDifference::Vertex);
    // The output field counts from 0, while the text for the same entry says Out 1.
    QCOMPARE(d[2].output, 0);
    QCOMPARE(d[2].deviationMm, 5.0);
    QCOMPARE(d[1].kind, DesignDifference::CaseChannel);
    QCOMPARE(d[0].kind, DesignDifference::AreaParameter);
}

FIELDSMITH_TEST_MAIN(TestDesignFingerprint)
#include "tst_design_fingerprint.moc"
