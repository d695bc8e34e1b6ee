// The coverage of cloud points against the painter's own drawPoints: drawn onto a transparent
// image, the painter leaves each pixel's coverage in its alpha, overlaps and edges included.
#include "point_coverage.h"
#include "test_main.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

using namespace fieldsmith;

Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {
constexpr int W = 61;
constexpr int H = 47;

// The painter's own picture of the points, as the scan draws them.
QImage painted(const QVector<QPointF> &points, double penWidth, bool antialiased = true)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(QBrush(Qt::green), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPoints(points.constData(), points.size());
    return image;
}

QVector<QPointF> scattered(int count, double spread, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points << QPointF(W / 2.0 + (random.generateDouble() - 0.5) * spread * W,
                          H / 2.0 + (random.generateDouble() - 0.5) * spread * H);
    return points;
}
} // namespace

class TestPointCoverage : public QObject {
    Q_OBJECT
private slots:
    void sameCoverageAsThePainter_data();
    void sameCoverageAsThePainter();
    void clearLeavesAnEmptyMask();
};

void TestPointCoverage::sameCoverageAsThePainter_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<bool>("antialiased");

    // Lone points: every quarter and odd fraction of a pixel, both axes.
    QVector<QPointF> lone;
    const double fractions[] = {0, 0.25, 0.5, 0.75, 0.013, 0.49, 0.51, 0.987, 1 / 63.0};
    int n = 0;
    for (double fx : fractions) {
        for (double fy : fractions) {
            lone << QPointF(4 + (n % 9) * 6 + fx, 4 + (n / 9) * 5 + fy);
            ++n;
        }
    }
    QTest::newRow("lone points, pen 2") << lone << 2.0 << true;
    QTest::newRow("lone points, pen 3.25") << lone << 3.25 << true;
    QTest::newRow("lone points, pen 1.5") << lone << 1.5 << true;
    // A dense cloud: most pixels are covered by several points, blended one after another.
    QTest::newRow("dense cloud") << scattered(900, 0.6, 7) << 2.0 << true;
    QTest::newRow("dense cloud, wide pen") << scattered(400, 0.8, 11) << 4.5 << true;
    // A run along a line, one point every 0.3 pixel, as a close wall gives.
    QVector<QPointF> wall;
    for (int i = 0; i < 150; ++i)
        wall << QPointF(5.2 + i * 0.33, 20.7 + i * 0.11);
    QTest::newRow("wall") << wall << 2.0 << true;
    // Without antialiasing the painter fills the pixels whose centres a point's square holds.
    QTest::newRow("lone points, aliased") << lone << 2.0 << false;
    QTest::newRow("lone points, aliased, pen 3.25") << lone << 3.25 << false;
    QTest::newRow("dense cloud, aliased") << scattered(900, 0.6, 7) << 2.0 << false;
    QTest::newRow("over the edges, aliased") << scattered(500, 1.2, 3) << 2.0 << false;
    // Points on and beyond every edge are cut where the image ends.
    QTest::newRow("over the edges") << scattered(500, 1.2, 3) << 2.0 << true;
    QTest::newRow("on the edges") << QVector<QPointF>{{0, 0}, {0.4, 10.5}, {W, 20}, {W - 0.3, H - 0.2},
                                                      {30.5, -0.9}, {12, H + 0.7}, {-1.2, 5}, {W + 1.01, 9}}
                                  << 2.0 << true;
}

void TestPointCoverage::sameCoverageAsThePainter()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(double, penWidth);
    QFETCH(bool, antialiased);
    const QImage reference = painted(points, penWidth, antialiased);

    PointCoverage coverage;
    coverage.reset(W, H);
    for (const QPointF &p : points)
        coverage.addPoint(p.x(), p.y(), penWidth, antialiased);

    int covered = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int expected = qAlpha(reference.pixel(x, y));
            covered += expected > 0;
            QVERIFY2(coverage.coverageAt(x, y) == expected,
                     qPrintable(QString("(%1, %2): %3, the painter %4").arg(x).arg(y).arg(coverage.coverageAt(x, y)).arg(expected)));
        }
    }
    QVERIFY(covered > 0);
    QCOMPARE(int(coverage.touched().size()), covered);
}

void TestPointCoverage::clearLeavesAnEmptyMask()
{
    PointCoverage coverage;
    coverage.reset(W, H);
    for (const QPointF &p : scattered(50, 0.9, 5))
        coverage.addPoint(p.x(), p.y(), 2.0);
    QVERIFY(!coverage.touched().empty());
    coverage.clear();
    QVERIFY(coverage.touched().empty());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            QCOMPARE(int(coverage.coverageAt(x, y)), 0);
    // The next points start from nothing.
    const QVector<QPointF> one{{10.3, 10.6}};
    coverage.addPoint(10.3, 10.6, 2.0);
    const QImage reference = painted(one, 2.0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            QCOMPARE(int(coverage.coverageAt(x, y)), qAlpha(reference.pixel(x, y)));
}

FIELDSMITH_TEST_MAIN(TestPointCoverage)
#include "tst_point_coverage.moc"
