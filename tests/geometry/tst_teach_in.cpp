// Teaching an area from made-up scans: contour, offset, region, the reduction to the vertices
// the sensor takes, and what comes out at the edges.
#include "area_geometry.h"
#include "polar.h"
#include "scan_buffers.h"
#include "teach_in.h"
#include "test_main.h"

#include <cmath>
#include <functional>

using namespace fieldsmith;

Q_DECLARE_METATYPE(fieldsmith::ScanRevolution)
Q_DECLARE_METATYPE(fieldsmith::TeachStatus)

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A polled serial revolution: 540 steps from 225 degrees down by 0.5, or a streamed one of `count`
// steps from -45 up; `distance` gives the value at each model angle.
ScanRevolution revolution(const std::function<int(double)> &distance, int count = 540)
{
    ScanRevolution r;
    if (count == 540) {
        r.startDegrees = 225;
        r.stepDegrees = -0.5;
    } else {
        r.startDegrees = -45;
        r.stepDegrees = 270.0 / count;
    }
    for (int i = 0; i < count; ++i)
        r.distances.append(distance(r.angleDegrees(i)));
    return r;
}

// Distance along the ray at `degrees` to a straight wall across the field at forward distance y,
// limited to `far`.
int flatWall(double degrees, double y, int far)
{
    const double s = std::sin(degrees * kRad);
    return s > 1e-9 ? int(std::min(double(far), y / s)) : far;
}

// Distance to a round post of radius `radius` at `centre`, or `behind` when the ray misses it.
int withPost(double degrees, QPointF centre, double radius, int behind)
{
    const double c = std::cos(degrees * kRad), s = std::sin(degrees * kRad);
    const double along = c * centre.x() + s * centre.y();
    const double disc = along * along - QPointF::dotProduct(centre, centre) + radius * radius;
    if (disc < 0)
        return behind;
    const double t = along - std::sqrt(disc);
    return t > 0 && t < behind ? int(t) : behind;
}

// Whether the taught Polygon covers model point (x, y), judged by the outline the view draws.
bool covers(const QVector<QPoint> &vertices, double x, double y)
{
    return radialPolygon(vertices).containsPoint(QPointF(x, -y), Qt::WindingFill);
}

bool coversAlong(const QVector<QPoint> &vertices, double degrees, double radius)
{
    return covers(vertices, radius * std::cos(degrees * kRad), radius * std::sin(degrees * kRad));
}

bool orderedByAngle(const QVector<QPoint> &vertices)
{
    for (int i = 1; i < vertices.size(); ++i)
        if (!(XYToPolar(vertices[i - 1]).angle < XYToPolar(vertices[i]).angle))
            return false;
    return true;
}

double area(const QPolygonF &polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

const QRectF kWholeField(-10000, -10000, 20000, 20000);

TeachSettings settings(TeachMethod method, int offset, QRectF region = kWholeField, bool simplify = false)
{
    TeachSettings s;
    s.method = method;
    s.offset = offset;
    s.region = region;
    s.simplify = simplify;
    return s;
}

} // namespace

class TestTeachIn : public QObject {
    Q_OBJECT
private slots:
    void wallTaughtWithOffset();
    void postStopsTheArea();
    void minimumIgnoresPassingReflection();
    void reducedOutlineStaysInsideMeasured_data();
    void reducedOutlineStaysInsideMeasured();
    void regionClipsTheArea();
    void edges_data();
    void edges();
    void stepsWithoutReturnAreLeftOut();
    void revolutionFromScanBuffers();
};

void TestTeachIn::wallTaughtWithOffset()
{
    // A round wall 2000 mm away everywhere: every vertex 100 mm nearer.
    const QVector<ScanRevolution> round{revolution([](double) { return 2000; })};
    TeachResult r = teachContour(round, settings(TeachMethod::Average, 100));
    QCOMPARE(r.status, TeachStatus::Taught);
    QVERIFY(r.vertices.size() >= 3 && r.vertices.size() <= TeachMaxVertices);
    QVERIFY(orderedByAngle(r.vertices));
    for (const QPoint &v : r.vertices) {
        const double radius = std::hypot(v.x(), v.y());
        QVERIFY2(radius >= 1898 && radius <= 1900, qPrintable(QString::number(radius)));
    }
    QVERIFY(std::abs(radiansToDegrees(XYToPolar(r.vertices.first()).angle) + 44.5f) < 0.05f);
    QVERIFY(std::abs(radiansToDegrees(XYToPolar(r.vertices.last()).angle) - 225.0f) < 0.05f);

    // A flat wall 2000 mm ahead, taught in a strip before the vehicle: the wall moves to 1900 ahead.
    const QVector<ScanRevolution> flat{revolution([](double a) { return flatWall(a, 2000, 6000); })};
    r = teachContour(flat, settings(TeachMethod::Average, 100, QRectF(-300, 0, 600, 5000)));
    QCOMPARE(r.status, TeachStatus::Taught);
    // The strip's sides bound the area up to the wall; across the strip it ends 100 mm before it.
    for (const QPoint &v : r.vertices) {
        const QString at = QString("%1 %2").arg(v.x()).arg(v.y());
        QVERIFY2(std::abs(v.x()) <= 300 && v.y() >= 0 && v.y() <= 1902, qPrintable(at));
        if (std::abs(v.x()) < 299)
            QVERIFY2(v.y() >= 1898, qPrintable(at));
    }
    QVERIFY(covers(r.vertices, 0, 1890));
    QVERIFY(covers(r.vertices, 290, 10));
    QVERIFY(!covers(r.vertices, 0, 1905));
    QVERIFY(!covers(r.vertices, 310, 1000));
}

void TestTeachIn::postStopsTheArea()
{
    const QPointF post(600, 1500);
    const QVector<ScanRevolution> scans{revolution([&](double a) { return withPost(a, post, 100, 3000); })};
    const TeachResult r = teachContour(scans, settings(TeachMethod::Average, 50));
    QCOMPARE(r.status, TeachStatus::Taught);
    // The post and the space behind it stay outside; the space before it and beside it is covered.
    QVERIFY(!covers(r.vertices, post.x(), post.y()));
    const double towards = std::atan2(post.y(), post.x()) / kRad;
    QVERIFY(!coversAlong(r.vertices, towards, std::hypot(post.x(), post.y()) - 100));
    QVERIFY(!coversAlong(r.vertices, towards, 2500));
    QVERIFY(coversAlong(r.vertices, towards, std::hypot(post.x(), post.y()) - 200));
    QVERIFY(coversAlong(r.vertices, 120, 2900));
}

void TestTeachIn::minimumIgnoresPassingReflection()
{
    // Five revolutions of a wall at 2000; in one of them a reflection reads 6000 around 90 degrees.
    QVector<ScanRevolution> scans;
    for (int k = 0; k < 5; ++k)
        scans << revolution([k](double a) { return k == 2 && std::abs(a - 90) < 3 ? 6000 : 2000; });
    const TeachResult minimum = teachContour(scans, settings(TeachMethod::Minimum, 100));
    const TeachResult average = teachContour(scans, settings(TeachMethod::Average, 100));
    QCOMPARE(minimum.status, TeachStatus::Taught);
    QCOMPARE(average.status, TeachStatus::Taught);
    QVERIFY(!coversAlong(minimum.vertices, 90, 1905));
    QVERIFY(coversAlong(minimum.vertices, 90, 1890));
    // The average of 2000 x 4 and 6000 is 2800: the taught area would reach into the wall.
    QVERIFY(coversAlong(average.vertices, 90, 2600));
    QVERIFY(std::abs(polygonReach(average.vertices, 90) - 2700) < 2);
}

void TestTeachIn::reducedOutlineStaysInsideMeasured_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("simplify");
    QTest::newRow("serial, over 100 vertices") << 540 << false;
    QTest::newRow("serial, simplified") << 540 << true;
    QTest::newRow("stream, over 100 vertices") << 2700 << false;
    QTest::newRow("stream, simplified") << 2700 << true;
}

void TestTeachIn::reducedOutlineStaysInsideMeasured()
{
    QFETCH(int, steps);
    QFETCH(bool, simplify);
    // A ragged hall: a wavy wall, a post and a deep niche, every value seen directly.
    const auto hall = [](double a) {
        const int wall = int(2500 + 300 * std::sin(a * kRad * 7) + (a > 150 && a < 160 ? 1500 : 0));
        return withPost(a, QPointF(-700, 1200), 80, wall);
    };
    const int offset = 80;
    const TeachResult r = teachContour({revolution(hall, steps)}, settings(TeachMethod::Average, offset, kWholeField, simplify));
    QCOMPARE(r.status, TeachStatus::Taught);
    QVERIFY(r.vertices.size() <= TeachMaxVertices);
    QVERIFY(orderedByAngle(r.vertices));
    if (simplify)
        QVERIFY2(r.vertices.size() < 60, qPrintable(QString::number(r.vertices.size())));

    // Never past the measured value minus the offset at any step, half a millimetre beyond it.
    const ScanRevolution measured = revolution(hall, steps);
    for (int i = 0; i < steps; ++i) {
        const double a = measured.angleDegrees(i);
        QVERIFY2(!coversAlong(r.vertices, a, measured.distances[i] - offset + 0.5),
                 qPrintable(QString("step %1 at %2 degrees").arg(i).arg(a)));
        QVERIFY(polygonReach(r.vertices, a) <= measured.distances[i] - offset);
    }
    // And not shrunk needlessly: most of the measured area is kept.
    QVector<QPoint> full;
    for (int i = 0; i < steps; ++i)
        full << PolarToXY(float(measured.distances[i] - offset), degreesToRadians(float(measured.angleDegrees(i))));
    const double kept = area(radialPolygon(r.vertices)) / area(radialPolygon(full));
    QVERIFY2(kept > 0.93 && kept <= 1.0, qPrintable(QString::number(kept)));
}

void TestTeachIn::regionClipsTheArea()
{
    // Nothing within range (every value at the clamp): the area fills the region, cut at the range.
    const QVector<ScanRevolution> empty{revolution([](double) { return 6000; })};
    const QRectF region(-1000, -500, 2000, 2500);
    TeachResult r = teachContour(empty, settings(TeachMethod::Minimum, 100, region));
    QCOMPARE(r.status, TeachStatus::Taught);
    QVERIFY(covers(r.vertices, 950, 1950));
    QVERIFY(covers(r.vertices, -950, 1950));
    QVERIFY(covers(r.vertices, -950, -450));
    QVERIFY(!covers(r.vertices, 0, 2010));
    QVERIFY(!covers(r.vertices, 1010, 500));
    QVERIFY(!covers(r.vertices, 0, -510));
    for (const QPoint &v : r.vertices)
        QVERIFY(region.adjusted(-1, -1, 1, 1).contains(v));

    r = teachContour(empty, settings(TeachMethod::Minimum, 100, QRectF(-20000, -20000, 40000, 40000)));
    QCOMPARE(r.status, TeachStatus::Taught);
    QVERIFY(coversAlong(r.vertices, 45, 5880));
    QVERIFY(!coversAlong(r.vertices, 45, 5901));

    // A region ahead of the sensor, not around it: the steps whose contour reaches into it.
    const QVector<ScanRevolution> wall{revolution([](double a) { return flatWall(a, 3000, 6000); })};
    r = teachContour(wall, settings(TeachMethod::Average, 0, QRectF(-500, 1000, 1000, 1000)));
    QCOMPARE(r.status, TeachStatus::Taught);
    QVERIFY(covers(r.vertices, 0, 1990));
    QVERIFY(!covers(r.vertices, 0, 2010));
    QVERIFY(!covers(r.vertices, 1200, 1500));
}

void TestTeachIn::edges_data()
{
    QTest::addColumn<QVector<ScanRevolution>>("scans");
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<int>("offset");
    QTest::addColumn<TeachStatus>("status");
    const QVector<ScanRevolution> wall{revolution([](double) { return 2000; })};
    QTest::newRow("no revolution") << QVector<ScanRevolution>() << kWholeField << 0 << TeachStatus::NoRevolution;
    QTest::newRow("an empty revolution") << QVector<ScanRevolution>{ScanRevolution()} << kWholeField << 0
                                         << TeachStatus::NoRevolution;
    QTest::newRow("region without width") << wall << QRectF(0, 0, 0, 1000) << 0 << TeachStatus::EmptyRegion;
    QTest::newRow("region without height") << wall << QRectF(0, 0, 1000, 0) << 0 << TeachStatus::EmptyRegion;
    QTest::newRow("region behind the wall") << wall << QRectF(-500, 2500, 1000, 1000) << 0
                                            << TeachStatus::NothingInRegion;
    QTest::newRow("region in the blind quarter") << wall << QRectF(-1000, -3000, 2000, 1000) << 0
                                                 << TeachStatus::NothingInRegion;
    QTest::newRow("no return at all") << QVector<ScanRevolution>{revolution([](double) { return 0; })} << kWholeField
                                      << 0 << TeachStatus::NothingInRegion;
    QTest::newRow("object within the offset")
        << QVector<ScanRevolution>{revolution([](double a) { return std::abs(a - 30) < 2 ? 60 : 2000; })}
        << kWholeField << 100 << TeachStatus::TooClose;
    QTest::newRow("object within the offset, outside the region")
        << QVector<ScanRevolution>{revolution([](double a) { return std::abs(a - 30) < 2 ? 60 : 2000; })}
        << QRectF(-1000, 0, 1000, 3000) << 100 << TeachStatus::Taught;
}

void TestTeachIn::edges()
{
    QFETCH(QVector<ScanRevolution>, scans);
    QFETCH(QRectF, region);
    QFETCH(int, offset);
    QFETCH(TeachStatus, status);
    const TeachResult r = teachContour(scans, settings(TeachMethod::Average, offset, region));
    QCOMPARE(r.status, status);
    QCOMPARE(r.vertices.isEmpty(), status != TeachStatus::Taught);
}

void TestTeachIn::stepsWithoutReturnAreLeftOut()
{
    // No return between 80 and 100 degrees in any revolution, and one revolution blind at 45: the
    // others decide there, in either method.
    QVector<ScanRevolution> scans;
    for (int k = 0; k < 3; ++k)
        scans << revolution([k](double a) { return (a > 80 && a < 100) || (k == 0 && std::abs(a - 45) < 1) ? 0 : 2000; });
    for (TeachMethod method : {TeachMethod::Average, TeachMethod::Minimum}) {
        const TeachResult r = teachContour(scans, settings(method, 0));
        QCOMPARE(r.status, TeachStatus::Taught);
        for (const QPoint &v : r.vertices) {
            const double a = radiansToDegrees(XYToPolar(v).angle);
            QVERIFY2(a <= 80.5 || a >= 99.5, qPrintable(QString::number(a)));
        }
        QVERIFY(std::abs(polygonReach(r.vertices, 45) - 2000) < 2);
    }
}

void TestTeachIn::revolutionFromScanBuffers()
{
    auto scan = std::make_unique<ScanBuffers>();
    scan->ScanDistance[0] = 700;
    scan->ScanDistance[270] = 1234;
    ScanRevolution r = currentRevolution(*scan);
    QCOMPARE(r.distances.size(), 540);
    QCOMPARE(r.distances[0], 700);
    QCOMPARE(r.angleDegrees(0), 225.0);
    QCOMPARE(r.distances[270], 1234);
    QCOMPARE(r.angleDegrees(270), 90.0);
    QCOMPARE(r.angleDegrees(539), -44.5);

    // A streamed cloud, stored in scene orientation: straight ahead is negative Y.
    scan->LinkType = 1;
    QVERIFY(currentRevolution(*scan).distances.isEmpty());
    scan->CloudPointCount = 2700;
    scan->CloudDistanceX[1350] = 0;
    scan->CloudDistanceY[1350] = -1950;
    scan->CloudDistanceX[0] = 300;
    scan->CloudDistanceY[0] = 400;
    r = currentRevolution(*scan);
    QCOMPARE(r.distances.size(), 2700);
    QCOMPARE(r.distances[1350], 1950);
    QCOMPARE(r.angleDegrees(1350), 90.0);
    QCOMPARE(r.distances[0], 500);
    QCOMPARE(r.angleDegrees(0), -45.0);

    scan->LinkType = 2;
    QVERIFY(currentRevolution(*scan).distances.isEmpty());
}

FIELDSMITH_TEST_MAIN(TestTeachIn)
#include "tst_teach_in.moc"
