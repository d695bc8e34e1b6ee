#include "output_evaluation.h"

#include "area_geometry.h"
#include "area_model.h"
#include "device_type.h"
#include "polar.h"
#include "test_main.h"

#include <cmath>

using namespace fieldsmith;

namespace {

// Out 1 an Arc from 30 to 150 degrees, radius 2000; Out 2 a Polygon box 1000 mm wide reaching
// 3000 mm ahead; Out 3 a Fan of radius 1500 over Out 2's box.
AreaGroup sampleGroup()
{
    AreaGroup g;
    g.out1Shape = Arc;
    g.out1Points = {PolarToXY(2000, degreesToRadians(30)), PolarToXY(2000, degreesToRadians(150))};
    g.out2Shape = Polygon;
    g.out2Points = {QPoint(500, 0), QPoint(500, 3000), QPoint(-500, 3000), QPoint(-500, 0)};
    g.out3Shape = Fan;
    g.out3Points = {QPoint(0, 1500)};
    return g;
}

// One streamed packet of one step at model angle `modelDegrees` (stream angle + 90) per distance.
MeasuredRevolution stepsAt(int modelDegrees, const QVector<uint16_t> &distances)
{
    MeasuredRevolution r;
    for (uint16_t d : distances) {
        ScanSegment s;
        s.startAngle = modelDegrees + 90;
        s.endAngle = s.startAngle + 1;
        s.distance = {d};
        s.intensity = {0};
        r.segments << s;
    }
    return r;
}

} // namespace

class TestOutputEvaluation : public QObject {
    Q_OBJECT
private slots:
    void pointsTripTheOutputsWhoseAreasHoldThem_data()
    {
        QTest::addColumn<int>("modelDegrees");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("bits");
        QTest::newRow("ahead, inside all three") << 90 << 1000 << 0b111;
        QTest::newRow("ahead, beyond the fan") << 90 << 1800 << 0b011;
        QTest::newRow("ahead, beyond the arc") << 90 << 2500 << 0b010;
        QTest::newRow("ahead, beyond the box") << 90 << 3100 << 0b000;
        QTest::newRow("no echo") << 90 << 0 << 0b000;
        QTest::newRow("40 degrees, in the arc only") << 40 << 1000 << 0b001;
        QTest::newRow("20 degrees, outside the arc") << 20 << 1000 << 0b000;
        QTest::newRow("behind the sensor") << 270 << 1000 << 0b000;
        // 80 degrees: the box's side x = 500 lies at 500 / cos(80) = 2879 mm.
        QTest::newRow("80 degrees, inside the box's side") << 80 << 2870 << 0b010;
        QTest::newRow("80 degrees, outside the box's side") << 80 << 2890 << 0b000;
    }
    void pointsTripTheOutputsWhoseAreasHoldThem()
    {
        QFETCH(int, modelDegrees);
        QFETCH(int, distance);
        QFETCH(int, bits);
        const OutputEvaluator e(sampleGroup(), 2);
        QCOMPARE(e.outputs(stepsAt(modelDegrees, {static_cast<uint16_t>(distance)})), bits);
    }

    // The ray count against the outlines the view draws, at points away from their edges.
    void agreesWithTheDrawnOutlines()
    {
        const AreaGroup g = sampleGroup();
        const double extent = deviceTypeInfo(2).extentMm;
        const GroupOutlines outlines = groupOutlines(g, extent, extent);
        const OutputEvaluator e(g, 2);
        int insideSeen = 0, compared = 0;
        for (int a = -45; a <= 225; a += 3) {
            const float radians = degreesToRadians(static_cast<float>(-a));  // scene angle
            for (int d = 100; d < 4000; d += 37) {
                const QPointF p(d * std::cos(radians), d * std::sin(radians));
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath &area = outlines.outputs[k].area;
                    QPainterPath near;
                    near.addEllipse(p, 2, 2);
                    if (area.intersects(near) && !area.contains(near))
                        continue;  // within 2 mm of an edge
                    ++compared;
                    insideSeen += area.contains(p) ? 1 : 0;
                    QVERIFY2(e.inside(k, radians, d) == area.contains(p),
                             qPrintable(QStringLiteral("Out %1 at %2 deg, %3 mm").arg(k + 1).arg(a).arg(d)));
                }
            }
        }
        QVERIFY(insideSeen > 500);
        QVERIFY(compared - insideSeen > 500);
    }

    // Values beyond the model's clamp count as the clamp, as the link stores them.
    void distancesBeyondTheClampCountAsTheClamp()
    {
        AreaGroup g;
        g.out1Shape = Polygon;
        g.out1Points = {QPoint(-100, 5900), QPoint(100, 5900), QPoint(100, 6100), QPoint(-100, 6100)};
        QCOMPARE(OutputEvaluator(g, 0).outputs(stepsAt(90, {7000})), 1);  // 6000 on a KZ-05XX
        QCOMPARE(OutputEvaluator(g, 1).outputs(stepsAt(90, {7000})), 0);  // 12000 on a KZ-10XX
    }

    // A polled scan: value i at model angle 225 - i / 2.
    void polledScansAreJudgedAtTheirAngles()
    {
        MeasuredRevolution r;
        r.polled = true;
        r.segments.resize(1);
        r.segments[0].distance.fill(0, 540);
        r.segments[0].intensity.fill(0, 540);
        const OutputEvaluator e(sampleGroup(), 2);
        r.segments[0].distance[390] = 1000;  // 225 - 195 = 30 degrees: the arc's edge
        r.segments[0].distance[380] = 1000;  // 35 degrees
        QCOMPARE(e.outputs(r), 0b001);
        r.segments[0].distance[380] = 0;
        r.segments[0].distance[440] = 1000;  // 5 degrees
        QCOMPARE(e.outputs(r), 0b000);
    }

    void anEmptyGroupNeverTrips()
    {
        const OutputEvaluator e(AreaGroup(), 0);
        QCOMPARE(e.outputs(stepsAt(90, {10, 100, 1000})), 0);
    }
};

FIELDSMITH_TEST_MAIN(TestOutputEvaluation)
#include "tst_output_evaluation.moc"
