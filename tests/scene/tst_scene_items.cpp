#include "area_geometry.h"
#include "area_model.h"
#include "option_scene.h"
#include "paint_out.h"
#include "paint_scan.h"
#include "scan_buffers.h"
#include "teach_region_item.h"
#include "test_main.h"

#include <QGraphicsScene>
#include <QPainter>

#include <memory>

using namespace fieldsmith;

namespace {

const QColor Out1Colour(255, 255, 128);
const QColor Out2Colour(255, 128, 0);
const QColor Out3Colour(255, 0, 0);

// Source-over of `top` with `alpha` onto an opaque pixel.
QRgb over(const QColor &top, int alpha, QRgb below)
{
    const auto mix = [alpha](int t, int b) { return (t * alpha + b * (255 - alpha) + 127) / 255; };
    return qRgb(mix(top.red(), qRed(below)), mix(top.green(), qGreen(below)), mix(top.blue(), qBlue(below)));
}

const QRgb White = qRgb(255, 255, 255);

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

QString describe(QRgb c) { return QString("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// The scene controller's scene, rendered into an image: `halfExtent` mm around the sensor on
// `pixels` square pixels.
struct SceneFixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QGraphicsScene scene;
    QList<QGraphicsItem *> background;
    int type = 0;
    std::unique_ptr<OPTION_SCENE> controller;
    double halfExtent = 4000;
    int pixels = 400;

    AreaGroup &group() { return model->groups[0]; }
    void build() { controller = std::make_unique<OPTION_SCENE>(type, &scene, model.get(), scan.get(), &background); }

    QImage render()
    {
        QImage image(pixels, pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, pixels, pixels),
                     QRectF(-halfExtent, -halfExtent, 2 * halfExtent, 2 * halfExtent));
        return image;
    }
    QRgb at(const QImage &image, double x, double y) const
    {
        const double k = pixels / (2 * halfExtent);
        return image.pixel(static_cast<int>((x + halfExtent) * k), static_cast<int>((y + halfExtent) * k));
    }
};

#define EXPECT_PIXEL(image, fixture, x, y, colour)                                                    \
    QVERIFY2(near((fixture).at(image, x, y), colour),                                                \
             qPrintable(QString("(%1, %2): %3, expected %4")                                         \
                            .arg(x).arg(y).arg(describe((fixture).at(image, x, y)), describe(colour))))

} // namespace

class TestSceneItems : public QObject {
    Q_OBJECT
private slots:
    void polygonInAngleOrder();
    void arcSameInBothVertexOrders();
    void dependentShapesOfOut2_data();
    void dependentShapesOfOut2();
    void editedOutputOnTop();
    void straightOut2FollowsOut1EditInOneRender();
    void out3BuildsOnOut2AndOut1KeepsLastOutline();
    void serialScanStyles_data();
    void serialScanStyles();
    void ethernetCloud();
    void cloudLooksAsDrawnPointByPoint();
    void teachRegionDrawnForward();
};

void TestSceneItems::polygonInAngleOrder()
{
    SceneFixture f;
    f.group().out1Shape = Rectangle;
    f.group().out1Points = {{-1000, 0}, {-1000, 2000}, {1000, 2000}, {1000, 0}};
    f.build();
    const QImage image = f.render();
    const QRgb edited = over(Out1Colour, 200, White);
    // Sensor, corners by angle, sensor: exactly the rectangle, the sensor on its edge.
    EXPECT_PIXEL(image, f, -950, -1950, edited);
    EXPECT_PIXEL(image, f, 950, -1950, edited);
    EXPECT_PIXEL(image, f, -950, -100, edited);
    EXPECT_PIXEL(image, f, 950, -100, edited);
    EXPECT_PIXEL(image, f, -1100, -1000, White);
    EXPECT_PIXEL(image, f, 0, -2100, White);
    EXPECT_PIXEL(image, f, 500, 100, White);

    // The same corners listed in another order draw the same area.
    f.group().out1Points = {{1000, 2000}, {-1000, 0}, {1000, 0}, {-1000, 2000}};
    QCOMPARE(f.render(), image);
}

void TestSceneItems::arcSameInBothVertexOrders()
{
    SceneFixture f;
    f.group().out1Shape = Arc;
    f.group().out1Points = {{2000, 0}, {0, 1000}};
    f.build();
    const QImage forward = f.render();
    f.group().out1Points = {{0, 1000}, {2000, 0}};
    QCOMPARE(f.render(), forward);
    const QRgb edited = over(Out1Colour, 200, White);
    EXPECT_PIXEL(forward, f, 1343, -1343, edited);  // r 1900 at 45 degrees
    EXPECT_PIXEL(forward, f, 1900, -100, edited);
    EXPECT_PIXEL(forward, f, 100, -1900, edited);
    EXPECT_PIXEL(forward, f, 1485, -1485, White);   // r 2100
    EXPECT_PIXEL(forward, f, -300, -1000, White);   // beyond 90 degrees
    EXPECT_PIXEL(forward, f, 1000, 200, White);     // below 0 degrees

    // An Arc without exactly two vertices draws nothing.
    f.group().out1Points = {{2000, 0}};
    const QImage none = f.render();
    EXPECT_PIXEL(none, f, 1343, -1343, White);
}

void TestSceneItems::dependentShapesOfOut2_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("d");
    QTest::addColumn<QVector<QPointF>>("out2");        // covered by Out 2 (over Out 1)
    QTest::addColumn<QVector<QPointF>>("out1Only");    // Out 1 without Out 2
    // Out 1: the rectangle 2000 mm wide and 4000 mm deep ahead of the sensor.
    QTest::newRow("straight cut at d") << int(Straight) << 1500
                                       << QVector<QPointF>{{-900, -1400}, {900, -100}}
                                       << QVector<QPointF>{{-900, -1600}, {900, -3900}};
    QTest::newRow("straight beyond out 1 covers all") << int(Straight) << 6000
                                                      << QVector<QPointF>{{-900, -3900}, {900, -100}}
                                                      << QVector<QPointF>{};
    QTest::newRow("fan of radius d") << int(Fan) << 1500
                                     << QVector<QPointF>{{0, -1400}, {900, -1100}}
                                     << QVector<QPointF>{{0, -1600}, {900, -1300}};
    QTest::newRow("ratio at quarter size") << int(Ratio) << 1000
                                           << QVector<QPointF>{{200, -900}, {-200, -100}}
                                           << QVector<QPointF>{{0, -1100}, {400, -500}, {-400, -500}};
    QTest::newRow("ratio never enlarges") << int(Ratio) << 5000
                                          << QVector<QPointF>{{900, -3900}, {-900, -100}}
                                          << QVector<QPointF>{};
}

void TestSceneItems::dependentShapesOfOut2()
{
    QFETCH(int, shape);
    QFETCH(int, d);
    QFETCH(QVector<QPointF>, out2);
    QFETCH(QVector<QPointF>, out1Only);
    SceneFixture f;
    f.group().out1Shape = Polygon;
    f.group().out1Points = {{-1000, 0}, {-1000, 4000}, {1000, 4000}, {1000, 0}};
    f.group().out2Shape = shape;
    f.group().out2Points = {{0, d}};
    f.model->currentOutput = 1;
    f.build();
    f.controller->CoordTableUpdatePointItem();  // Out 2 on top
    const QImage image = f.render();
    const QRgb out1 = over(Out1Colour, 125, White);
    const QRgb both = over(Out2Colour, 200, out1);
    for (const QPointF &p : out2)
        EXPECT_PIXEL(image, f, p.x(), p.y(), both);
    for (const QPointF &p : out1Only)
        EXPECT_PIXEL(image, f, p.x(), p.y(), out1);
    EXPECT_PIXEL(image, f, 1500, -1000, White);
}

void TestSceneItems::editedOutputOnTop()
{
    SceneFixture f;
    f.group().out1Points = {{-1000, 0}, {-1000, 2000}, {1000, 2000}, {1000, 0}};
    f.group().out2Points = {{0, 0}, {0, 3000}, {2000, 3000}, {2000, 0}};
    f.group().out2Shape = Rectangle;
    f.build();
    const QPointF overlap(500, -1000);
    const QRgb white = White;

    // Editing Out 1: Out 1 on top at alpha 200, Out 2 below at 125.
    f.controller->CoordTableUpdatePointItem();
    QImage image = f.render();
    EXPECT_PIXEL(image, f, overlap.x(), overlap.y(), over(Out1Colour, 200, over(Out2Colour, 125, white)));
    EXPECT_PIXEL(image, f, -500, -1000, over(Out1Colour, 200, white));
    EXPECT_PIXEL(image, f, 1500, -2500, over(Out2Colour, 125, white));

    // Switching to Out 2 changes the stacking and the opacities at the next repaint.
    f.model->currentOutput = 1;
    f.controller->CoordTableUpdatePointItem();
    image = f.render();
    EXPECT_PIXEL(image, f, overlap.x(), overlap.y(), over(Out2Colour, 200, over(Out1Colour, 125, white)));
    EXPECT_PIXEL(image, f, -500, -1000, over(Out1Colour, 125, white));
    EXPECT_PIXEL(image, f, 1500, -2500, over(Out2Colour, 200, white));
}

void TestSceneItems::straightOut2FollowsOut1EditInOneRender()
{
    SceneFixture f;
    f.group().out1Points = {{-1000, 0}, {-1000, 4000}, {1000, 4000}, {1000, 0}};
    f.group().out2Shape = Straight;
    f.group().out2Points = {{0, 1500}};
    f.build();
    // Editing Out 1 puts it on top, so Out 2 is painted before the item it derives from.
    f.controller->CoordTableUpdatePointItem();
    QVERIFY(f.controller->paintOut2()->zValue() < f.controller->paintOut1()->zValue());
    const QRgb out1 = over(Out1Colour, 200, White);
    const QRgb both = over(Out1Colour, 200, over(Out2Colour, 125, White));
    QImage image = f.render();
    EXPECT_PIXEL(image, f, 500, -1000, both);
    EXPECT_PIXEL(image, f, 1500, -1000, White);

    // Out 1 widened to 3000 mm: the very next render cuts Out 2 from the new outline.
    QList<QPainterPath> announced;
    QObject::connect(f.controller->paintOut1(), &PAINT_OUT1::PaintOut1Path,
                     [&announced](const QPainterPath &path) { announced << path; });
    f.group().out1Points = {{-1500, 0}, {-1500, 4000}, {1500, 4000}, {1500, 0}};
    f.controller->UpdataPaintOutline();
    image = f.render();
    EXPECT_PIXEL(image, f, 1250, -1000, both);   // new part of Out 1, below d
    EXPECT_PIXEL(image, f, 1250, -2000, out1);   // new part of Out 1, beyond d
    EXPECT_PIXEL(image, f, -1250, -1400, both);
    EXPECT_PIXEL(image, f, 1600, -1000, White);
    // Out 1 still announces what it passes on, and Out 2 still stores it.
    QCOMPARE(announced.count(), 1);
    const QPainterPath widened = radialPolygonPath(f.group().out1Points);
    QCOMPARE(announced.first(), widened);
    QCOMPARE(f.controller->paintOut2()->sourcePath(), widened);
}

void TestSceneItems::out3BuildsOnOut2AndOut1KeepsLastOutline()
{
    SceneFixture f;
    f.group().out1Points = {{-1000, 0}, {-1000, 4000}, {1000, 4000}, {1000, 0}};
    f.group().out2Shape = Ratio;
    f.group().out2Points = {{0, 2000}};
    f.group().out3Shape = Straight;
    f.group().out3Points = {{0, 3000}};
    f.model->currentOutput = 2;
    f.build();
    f.controller->CoordTableUpdatePointItem();
    QImage image = f.render();
    const QRgb out1 = over(Out1Colour, 125, White);
    // Out 2 is Out 1 at half size; Out 3 is cut from the unshrunk Out 1 outline Out 2 handed on.
    const QRgb all = over(Out3Colour, 200, over(Out2Colour, 125, out1));
    EXPECT_PIXEL(image, f, 400, -1900, all);
    EXPECT_PIXEL(image, f, 900, -2900, over(Out3Colour, 200, out1));
    EXPECT_PIXEL(image, f, 900, -3100, out1);

    // Out 1 turns into an Arc with one vertex: it draws nothing, and the others keep the last outline.
    f.group().out1Shape = Arc;
    f.group().out1Points = {{1000, 0}};
    image = f.render();
    EXPECT_PIXEL(image, f, 400, -1900, over(Out3Colour, 200, over(Out2Colour, 125, White)));
    EXPECT_PIXEL(image, f, 900, -2900, over(Out3Colour, 200, White));
    EXPECT_PIXEL(image, f, 900, -3100, White);
}

void TestSceneItems::serialScanStyles_data()
{
    QTest::addColumn<bool>("intensity");
    QTest::addColumn<int>("style");
    for (bool intensity : {false, true}) {
        const char *item = intensity ? "intensity" : "distance";
        QTest::newRow(qPrintable(QString("%1 graph").arg(item))) << intensity << 0;
        QTest::newRow(qPrintable(QString("%1 cloud").arg(item))) << intensity << 1;
        QTest::newRow(qPrintable(QString("%1 line").arg(item))) << intensity << 2;
    }
}

void TestSceneItems::serialScanStyles()
{
    QFETCH(bool, intensity);
    QFETCH(int, style);
    SceneFixture f;
    f.group().out1Shape = Arc;  // no area and no centre handle in the way
    f.halfExtent = 2500;
    f.pixels = 1000;             // 5 mm per pixel
    f.build();
    f.controller->ChangeScaleSize(0.2);  // as the view would: 0.2 px per mm, points two pixels wide
    uint16_t *values = intensity ? f.scan->ScanIntensity : f.scan->ScanDistance;
    for (int i = 0; i < ScanBuffers::ScanValueCount; ++i)
        values[i] = 2000;
    values[0] = 1000;    // 135 degrees on screen: behind the sensor on its left
    values[270] = 1000;  // straight ahead
    f.scan->DisplayMode = style;
    const QImage image = f.render();

    const QColor ink = intensity ? QColor(Qt::blue) : QColor(Qt::green);
    const QRgb fill = intensity ? over(QColor(0, 0, 255), 50, White) : over(QColor(0, 255, 0), 80, White);
    switch (style) {
    case 0:  // a filled fan from the sensor through the points
        EXPECT_PIXEL(image, f, 1000, -1000, fill);
        EXPECT_PIXEL(image, f, 0, -800, fill);
        EXPECT_PIXEL(image, f, 0, -1600, White);  // the notch of index 270
        EXPECT_PIXEL(image, f, 0, 1000, White);   // blind quarter
        EXPECT_PIXEL(image, f, 1000, -2000, White);
        break;
    case 1:  // single points, the sensor included
        EXPECT_PIXEL(image, f, -707, 707, ink.rgb());
        EXPECT_PIXEL(image, f, 0, -1000, ink.rgb());
        // The sensor is a point of its own; the distance item, on top, draws it over the intensity one.
        EXPECT_PIXEL(image, f, 0, 0, QColor(Qt::green).rgb());
        EXPECT_PIXEL(image, f, 2000, 0, ink.rgb());  // index 450
        EXPECT_PIXEL(image, f, 0, -2000, White);
        EXPECT_PIXEL(image, f, -350, 350, White);
        EXPECT_PIXEL(image, f, 1000, -1000, White);
        break;
    case 2:  // the closed outline, unfilled
        EXPECT_PIXEL(image, f, -350, 350, ink.rgb());   // sensor to index 0
        EXPECT_PIXEL(image, f, 2000, 0, ink.rgb());
        EXPECT_PIXEL(image, f, 1000, -1000, White);
        EXPECT_PIXEL(image, f, 0, 1000, White);
        break;
    }
    // The other item draws its own buffer, which is all zeros: nothing of its colour away from the sensor.
    const QRgb other = intensity ? QColor(Qt::green).rgb() : QColor(Qt::blue).rgb();
    const QPoint sensor(f.pixels / 2, f.pixels / 2);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            QVERIFY((QPoint(x, y) - sensor).manhattanLength() < 6 || image.pixel(x, y) != other);
}

void TestSceneItems::ethernetCloud()
{
    SceneFixture f;
    f.group().out1Shape = Arc;
    f.halfExtent = 2500;
    f.pixels = 1000;
    f.build();
    f.controller->ChangeScaleSize(0.2);
    f.scan->LinkType = 1;
    f.scan->DisplayMode = 1;
    const QPoint cloud[] = {{1000, -1500}, {-1200, 300}, {500, 500}};
    for (int i = 0; i < 3; ++i) {
        f.scan->CloudDistanceX[i] = cloud[i].x();
        f.scan->CloudDistanceY[i] = cloud[i].y();
    }
    f.scan->CloudDistanceX[3] = 2000;  // beyond the count: not drawn
    f.scan->CloudDistanceY[3] = 2000;
    f.scan->CloudPointCount = 3;
    QImage image = f.render();
    const QRgb green = QColor(Qt::green).rgb();
    for (const QPoint &p : cloud)  // stored in scene orientation: drawn as they are
        EXPECT_PIXEL(image, f, p.x(), p.y(), green);
    EXPECT_PIXEL(image, f, 0, 0, green);
    EXPECT_PIXEL(image, f, 2000, 2000, White);

    // No point yet: only the sensor in Cloud style, nothing in Line style.
    f.scan->CloudPointCount = 0;
    image = f.render();
    EXPECT_PIXEL(image, f, 0, 0, green);
    EXPECT_PIXEL(image, f, 1000, -1500, White);
    f.scan->DisplayMode = 2;
    image = f.render();
    EXPECT_PIXEL(image, f, 0, 0, White);
}

// The cloud comes from a picture of its points' coverage, made once per revolution: the same
// pixels as the painter's drawPoints, point by point, over whatever lies below.
void TestSceneItems::cloudLooksAsDrawnPointByPoint()
{
    auto scan = std::make_unique<ScanBuffers>();
    scan->LinkType = 1;
    scan->DisplayMode = 1;
    double scale = 0.37;
    PAINT_OUTLINE item(20000, 20000, nullptr, scan.get(), &scale);
    const QTransform view = QTransform::fromTranslate(200.5, 150.25).scale(scale, scale);

    // One point per pixel at most, so the item keeps every one: apart, or close enough to overlap.
    // None shares the sensor's pixel.
    const auto setCloud = [&scan](int spacing, int offset) {
        int n = 0;
        for (int y = -350; y <= 350; y += spacing * 3)
            for (int x = -500; x <= 500; x += spacing)
                if (qAbs(y) > 30 && n < int(ScanBuffers::CloudCapacity)) {
                    scan->CloudDistanceX[n] = x + offset;
                    scan->CloudDistanceY[n++] = y + (x / spacing) % 3;
                }
        scan->CloudPointCount = n;
    };
    // Below the points: stripes of colour, so that the blend shows.
    bool striped = true;
    const auto ground = [&striped] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        for (int band = 0; striped && band < 10; ++band)
            p.fillRect(QRect(band * 40, 0, 40, 300), QColor::fromHsv(band * 36, 120, 230));
        return image;
    };
    const auto byItem = [&](bool antialiased) {
        QImage image = ground();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        p.setWorldTransform(view);
        item.paint(&p, nullptr, nullptr);
        return image;
    };
    const auto byPainter = [&](bool antialiased) {
        QVector<QPointF> points{view.map(QPointF(0, 0))};
        for (int i = 0; i < scan->CloudPointCount; ++i)
            points << view.map(QPointF(scan->CloudDistanceX[i], scan->CloudDistanceY[i]));
        QImage image = ground();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        p.setPen(QPen(QBrush(Qt::green), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawPoints(points.constData(), points.size());
        return image;
    };
    const auto largestDifference = [](const QImage &a, const QImage &b, int *differing) {
        int largest = 0;
        *differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))), qAbs(qBlue(p) - qBlue(q)));
                largest = qMax(largest, d);
                *differing += d > 0;
            }
        return largest;
    };

    // Points apart: each pixel is blended once, and exactly so.
    setCloud(20, 0);
    int differing = 0;
    QImage ours = byItem(true);
    QVERIFY(ours != ground());
    QCOMPARE(largestDifference(ours, byPainter(true), &differing), 0);
    QCOMPARE(item.cloudLayerDraws(), 1);

    // Overlapping points are laid on as one coverage: the painter rounds at every point, so over
    // colour a pixel that several points cover may differ from it by a step or two of 255.
    setCloud(3, 0);
    ours = byItem(true);
    QCOMPARE(item.cloudLayerDraws(), 2);
    const int largest = largestDifference(ours, byPainter(true), &differing);
    QVERIFY2(largest <= 2, qPrintable(QString("%1 at %2 pixels").arg(largest).arg(differing)));
    QVERIFY(differing > 0);  // the points do overlap
    // On the view's white only halves are rounded the other way: a step at most.
    striped = false;
    QVERIFY(largestDifference(byItem(true), byPainter(true), &differing) <= 1);
    striped = true;

    // The same revolution painted again, elsewhere below: the picture of the points is kept.
    QCOMPARE(byItem(true), ours);
    QCOMPARE(item.cloudLayerDraws(), 2);
    // A new revolution is drawn anew, and nothing of the last one stays; so is one of as many
    // points a little further on.
    setCloud(20, 7);
    QCOMPARE(largestDifference(byItem(true), byPainter(true), &differing), 0);
    QCOMPARE(item.cloudLayerDraws(), 3);
    const QImage before = byItem(true);
    setCloud(20, 9);
    QVERIFY(byItem(true) != before);
    QCOMPARE(largestDifference(byItem(true), byPainter(true), &differing), 0);
    QCOMPARE(item.cloudLayerDraws(), 4);
    // Zoomed: projected and drawn anew.
    scale = 0.5;
    const QTransform zoomed = QTransform::fromTranslate(200.5, 150.25).scale(scale, scale);
    {
        QImage image = ground();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setWorldTransform(zoomed);
        item.paint(&p, nullptr, nullptr);
        p.end();
        QVERIFY(image != before);
    }
    QCOMPARE(item.cloudLayerDraws(), 5);
    scale = 0.37;

    // Without antialiasing, as the view mostly paints: whole pixels, the same at any overlap.
    QCOMPARE(byItem(false), byPainter(false));
    QCOMPARE(item.cloudLayerDraws(), 6);
    setCloud(3, 0);
    QCOMPARE(byItem(false), byPainter(false));
    QCOMPARE(item.cloudLayerDraws(), 7);
}

void TestSceneItems::teachRegionDrawnForward()
{
    SceneFixture f;
    f.build();
    auto *region = new TeachRegionItem;  // the scene's
    f.scene.addItem(region);
    // Model x -500..500, y 200..1000: ahead of the sensor, so above it in the scene.
    region->setRegion(QRectF(-500, 200, 1000, 800));
    QImage image = f.render();
    const QRgb tinted = over(QColor(0, 120, 215), 40, White);
    EXPECT_PIXEL(image, f, 0, -600, tinted);
    EXPECT_PIXEL(image, f, -450, -250, tinted);
    EXPECT_PIXEL(image, f, 0, 600, White);
    EXPECT_PIXEL(image, f, 0, -1100, White);
    EXPECT_PIXEL(image, f, 600, -600, White);

    // Moved by the spin boxes: the old place is clear in the very next render.
    region->setRegion(QRectF(1000, -2000, 500, 500));
    image = f.render();
    EXPECT_PIXEL(image, f, 0, -600, White);
    EXPECT_PIXEL(image, f, 1250, 1750, tinted);
}

FIELDSMITH_TEST_MAIN(TestSceneItems)
#include "tst_scene_items.moc"
