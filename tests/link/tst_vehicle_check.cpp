#include "test_main.h"
#include "vehicle_check.h"
#include "vehicle_fields.h"
#include "wire_limits.h"

#include <cmath>

using namespace fieldsmith;

namespace {

VehicleProfile steeringProfile()
{
    VehicleProfile p = exampleVehicleProfile();
    p.cases = {{0, 0, 300, -5, 5, 0}, {1, 300, 1200, -5, 5, 0}, {2, 0, 600, 10, 35, 1}, {3, 600, 1500, 10, 35, 1}};
    return p;
}

// Every vertex moved `mm` toward the scanner along its own ray.
QVector<QPoint> shortened(const QVector<QPoint> &points, double mm)
{
    QVector<QPoint> out;
    for (const QPoint &v : points) {
        const double r = std::hypot(v.x(), v.y());
        const double f = (r - mm) / r;
        out << QPoint(int(std::lround(v.x() * f)), int(std::lround(v.y() * f)));
    }
    return out;
}

QStringList kindsOf(const QVector<VehicleFinding> &findings)
{
    QStringList texts;
    for (const VehicleFinding &f : findings)
        texts << vehicleFindingText(f);
    return texts;
}

} // namespace

class TstVehicleCheck : public QObject {
    Q_OBJECT
private slots:
    void generatedDesignPassesItsOwnCheck_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("steering");
        QTest::newRow("example, KZ-05XX") << 0 << false;
        QTest::newRow("steering cases, KZ-10XX") << 1 << true;
        QTest::newRow("steering cases, KZ-50XX") << 4 << true;
    }

    void generatedDesignPassesItsOwnCheck()
    {
        QFETCH(int, deviceType);
        QFETCH(bool, steering);
        const VehicleProfile p = steering ? steeringProfile() : exampleVehicleProfile();
        const GeneratedDesign g = generateFromVehicle(Design(), p, deviceType);
        QVERIFY(g.cuts.isEmpty());
        QVERIFY(checkWireLimits(g.design.groups).isEmpty());
        const QStringList found = kindsOf(checkAgainstVehicle(g.design, p));
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // Out 1 of the fast case pulled in by 50 mm: caught with that shortfall, straight ahead. The
    // generated area lies at most a few millimetres outside the region (2 mm margin, whole-mm
    // vertices, one bin's slope of the front edge), the samples are 2 mm apart: 45..51 mm.
    void outOneShortenedBy50mm()
    {
        const VehicleProfile p = exampleVehicleProfile();
        Design d = generateFromVehicle(Design(), p, 0).design;
        d.groups[1].out1Points = shortened(d.groups[1].out1Points, 50);
        const QVector<VehicleFinding> findings = checkAgainstVehicle(d, p);
        QCOMPARE(findings.size(), 1);
        const VehicleFinding &f = findings[0];
        QCOMPARE(f.kind, VehicleFindingKind::Shortfall);
        QCOMPARE(f.group, 1);
        QCOMPARE(f.output, 0);
        QVERIFY2(f.mm >= 45 && f.mm <= 51, qPrintable(QString::number(f.mm)));
        // On the far end of the sweep: the band ends 300 + 946 mm ahead, the arcs reach farther.
        QVERIFY2(std::hypot(f.at.x(), f.at.y()) >= 1245, qPrintable(QStringLiteral("%1, %2").arg(f.at.x()).arg(f.at.y())));
        QVERIFY(f.directionDeg > 60 && f.directionDeg < 120);
        QVERIFY(std::hypot(f.at.x() - f.nearest.x(), f.at.y() - f.nearest.y()) > 44);
    }

    void findsEveryKindOfProblem()
    {
        const VehicleProfile p = steeringProfile();
        Design d = generateFromVehicle(Design(), p, 4).design;
        // Out 2 of group 0 no larger than a part of Out 1.
        d.groups[0].out2Points = shortened(d.groups[0].out1Points, 100);
        // Group 1 starts at speed 35: a gap from 30, and not its case's channel.
        d.groups[1].speedMin = 35;
        // Group 3 starts at 50 below group 2's end at 60: an overlap.
        d.groups[3].speedMin = 50;
        // Group 2 lost its areas.
        d.groups[2].out1Points.clear();
        // A group no case names, beyond the KZ-50XX's 60000 mm and over the wire's 32767.
        d.groups[10].out1Points = {QPoint(-100, 61000), QPoint(100, 61000)};
        const QVector<VehicleFinding> findings = checkAgainstVehicle(d, p);
        QCOMPARE(kindsOf(findings), QStringList({
            "Group 0, Out 1: reaches 100 mm out of Out 2 at 88° (25, 638)",
            // Out 2 no larger than a part of Out 1 leaves out its own warning region, too.
            "Group 0, Out 2: falls short of the stopping distance and its lead time by 247 mm at 91° (-18, 785)",
            "Group 1: the case channel is not the vehicle's case (steering -5 to 5, speed 30 to 120, mode 0)",
            "Group 1: no case covers the speeds 30 to 35 between group 0 and this one",
            "Group 2, Out 1: has no area, but a case of the vehicle selects this group",
            "Group 3: the case channel is not the vehicle's case (steering 10 to 35, speed 60 to 150, mode 1)",
            "Group 3: the speeds 50 to 60 are also group 2's",
            "Group 10, Out 1: reaches 1000 mm beyond the model's range at 90° (100, 61000)",
            wireProblemText({10, 0, WireRule::CoordinateY, 0, 61000}),
            wireProblemText({10, 0, WireRule::CoordinateY, 1, 61000}),
        }));
    }
};

FIELDSMITH_TEST_MAIN(TstVehicleCheck)
#include "tst_vehicle_check.moc"
