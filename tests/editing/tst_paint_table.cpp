#include "area_model.h"
#include "paint_table.h"
#include "test_main.h"

#include <QImage>

#include <memory>

using namespace fieldsmith;

namespace {

using Points = QVector<QPoint>;

constexpr int W = 200, H = 120, CX = W / 2, CY = H / 2;

struct Fixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    PAINT_TABLE thumb{3, model.get()};
    Fixture()
    {
        model->sceneWidth = model->sceneHeight = 12000;
        thumb.resize(W, H);
    }
    AreaGroup &group() { return model->groups[3]; }
    // The picture over a black background; (dx, dy) from the centre, screen Y down.
    QImage render()
    {
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        thumb.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    static QColor at(const QImage &image, int dx, int dy) { return image.pixelColor(CX + dx, CY + dy); }
};

bool isBackground(const QColor &c) { return c.red() < 8 && c.green() < 8 && c.blue() < 8; }
// Out 1's light yellow alone (over black): red and green high, blue about half.
bool isOut1(const QColor &c) { return c.red() > 180 && c.green() > 180 && c.blue() > 60 && c.blue() < 120; }
// Orange over yellow: green clearly below red, blue low.
bool isOut2OverOut1(const QColor &c) { return c.red() > 200 && c.green() > 100 && c.green() < 170 && c.blue() < 50; }

// A triangle-like Out 1 area reaching 4000 mm straight ahead, 3000 mm to each side.
const Points kOut1 = {QPoint(3000, 0), QPoint(0, 4000), QPoint(-3000, 0)};

} // namespace

class TestPaintTable : public QObject {
    Q_OBJECT
private slots:
    void emptyGroupShowsOnlyAxes();
    void farthestVertexAtFiftyPixels();
    void straightClipsOut1();
    void ratio_data();
    void ratio();
    void dependentParameterCountsForScale();
    void out3DependentOpacityFollowsEditedOutput();
    void arcIsAPieSlice();
    void brokenListsDrawNothing();
};

void TestPaintTable::emptyGroupShowsOnlyAxes()
{
    Fixture f;
    QCOMPARE(f.thumb.geometry(), QRect(0, 0, W, H));
    PAINT_TABLE fresh(0, f.model.get());
    QCOMPARE(fresh.geometry(), QRect(0, 0, 40, 100));

    const QImage image = f.render();
    int axisPixels = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (isBackground(c))
                continue;
            // Grey, on one of the two axes through the centre.
            QVERIFY2(x == CX || y == CY, qPrintable(QString("pixel at %1,%2").arg(x).arg(y)));
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            ++axisPixels;
        }
    }
    QVERIFY(axisPixels > (W + H) / 4);  // dotted, so not every pixel
}

void TestPaintTable::farthestVertexAtFiftyPixels()
{
    Fixture f;
    f.group().out1Points = kOut1;
    const QImage image = f.render();
    QVERIFY(isOut1(Fixture::at(image, 2, -45)));
    QVERIFY(isOut1(Fixture::at(image, 30, -3)));
    QVERIFY(isBackground(Fixture::at(image, 2, -53)));
    QVERIFY(isBackground(Fixture::at(image, 40, -30)));
    QVERIFY(isBackground(Fixture::at(image, 5, 5)));  // nothing behind the sensor
}

void TestPaintTable::straightClipsOut1()
{
    Fixture f;
    f.group().out1Points = kOut1;
    f.group().out2Shape = Straight;
    f.group().out2Points = {QPoint(0, 2000)};
    const QImage image = f.render();
    QVERIFY(isOut2OverOut1(Fixture::at(image, 3, -12)));
    QVERIFY(isOut2OverOut1(Fixture::at(image, 30, -5)));
    QVERIFY(isOut1(Fixture::at(image, 3, -35)));  // beyond 2000 mm: Out 1 alone
    QVERIFY(isBackground(Fixture::at(image, 3, -53)));
}

void TestPaintTable::ratio_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("out1Top");   // pixels above the centre
    QTest::addColumn<int>("out2Top");
    // d = 5000 is the largest radius: 50/5000 px per mm, Out 2 drawn exactly over Out 1.
    QTest::newRow("d above the height") << 5000 << 40 << 40;
    // d = 1000 of a 4000 mm outline: Out 2 at a quarter of Out 1.
    QTest::newRow("quarter") << 1000 << 50 << 12;
}

void TestPaintTable::ratio()
{
    QFETCH(int, d);
    QFETCH(int, out1Top);
    QFETCH(int, out2Top);
    Fixture f;
    f.group().out1Points = kOut1;
    f.group().out2Shape = Ratio;
    f.group().out2Points = {QPoint(0, d)};
    QImage image = f.render();
    QVERIFY(isOut2OverOut1(Fixture::at(image, 1, -out2Top + 3)));
    QVERIFY(isBackground(Fixture::at(image, 1, -out1Top - 3)));
    if (out2Top < out1Top)
        QVERIFY(isOut1(Fixture::at(image, 1, -out2Top - 4)));

    // Out 3 Straight at 3000 mm is cut from the unscaled outline the Ratio hands on.
    f.group().out3Shape = Straight;
    f.group().out3Points = {QPoint(0, 3000)};
    f.model->currentOutput = 2;
    image = f.render();
    const int out3Top = 3000 * out1Top / 4000;
    QVERIFY(Fixture::at(image, 1, -out3Top + 3).green() < 80);
    QVERIFY(Fixture::at(image, 1, -out3Top - 3).green() > 100);
}

void TestPaintTable::dependentParameterCountsForScale()
{
    Fixture f;
    f.group().out1Points = {QPoint(1000, 0), QPoint(0, 2000), QPoint(-1000, 0)};
    f.group().out2Shape = Straight;
    f.group().out2Points = {QPoint(0, 10000)};
    const QImage image = f.render();
    // 2000 mm at 50/10000 pixel per mm: 10 pixels.
    QVERIFY(!isBackground(Fixture::at(image, 1, -6)));
    QVERIFY(isBackground(Fixture::at(image, 1, -14)));
}

void TestPaintTable::out3DependentOpacityFollowsEditedOutput()
{
    Fixture f;
    f.group().out1Points = kOut1;
    f.group().out2Shape = Fan;
    f.group().out2Points = {QPoint(0, 3000)};
    f.group().out3Shape = Fan;
    f.group().out3Points = {QPoint(0, 1000)};
    f.model->currentOutput = 0;
    const QImage faint = f.render();
    f.model->currentOutput = 2;
    const QImage strong = f.render();
    // Out 3 (within 1000 mm) is more opaque red when Out 3 is edited ...
    const QColor a = Fixture::at(faint, 3, -6), b = Fixture::at(strong, 3, -6);
    QVERIFY(b.green() < a.green());
    // ... while Out 1 and Out 2 keep their look.
    QCOMPARE(Fixture::at(faint, 3, -45), Fixture::at(strong, 3, -45));
    QCOMPARE(Fixture::at(faint, 3, -25), Fixture::at(strong, 3, -25));
    // An Out 3 polygon keeps alpha 200 whichever output is edited.
    f.group().out3Shape = Polygon;
    f.group().out3Points = {QPoint(500, 0), QPoint(0, 1000), QPoint(-500, 0)};
    f.model->currentOutput = 0;
    const QImage polygonFaint = f.render();
    f.model->currentOutput = 2;
    QCOMPARE(Fixture::at(polygonFaint, 2, -6), Fixture::at(f.render(), 2, -6));
}

void TestPaintTable::arcIsAPieSlice()
{
    Fixture f;
    f.group().out1Shape = Arc;
    f.group().out1Points = {QPoint(0, 1000), QPoint(2000, 0)};
    const QImage image = f.render();
    QVERIFY(isOut1(Fixture::at(image, 25, -25)));  // 45 degrees, inside radius 2000
    QVERIFY(isBackground(Fixture::at(image, -25, -25)));
    QVERIFY(isBackground(Fixture::at(image, 25, 25)));
    QVERIFY(isBackground(Fixture::at(image, 40, -40)));  // beyond the radius
}

void TestPaintTable::brokenListsDrawNothing()
{
    Fixture f;
    f.group().out1Shape = Arc;
    f.group().out1Points = {QPoint(0, 1000), QPoint(2000, 0), QPoint(-2000, 0)};
    f.group().out2Shape = Straight;
    f.group().out2Points = {QPoint(0, 1000), QPoint(0, 10)};
    f.group().out3Shape = 9;
    f.group().out3Points = {QPoint(100, 100)};
    const QImage image = f.render();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x != CX && y != CY)
                QVERIFY(isBackground(image.pixelColor(x, y)));
}

FIELDSMITH_TEST_MAIN(TestPaintTable)
#include "tst_paint_table.moc"
