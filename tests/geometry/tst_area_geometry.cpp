/*
 * Checks how area outlines are built from vertices, derived from one another along a group's three
 * outputs, and cached. Exact results are compared as points, paths or bounding rectangles; filled
 * shapes are painted into a small image and probed at chosen points. Vertices are model points
 * with Y pointing ahead of the sensor, while outlines are scene points with Y pointing down, so a
 * model point (x, y) appears at (x, -y) and everything ahead has a negative scene Y. The later
 * tests feed whole groups through the chain, where each output hands an outline to the next, and
 * then through the cache that carries those outlines between computations.
 */
#include "area_geometry.h"
#include "area_model.h"
#include "outline_cache.h"
#include "test_main.h"

#include <QPainter>

using namespace fieldsmith;

namespace {

// 400 x 400 pixels showing scene -4000..4000 mm in both directions: 20 mm per pixel.
constexpr double PixelsPerMm = 0.05;

// Puts the sensor, scene (0, 0), at pixel (200, 200) and keeps scene Y pointing down. The
// painter's antialiasing stays off, so a pixel is either pure black or pure white, which the exact
// colour comparisons in covers() and blank() depend on.
QImage render(const QPainterPath &path)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(200, 200);
    painter.scale(PixelsPerMm, PixelsPerMm);
    painter.fillPath(path, Qt::black);
    return image;
}

// Whether the area covers scene point (x, y): the rendered pixel there is black.
bool covers(const QImage &image, double x, double y)
{
    // The cast drops the fraction: scene (-950, -1950) gives 152.5 and 102.5, so pixel (152, 102).
    // Probes must stay inside -4000..4000, since 4000 itself would land on pixel 400, one past the
    // image. Keep them a few pixels from an edge too; 50 mm is 2.5 pixels.
    const QPoint p(static_cast<int>(200 + x * PixelsPerMm), static_cast<int>(200 + y * PixelsPerMm));
    return image.pixel(p) == qRgb(0, 0, 0);
}

bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Centred on the sensor, so turning Y around between model and scene leaves it unchanged. Its
// height, 2 * half, is what the Ratio expectations divide by.
QPainterPath square(double half)
{
    QPainterPath p;
    p.addRect(-half, -half, 2 * half, 2 * half);
    return p;
}

using Points = QVector<QPoint>;
using ScenePoints = QVector<QPointF>;

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. A new test therefore has to be declared here as well as defined.
class TestAreaGeometry : public QObject {
    Q_OBJECT
private slots:
    void radialOrder_data();
    void radialOrder();
    void rectangleWithSensorOnEdge();
    void arcSectorEitherOrder();
    void arcAcrossTheSeamCoversTheOtherSide();
    void dependentOutlines_data();
    void dependentOutlines();
    void ratio();
    void outputOutlineValidity_data();
    void outputOutlineValidity();
    void groupChainInOrder();
    void groupChainCarriesSourcesPastEmptyOutputs();
    void outlineCacheRecomputesOnlyOnChange();
};

void TestAreaGeometry::radialOrder_data()
{
    QTest::addColumn<Points>("vertices");
    QTest::addColumn<ScenePoints>("expected");
    const QPointF o(0, 0);
    // The corners lie at about 63, 76, 53 and 34 degrees in the order given, so the expected order
    // is fourth, third, first, second, with Y negated.
    QTest::newRow("rectangle corners in angle order")
        << Points{{500, 1000}, {500, 2000}, {1500, 2000}, {1500, 1000}}
        << ScenePoints{o, {1500, -1000}, {1500, -2000}, {500, -1000}, {500, -2000}, o};
    // Both vertices lie at 45 degrees and just one survives. It is chosen by its place in the
    // input, not by its distance: here the farther one stays, in the next row the nearer one.
    QTest::newRow("same ray: the later vertex wins")
        << Points{{1000, 1000}, {2000, 2000}} << ScenePoints{o, {2000, -2000}, o};
    QTest::newRow("same ray, other order")
        << Points{{2000, 2000}, {1000, 1000}} << ScenePoints{o, {1000, -1000}, o};
    // Pins where the angle range begins. Straight behind counts as -90 degrees and comes first;
    // (-1, -1000), a hair to its left, counts as almost 270 and comes last. A range starting at
    // -180 would put these two side by side.
    QTest::newRow("straight behind first, just left of it last")
        << Points{{1000, 0}, {-1, -1000}, {0, 1000}, {0, -1000}}
        << ScenePoints{o, {0, 1000}, {1000, 0}, {0, -1000}, {-1, 1000}, o};
    QTest::newRow("no vertex: the sensor twice") << Points{} << ScenePoints{o, o};
}

void TestAreaGeometry::radialOrder()
{
    QFETCH(Points, vertices);
    QFETCH(ScenePoints, expected);
    const QPolygonF polygon = radialPolygon(vertices);
    QCOMPARE(ScenePoints(polygon.begin(), polygon.end()), expected);
    // The path holds the same points.
    const QPainterPath path = radialPolygonPath(vertices);
    QCOMPARE(path.elementCount(), expected.size());
    for (int i = 0; i < path.elementCount(); ++i)
        QCOMPARE(QPointF(path.elementAt(i)), expected[i]);
    // The wire order: the same vertices as model points, without the sensor at either end.
    Points wire;
    // Skips the first and last expected points, which are the sensor, and negates Y to get back to
    // model points. With no vertices the list is just the sensor twice, so the loop adds nothing.
    for (int i = 1; i + 1 < expected.size(); ++i)
        wire << QPoint(int(expected[i].x()), int(-expected[i].y()));
    // The namespace is spelled out because the test slot of the same name hides the function
    // inside this class.
    QCOMPARE(fieldsmith::radialOrder(vertices), wire);
    // The limit applies after sorting: for the rectangle row the one vertex kept is (1500, 1000),
    // the lowest angle, not (500, 1000), the first in the input.
    QCOMPARE(fieldsmith::radialOrder(vertices, 1), wire.mid(0, 1));
    QVERIFY(fieldsmith::radialOrder(vertices, 0).isEmpty());
}

void TestAreaGeometry::rectangleWithSensorOnEdge()
{
    // Drawn as sensor, corners by angle, sensor: exactly the rectangle.
    const QImage image = render(radialPolygonPath({{-1000, 0}, {-1000, 2000}, {1000, 2000}, {1000, 0}}));
    QVERIFY(covers(image, -950, -1950));
    QVERIFY(covers(image, 950, -1950));
    QVERIFY(covers(image, -950, -50));
    QVERIFY(covers(image, 950, -50));
    QVERIFY(!covers(image, -1050, -1000));
    QVERIFY(!covers(image, 1050, -1000));
    QVERIFY(!covers(image, 0, -2050));
    QVERIFY(!covers(image, 0, 50));
}

void TestAreaGeometry::arcSectorEitherOrder()
{
    // The two vertices lie at different distances, 2000 and 1000, yet the sector must reach 2000
    // over its whole sweep in both orders. The probe at 87 degrees and r 1900 would fail if the
    // radius shrank towards the nearer vertex.
    const QImage forward = render(arcSector({2000, 0}, {0, 1000}));
    const QImage backward = render(arcSector({0, 1000}, {2000, 0}));
    QCOMPARE(forward, backward);
    // A quarter pie of radius 2000 from 0 to 90 degrees: scene upper right.
    QVERIFY(covers(forward, 1343, -1343));   // r 1900, 45 degrees
    QVERIFY(covers(forward, 100, -1900));    // 87 degrees
    QVERIFY(covers(forward, 1900, -100));    // 3 degrees
    QVERIFY(!covers(forward, 1485, -1485));  // r 2100
    QVERIFY(!covers(forward, -200, -1000));  // 101 degrees
    QVERIFY(!covers(forward, 1000, 180));    // -10 degrees
}

void TestAreaGeometry::arcAcrossTheSeamCoversTheOtherSide()
{
    // -45 and 225 degrees: the sweep runs from -45 up through the front, never across the back.
    const QImage image = render(arcSector({1000, -1000}, {-1000, -1000}));
    QVERIFY(covers(image, 0, -1300));    // straight ahead
    QVERIFY(covers(image, 1300, 0));
    QVERIFY(covers(image, -1300, 0));
    QVERIFY(!covers(image, 0, 1300));    // straight behind
}

void TestAreaGeometry::dependentOutlines_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("d");
    QTest::addColumn<ScenePoints>("inside");
    QTest::addColumn<ScenePoints>("outside");
    // Source: the square +-2000 around the sensor, 4000 mm high.
    QTest::newRow("straight cut at d")
        << int(Straight) << 1000 << ScenePoints{{0, -900}, {1500, -900}, {1500, 1500}}
        << ScenePoints{{0, -1100}, {-1500, -1900}};
    QTest::newRow("straight beyond the source keeps all")
        << int(Straight) << 5000 << ScenePoints{{0, -1900}, {-1900, 1900}, {1900, -1900}} << ScenePoints{};
    QTest::newRow("straight at 0 keeps what is behind")
        << int(Straight) << 0 << ScenePoints{{0, 100}, {1900, 1900}} << ScenePoints{{0, -100}, {1900, -100}};
    // The outside points separate the two limits: (1200, -1200) lies inside the source but at r
    // 1697, past the radius, while (0, 500) is well within the radius and fails because it is
    // straight behind, outside the field of view.
    QTest::newRow("fan of radius d inside the field of view")
        << int(Fan) << 1500 << ScenePoints{{0, -1400}, {1400, 0}, {-1400, 0}, {1000, 500}}
        << ScenePoints{{0, -1600}, {1200, -1200}, {0, 500}, {0, 1400}};
}

void TestAreaGeometry::dependentOutlines()
{
    QFETCH(int, shape);
    QFETCH(int, d);
    QFETCH(ScenePoints, inside);
    QFETCH(ScenePoints, outside);
    const OutputOutline out = outputOutline(shape, {QPoint(0, d)}, square(2000), 12000, 12000, true);
    QVERIFY(out.valid);
    // Straight and Fan hand on exactly what they draw; Ratio differs, see ratio().
    QCOMPARE(out.passedOn, out.area);
    const QImage image = render(out.area);
    for (const QPointF &p : inside)
        QVERIFY2(covers(image, p.x(), p.y()), qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPointF &p : outside)
        QVERIFY2(!covers(image, p.x(), p.y()), qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    // The vertex X is ignored.
    QCOMPARE(outputOutline(shape, {QPoint(777, d)}, square(2000), 12000, 12000, true).area, out.area);
}

void TestAreaGeometry::ratio()
{
    const QPainterPath source = square(2000);
    // The scale is the wanted height over the source's height, 1000 / 4000 = 0.25, and it is
    // capped at 1: 5000 / 4000 would be 1.25, but a source is never enlarged.
    QCOMPARE(ratioScale(source, 1000), 0.25);
    QCOMPARE(ratioScale(source, 5000), 1.0);
    QCOMPARE(ratioScale(source, 4000), 1.0);

    const OutputOutline quarter = outputOutline(Ratio, {QPoint(0, 1000)}, source, 12000, 12000, true);
    QVERIFY(quarter.valid);
    QCOMPARE(quarter.scale, 0.25);
    QCOMPARE(quarter.passedOn, source);  // the next output derives from the unshrunk source
    QCOMPARE(quarter.area.boundingRect(), QRectF(-500, -500, 1000, 1000));
    QCOMPARE(ratioOutline(source, 1000), quarter.area);
    const QImage image = render(quarter.area);
    QVERIFY(covers(image, 450, -450));
    QVERIFY(covers(image, -450, 450));
    QVERIFY(!covers(image, 550, 0));
    QVERIFY(!covers(image, 0, -550));

    const OutputOutline full = outputOutline(Ratio, {QPoint(0, 5000)}, source, 12000, 12000, true);
    QCOMPARE(full.area.boundingRect(), source.boundingRect());

    // Nothing to draw is not the same as an invalid shape: a radius of 0 or an empty source has to
    // end in a blank image.
    QVERIFY(blank(render(outputOutline(Fan, {QPoint(0, 0)}, source, 12000, 12000, true).area)));
    QVERIFY(blank(render(outputOutline(Straight, {QPoint(0, 1000)}, QPainterPath(), 12000, 12000, true).area)));
}

void TestAreaGeometry::outputOutlineValidity_data()
{
    // Shapes are plain integers here so that rows can also pass codes that name no shape, such as
    // 6 and -1. The rows fix these rules: an Arc takes exactly two vertices, and Straight, Fan and
    // Ratio take exactly one and need dependentAllowed, which is false for Out 1 because it has no
    // output before it.
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<bool>("dependentAllowed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("polygon without vertices") << 0 << 0 << false << true;
    QTest::newRow("rectangle with three vertices") << 2 << 3 << false << true;
    QTest::newRow("arc with two") << 1 << 2 << false << true;
    QTest::newRow("arc with one") << 1 << 1 << false << false;
    QTest::newRow("arc with three") << 1 << 3 << false << false;
    QTest::newRow("straight on out 1") << 3 << 1 << false << false;
    QTest::newRow("ratio on out 1") << 5 << 1 << false << false;
    QTest::newRow("fan on out 2") << 4 << 1 << true << true;
    QTest::newRow("fan with two vertices") << 4 << 2 << true << false;
    QTest::newRow("straight without vertex") << 3 << 0 << true << false;
    QTest::newRow("code 6") << 6 << 1 << true << false;
    QTest::newRow("code -1") << -1 << 0 << true << false;
}

void TestAreaGeometry::outputOutlineValidity()
{
    QFETCH(int, shape);
    QFETCH(int, vertexCount);
    QFETCH(bool, dependentAllowed);
    QFETCH(bool, valid);
    Points vertices;
    for (int i = 0; i < vertexCount; ++i)
        vertices << QPoint(1000 * (i + 1), 500);
    const OutputOutline out = outputOutline(shape, vertices, square(2000), 12000, 12000, dependentAllowed);
    QCOMPARE(out.valid, valid);
    // An invalid output must leave both paths empty, so that no stale or partial outline can reach
    // the next output.
    if (!valid)
        QVERIFY(out.area.isEmpty() && out.passedOn.isEmpty());
}

namespace {

// Out 1: 2000 mm wide, 4000 mm ahead of the sensor.
AreaGroup tallRectangleGroup()
{
    AreaGroup g;
    g.out1Shape = Rectangle;
    g.out1Points = {{-1000, 0}, {-1000, 4000}, {1000, 4000}, {1000, 0}};
    return g;
}

} // namespace

void TestAreaGeometry::groupChainInOrder()
{
    AreaGroup g = tallRectangleGroup();
    g.out2Shape = Ratio;
    g.out2Points = {{0, 2000}};
    g.out3Shape = Straight;
    g.out3Points = {{0, 3000}};
    const GroupOutlines o = groupOutlines(g, 12000, 12000);
    const QPainterPath out1 = radialPolygonPath(g.out1Points);
    QCOMPARE(o.outputs[0].area, out1);
    QCOMPARE(o.outputs[0].polygon, radialPolygon(g.out1Points));
    // Out 2 shrinks Out 1 to half, but passes the unshrunk outline on to Out 3.
    QCOMPARE(o.outputs[1].scale, 0.5);
    // The rectangle spans scene Y -4000 to 0 and shrinks to -2000 to 0, which shows that scaling
    // is about the sensor and not about the shape's centre.
    QCOMPARE(o.outputs[1].area.boundingRect(), QRectF(-500, -2000, 1000, 2000));
    QCOMPARE(o.sources.out2, out1);
    QCOMPARE(o.sources.out3, out1);
    const QImage image = render(o.outputs[2].area);
    // This point tells the two possible sources apart: Out 2's shrunk area ends at 500 mm sideways
    // and 2000 mm ahead, so covering (900, -2900) is possible only from the unshrunk outline.
    QVERIFY(covers(image, 900, -2900));
    QVERIFY(!covers(image, 900, -3100));
    QVERIFY(!covers(image, 1100, -1000));

    // Out 3 Fan from an Out 2 Straight: clipped twice.
    g.out2Shape = Straight;
    g.out2Points = {{0, 1000}};
    g.out3Shape = Fan;
    g.out3Points = {{0, 800}};
    const GroupOutlines fan = groupOutlines(g, 12000, 12000);
    QCOMPARE(fan.sources.out3, fan.outputs[1].area);
    const QImage fanImage = render(fan.outputs[2].area);
    QVERIFY(covers(fanImage, 0, -700));
    // 900 mm ahead is still within Out 2's cut at 1000, so it is the fan's radius of 800 that
    // excludes it.
    QVERIFY(!covers(fanImage, 0, -900));
    QVERIFY(!covers(fanImage, 0, 100));  // Out 1 lies ahead of the sensor only
}

void TestAreaGeometry::groupChainCarriesSourcesPastEmptyOutputs()
{
    AreaGroup g = tallRectangleGroup();
    g.out2Shape = Straight;
    g.out2Points = {{0, 1500}};
    g.out3Shape = Ratio;
    g.out3Points = {{0, 1000}};
    const QPainterPath out1 = radialPolygonPath(g.out1Points);

    // Without carried sources an output that draws nothing leaves the next one with nothing.
    AreaGroup broken = g;
    // An Arc with a single vertex is invalid, which makes Out 1 draw nothing while the rest of the
    // group stays usable.
    broken.out1Shape = Arc;
    broken.out1Points = {{1000, 0}};
    const GroupOutlines fresh = groupOutlines(broken, 12000, 12000);
    QVERIFY(!fresh.outputs[0].valid);
    // Validity depends on the shape and its vertices, not on the source: Out 2 stays valid
    // although it has nothing to cut.
    QVERIFY(fresh.outputs[1].valid);
    QVERIFY(fresh.outputs[1].area.isEmpty());
    QVERIFY(fresh.sources.out2.isEmpty());

    // With carried sources it keeps the one it had: here Out 1's outline from the computation before.
    ChainSources carried;
    // Called for its effect on carried, which is both read and updated. It leaves Out 1's outline
    // as the source for Out 2, and Out 2's cut at 1500 as the source for Out 3. The checks below
    // build on this state, so their order matters.
    groupOutlines(g, 12000, 12000, &carried);
    QCOMPARE(carried.out2, out1);
    const QPainterPath straight = carried.out3;
    QVERIFY(!straight.isEmpty());
    const GroupOutlines kept = groupOutlines(broken, 12000, 12000, &carried);
    QCOMPARE(kept.sources.out2, out1);
    QCOMPARE(kept.outputs[1].area, straightOutline(out1, 1500, 12000, 12000));
    // The failed Out 1 must not overwrite the carried source, or a second computation would lose
    // it.
    QCOMPARE(carried.out2, out1);

    // Out 2 drawing nothing leaves Out 3 with what Out 2 passed on last, not Out 1's outline.
    broken = g;
    // Two vertices make a Straight invalid. Out 1 draws again here, so falling back to its outline
    // would be possible and has to be ruled out.
    broken.out2Points = {{0, 1500}, {0, 2000}};
    const GroupOutlines skipped = groupOutlines(broken, 12000, 12000, &carried);
    QVERIFY(!skipped.outputs[1].valid);
    QCOMPARE(skipped.sources.out3, straight);
    QCOMPARE(skipped.outputs[2].passedOn, straight);
}

void TestAreaGeometry::outlineCacheRecomputesOnlyOnChange()
{
    AreaModel model;
    model.groups[5] = tallRectangleGroup();
    model.groups[5].out2Shape = Straight;
    model.groups[5].out2Points = {{0, 1500}};
    model.currentGroup = 5;
    // The cache is given the model once and is never told about edits; the test changes the model
    // directly and expects the next call to outlines() to notice.
    OutlineCache cache(&model, 12000, 12000);
    const QPainterPath first = cache.outlines().outputs[1].area;
    QCOMPARE(cache.computations(), 1);
    cache.outlines();
    QCOMPARE(cache.computations(), 1);

    // An edit of Out 1 shows in Out 2 at the next look, whichever item looks first.
    model.groups[5].out1Points[1] = QPoint(-1000, 1000);
    QVERIFY(cache.outlines().outputs[1].area != first);
    QCOMPARE(cache.computations(), 2);

    // Another group with the same content needs no work; another extent does.
    model.groups[9] = model.groups[5];
    // Switching groups alone does not count as a change: the comparison is by content, so an equal
    // group 9 reuses the result for group 5.
    model.currentGroup = 9;
    cache.outlines();
    QCOMPARE(cache.computations(), 2);
    cache.setSceneSize(24000, 24000);
    cache.outlines();
    QCOMPARE(cache.computations(), 3);

    // A current group beyond 63 reads group 63, which is empty: the sensor twice.
    model.currentGroup = 70;
    QCOMPARE(cache.outlines().outputs[0].polygon, radialPolygon({}));
    QCOMPARE(cache.computations(), 4);

    // The carried source: Out 1 drawing nothing leaves Out 2 on the outline Out 1 drew last.
    model.currentGroup = 5;
    // This look has to come before Out 1 is emptied. The last computation was for the empty group
    // 63, and it is this one that makes the edited rectangle the outline Out 1 drew last.
    const QPainterPath straight = cache.outlines().outputs[1].area;
    model.groups[5].out1Points.clear();
    model.groups[5].out1Shape = Arc;
    QCOMPARE(cache.outlines().outputs[1].area, straight);
}

// The class with Q_OBJECT lives in a source file, so the generated moc code is included below,
// after the class definition it needs.
FIELDSMITH_TEST_MAIN(TestAreaGeometry)
#include "tst_area_geometry.moc"
