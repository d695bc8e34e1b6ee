#include "area_geometry.h"
#include "device_type.h"
#include "test_main.h"
#include "vehicle_fields.h"

#include <cmath>

using namespace fieldsmith;

Q_DECLARE_METATYPE(fieldsmith::VehicleProfile)

namespace {

VehicleProfile profileWith(double speed, double deceleration, double tScanner, double tVehicle, double zm, double zr,
                           double zg, int steerMin = 0, int steerMax = 0)
{
    VehicleProfile p = exampleVehicleProfile();
    p.deceleration = deceleration;
    p.scannerResponseTime = tScanner;
    p.controlResponseTime = tVehicle;
    p.measurement = zm;
    p.reflector = zr;
    p.ground = zg;
    p.cases = {{3, 0, speed, steerMin, steerMax, 0}};
    return p;
}

// Whether the Polygon `vertices` covers model point p (within `slack` mm, for points exactly on
// an edge): the same radial polygon the view draws.
bool covers(const QVector<QPoint> &vertices, const QPointF &p)
{
    return radialPolygonPath(vertices).contains(QPointF(p.x(), -p.y()));
}

// Points inside the required region: its outline every 5 mm and a 25 mm grid inside its pieces.
QVector<QPointF> samplesOf(const RequiredRegion &region)
{
    QVector<QPointF> points = regionOutlinePoints(region, 5);
    for (const QPolygonF &piece : region.pieces) {
        const QRectF box = piece.boundingRect();
        // Off the pieces' own edges, where a point-in-polygon test is ambiguous.
        for (double x = box.left() + 12.5; x <= box.right(); x += 25)
            for (double y = box.top() + 12.5; y <= box.bottom(); y += 25)
                if (piece.containsPoint(QPointF(x, y), Qt::WindingFill))
                    points << QPointF(x, y);
    }
    return points;
}

double farthestAhead(const QVector<QPoint> &vertices)
{
    int y = 0;
    for (const QPoint &v : vertices)
        if (std::abs(v.x()) < 60)
            y = std::max(y, v.y());
    return y;
}

} // namespace

class TstVehicleFields : public QObject {
    Q_OBJECT
private slots:
    // S_Br = v^2 / 2a, S_A = S_Br + v (ts + tv), S_L = S_A + Zm + Zr + Zg, worked out by hand.
    void stoppingDistanceRule_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("deceleration");
        QTest::addColumn<double>("tScanner");
        QTest::addColumn<double>("tVehicle");
        QTest::addColumn<double>("zm");
        QTest::addColumn<double>("zr");
        QTest::addColumn<double>("zg");
        QTest::addColumn<double>("braking");
        QTest::addColumn<double>("stopping");
        QTest::addColumn<double>("length");
        // 1200^2 / 3000 = 480; 1200 x 0.18 = 216; 696 + 250.
        QTest::newRow("example, fast case") << 1200.0 << 1500.0 << 0.08 << 0.1 << 100.0 << 0.0 << 150.0 << 480.0 << 696.0 << 946.0;
        // 300^2 / 3000 = 30; 300 x 0.18 = 54; 84 + 250.
        QTest::newRow("example, slow case") << 300.0 << 1500.0 << 0.08 << 0.1 << 100.0 << 0.0 << 150.0 << 30.0 << 84.0 << 334.0;
        // 2000^2 / 2000 = 2000; 2000 x 0.25 = 500; 2500 + 300.
        QTest::newRow("soft brakes, reflector") << 2000.0 << 1000.0 << 0.05 << 0.2 << 100.0 << 200.0 << 0.0 << 2000.0 << 2500.0 << 2800.0;
        // 500^2 / 5000 = 50; no reaction time; 50 + 60.
        QTest::newRow("hard brakes, no delay") << 500.0 << 2500.0 << 0.0 << 0.0 << 10.0 << 20.0 << 30.0 << 50.0 << 50.0 << 110.0;
        QTest::newRow("standing") << 0.0 << 1500.0 << 0.08 << 0.1 << 100.0 << 0.0 << 150.0 << 0.0 << 0.0 << 250.0;
    }

    void stoppingDistanceRule()
    {
        QFETCH(double, speed);
        QFETCH(double, deceleration);
        QFETCH(double, tScanner);
        QFETCH(double, tVehicle);
        QFETCH(double, zm);
        QFETCH(double, zr);
        QFETCH(double, zg);
        const VehicleProfile p = profileWith(speed, deceleration, tScanner, tVehicle, zm, zr, zg);
        const StoppingDistance s = stoppingDistance(p, p.cases[0]);
        QFETCH(double, braking);
        QFETCH(double, stopping);
        QFETCH(double, length);
        QCOMPARE(s.braking, braking);
        QVERIFY(qFuzzyCompare(s.stopping, stopping));
        QVERIFY(qFuzzyCompare(s.length[0], length));
        // Lead times 0.5 s and 1.0 s of the example.
        QVERIFY(qFuzzyCompare(1 + s.length[1], 1 + length + speed * 0.5));
        QVERIFY(qFuzzyCompare(1 + s.length[2], 1 + length + speed * 1.0));
        QCOMPARE(s.leftEdge, -550.0);
        QCOMPARE(s.rightEdge, 550.0);
    }

    // The straight sweep is the band from the front edge, widened by Z_side, over S_L.
    void straightRegionIsTheBand()
    {
        VehicleProfile p = profileWith(1200, 1500, 0.08, 0.1, 100, 0, 150);
        p.left = 400;
        p.right = 300;
        const RequiredRegion r = requiredRegion(p, p.cases[0], 0);
        QCOMPARE(r.pieces.size(), 1);
        QCOMPARE(r.pieces[0].boundingRect(), QRectF(QPointF(-500, 300), QPointF(400, 300 + 946)));
    }

    // Steering 30 degrees with a wheelbase of 1000: radius 1000 / tan 30 = 1732.05 mm, so over
    // S_L = 1732.05 x pi / 6 = 906.9 mm the vehicle turns exactly 30 degrees. The right front
    // corner (400 mm right of the middle) then lies 2132.05 mm from the centre (-1732.05, 300):
    // at (-1732.05 + 2132.05 cos 30, 300 + 2132.05 sin 30) = (114.36, 1366.03), beyond the
    // straight band's end at 300 + 906.9. Negative steering mirrors it.
    void arcsSweepAtTheSteeringEnds_data()
    {
        QTest::addColumn<int>("steerMin");
        QTest::addColumn<int>("steerMax");
        QTest::addColumn<double>("cornerX");
        QTest::newRow("left") << 0 << 30 << 114.36;
        QTest::newRow("right") << -30 << 0 << -114.36;
    }

    void arcsSweepAtTheSteeringEnds()
    {
        QFETCH(int, steerMin);
        QFETCH(int, steerMax);
        QFETCH(double, cornerX);
        VehicleProfile p = exampleVehicleProfile();
        p.wheelbase = 1000;
        p.left = p.right = 300;
        p.measurement = p.reflector = p.ground = 0;
        p.scannerResponseTime = p.controlResponseTime = 0;
        // v^2 / 2a = 906.90 mm: v = sqrt(906.90 x 2 x 1500).
        const double length = 1732.0508 * M_PI / 6;
        p.cases = {{0, 0, std::sqrt(length * 2 * 1500), steerMin, steerMax, 0}};
        const RequiredRegion r = requiredRegion(p, p.cases[0], 0);
        QCOMPARE(r.pieces.size(), 2);  // the band and one arc
        const QPointF corner(cornerX, 1366.03);
        const QPointF center(cornerX > 0 ? -1732.05 : 1732.05, 300);
        // A point a millimetre inside the corner's end position, a little back along the arc.
        const double back = (cornerX > 0 ? 29.9 : 150.1) * M_PI / 180;
        const QPointF inside = center + QPointF(std::cos(back), std::sin(back)) * 2131.05;
        QVERIFY(r.pieces[1].containsPoint(inside, Qt::WindingFill));
        QVERIFY(!r.pieces[0].containsPoint(inside, Qt::WindingFill));
        const GeneratedDesign g = generateFromVehicle(Design(), p, 1);
        QVERIFY(covers(g.design.groups[0].out1Points, corner));
        // The far end of the arc, not much more: the arc's outer radius is 2132 mm.
        QVERIFY(!covers(g.design.groups[0].out1Points, corner + (corner - center) * 0.02));
    }

    // A scanner off the middle of the vehicle: the arc starts at the middle of the front edge, so
    // its centre is wheelbase / tan(steer) beside that middle, not beside the scanner. Left 0 or
    // 900, right 900 or 0, front 300, wheelbase 1200, Out 1 946 mm long (the example's times and
    // supplements, no Z_side), steering 30 degrees either way, worked out by hand:
    // rho = 1200 / tan 30 = 2078.46; the centre at X = 450 - rho (or -450 - rho); the turn
    // 946 / 2078.46 = 0.45514 rad (26.08 degrees); a corner at distance r from the centre ends at
    // centre + r (cos, sin) of its start angle (0 right of the centre, 180 left) turned by it.
    void asymmetricVehiclesTurnFromTheMiddleOfTheFrontEdge_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<int>("steer");
        QTest::addColumn<double>("centerX");
        QTest::addColumn<QPointF>("inner");
        QTest::addColumn<QPointF>("outer");
        QTest::newRow("scanner at the left, turning left") << 0.0 << 900.0 << 30 << -1628.46 << QPointF(-165.8, 1015.9) << QPointF(642.6, 1411.5);
        QTest::newRow("scanner at the left, turning right") << 0.0 << 900.0 << -30 << 2528.46 << QPointF(1065.8, 1015.9) << QPointF(257.4, 1411.5);
        QTest::newRow("scanner at the right, turning left") << 900.0 << 0.0 << 30 << -2528.46 << QPointF(-1065.8, 1015.9) << QPointF(-257.4, 1411.5);
        QTest::newRow("scanner at the right, turning right") << 900.0 << 0.0 << -30 << 1628.46 << QPointF(165.8, 1015.9) << QPointF(-642.6, 1411.5);
    }

    void asymmetricVehiclesTurnFromTheMiddleOfTheFrontEdge()
    {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(int, steer);
        QFETCH(double, centerX);
        QFETCH(QPointF, inner);
        QFETCH(QPointF, outer);
        VehicleProfile p = exampleVehicleProfile();
        p.left = left;
        p.right = right;
        p.side = 0;
        p.cases = {{0, 0, 1200, std::min(steer, 0), std::max(steer, 0), 0}};
        QCOMPARE(stoppingDistance(p, p.cases[0]).length[0], 946.0);
        const RequiredRegion region = requiredRegion(p, p.cases[0], 0);
        const GeneratedDesign g = generateFromVehicle(Design(), p, 1);
        const QVector<QPoint> &out1 = g.design.groups[0].out1Points;
        const QPointF center(centerX, 300);
        for (const QPointF &corner : {inner, outer}) {
            // A millimetre into the swept ring and a tenth of a degree back along the arc.
            const double r = std::hypot(corner.x() - center.x(), corner.y() - center.y()) + (corner == inner ? 1 : -1);
            const double a = std::atan2(corner.y() - center.y(), corner.x() - center.x()) - (steer > 0 ? 1 : -1) * M_PI / 1800;
            const QPointF near = center + QPointF(std::cos(a), std::sin(a)) * r;
            bool inRegion = false;
            for (const QPolygonF &piece : region.pieces)
                inRegion = inRegion || piece.containsPoint(near, Qt::WindingFill);
            QVERIFY2(inRegion, qPrintable(QStringLiteral("(%1, %2) not in the region").arg(near.x()).arg(near.y())));
            QVERIFY2(covers(out1, near), qPrintable(QStringLiteral("(%1, %2) not in Out 1").arg(near.x()).arg(near.y())));
        }
        // Not much beyond the outer corner: the region is not simply larger.
        QVERIFY(!covers(out1, outer + (outer - center) * 0.02));
    }

    // Every point the rule covers lies inside the generated Polygon of its output, which has at
    // most 100 vertices, one per direction; and the Polygon does not reach much beyond.
    void generatedAreasCoverTheRegion_data()
    {
        QTest::addColumn<VehicleProfile>("profile");
        QTest::newRow("example") << exampleVehicleProfile();
        VehicleProfile offside = profileWith(1200, 1500, 0.08, 0.1, 100, 0, 150, -30, 30);
        offside.left = 0;
        offside.right = 900;
        QTest::newRow("scanner at the left edge, steering both ways") << offside;
        QTest::newRow("straight only") << profileWith(1500, 1200, 0.1, 0.1, 100, 50, 100);
        QTest::newRow("wide steering") << profileWith(1200, 1500, 0.08, 0.1, 100, 0, 150, -40, 25);
        QTest::newRow("tight turn, centre inside the vehicle") << profileWith(800, 800, 0.1, 0.2, 100, 0, 100, 80, 89);
        VehicleProfile atTheFront = profileWith(1000, 1500, 0.08, 0.1, 100, 0, 150, -10, 10);
        atTheFront.front = 0;
        atTheFront.right = 0;
        QTest::newRow("scanner at the front right corner") << atTheFront;
        VehicleProfile standing = profileWith(0, 1500, 0.08, 0.1, 0, 0, 0);
        QTest::newRow("standing, no supplements") << standing;
    }

    void generatedAreasCoverTheRegion()
    {
        QFETCH(VehicleProfile, profile);
        QVERIFY2(vehicleProfileProblem(profile).isEmpty(), qPrintable(vehicleProfileProblem(profile)));
        const GeneratedDesign g = generateFromVehicle(Design(), profile, 2);
        QVERIFY(g.cuts.isEmpty());
        for (const VehicleCase &c : profile.cases) {
            const AreaGroup &group = g.design.groups[c.group];
            for (int k = 0; k < 3; ++k) {
                const QVector<QPoint> &points = group.points(k);
                QCOMPARE(group.shape(k), int(Polygon));
                QVERIFY(points.size() <= 100);
                QCOMPARE(radialOrder(points).size(), points.size());  // one vertex per direction
                const RequiredRegion region = requiredRegion(profile, c, k);
                int missed = 0;
                QPointF first;
                for (const QPointF &p : samplesOf(region)) {
                    if (!covers(points, p) && missed++ == 0)
                        first = p;
                }
                QVERIFY2(missed == 0, qPrintable(QStringLiteral("group %1 out %2: %3 points left out, first (%4, %5)")
                                                     .arg(c.group).arg(k + 1).arg(missed).arg(first.x()).arg(first.y())));
            }
            // Straight ahead the area ends within a few millimetres past the rule's length.
            if (c.steerMin == 0 && c.steerMax == 0) {
                const StoppingDistance s = stoppingDistance(profile, c);
                QVERIFY(farthestAhead(group.out1Points) <= profile.front + s.length[0] + 5);
            }
        }
    }

    void caseChannelAndOtherGroups()
    {
        Design base;
        base.groups[1].openDelay = 7;
        base.groups[1].out1Points = {QPoint(1, 1)};
        base.groups[5].out1Points = {QPoint(100, 200), QPoint(-100, 200)};
        base.groups[5].speedMax = 99;
        VehicleProfile p = exampleVehicleProfile();
        p.cases[1].steerMin = -12;
        p.cases[1].steerMax = 20;
        p.cases[1].speedMin = 305;
        p.cases[1].speedMax = 1199;
        p.cases[1].operationMode = 2;
        const GeneratedDesign g = generateFromVehicle(base, p, 0);
        QCOMPARE(g.design.deviceType, 0);
        QCOMPARE(g.design.groups[5], base.groups[5]);
        const AreaGroup &one = g.design.groups[1];
        QCOMPARE(one.openDelay, 7);
        QCOMPARE(one.steerMinDegree, -12);
        QCOMPARE(one.steerMaxDegree, 20);
        QCOMPARE(one.speedMin, 30);
        QCOMPARE(one.speedMax, 120);
        QCOMPARE(one.operationMode, 2);
        QCOMPARE(g.design.groups[0].speedMax, 30);
    }

    // KZ-05XX reaches 6000 mm: 3000 mm/s braking at 500 mm/s^2 needs 9000 mm and more.
    void cutAtTheModelsReach()
    {
        VehicleProfile p = profileWith(3000, 500, 0.1, 0.1, 100, 0, 100);
        const GeneratedDesign g = generateFromVehicle(Design(), p, 0);
        QCOMPARE(g.cuts.size(), 3);
        QCOMPARE(g.cuts[0].group, 3);
        QCOMPARE(g.cuts[0].output, 0);
        QCOMPARE(g.cuts[0].reachMm, 6000);
        // 300 + 9000 + 600 + 200 straight ahead.
        QVERIFY(g.cuts[0].neededMm >= 10100);
        for (int k = 0; k < 3; ++k)
            for (const QPoint &v : g.design.groups[3].points(k))
                QVERIFY(std::hypot(v.x(), v.y()) <= 6000);
        // A KZ-50XX reaches 60000 mm, but the wire carries no coordinate beyond 32767.
        QCOMPARE(areaReachMm(4), 32767);
        QCOMPARE(areaReachMm(2), 24000);
        QVERIFY(generateFromVehicle(Design(), p, 2).cuts.isEmpty());
    }
};

FIELDSMITH_TEST_MAIN(TstVehicleFields)
#include "tst_vehicle_fields.moc"
