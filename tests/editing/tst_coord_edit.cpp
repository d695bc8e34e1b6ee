// The editing rules that keep typed vertices on the wire, checked without widgets.

#include "area_model.h"
#include "coord_edit.h"
#include "test_main.h"

#include <climits>

using namespace fieldsmith;

using Points = QVector<QPoint>;

namespace {
Points polygonOf(int n)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points << QPoint(10 + i, 500);
    return points;
}
} // namespace

class TestCoordEdit : public QObject {
    Q_OBJECT
private slots:
    void typedValueSaturatesAt32Bits();
    void xyEditStaysOnWire_data();
    void xyEditStaysOnWire();
    void polarEditStaysOnWire_data();
    void polarEditStaysOnWire();
    void appendStopsAtAHundredVertices();
};

void TestCoordEdit::typedValueSaturatesAt32Bits()
{
    // Before any range of the sensor: a typed number never overflows an int.
    QCOMPARE(roundTypedCoordinate(1e12f), INT_MAX);
    QCOMPARE(roundTypedCoordinate(-1e12f), INT_MIN);
}

void TestCoordEdit::xyEditStaysOnWire_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("after");

    const Points one{{1, 1}};
    QTest::newRow("X 32767") << 0 << int(Polygon) << one << 0 << 1 << "32767" << Points{{32767, 1}};
    QTest::newRow("X 32768") << 0 << int(Polygon) << one << 0 << 1 << "32768" << Points{{32767, 1}};
    QTest::newRow("Y -32768") << 0 << int(Polygon) << one << 0 << 2 << "-32768" << Points{{1, -32768}};
    QTest::newRow("Y -32769") << 0 << int(Polygon) << one << 0 << 2 << "-32769" << Points{{1, -32768}};
    QTest::newRow("X 1e12") << 0 << int(Polygon) << one << 0 << 1 << "1e12" << Points{{32767, 1}};
    QTest::newRow("append X 40000") << 0 << int(Polygon) << one << 1 << 1 << "40000" << Points{{1, 1}, {32767, 0}};
    QTest::newRow("append Y -40000") << 0 << int(Polygon) << one << 1 << 2 << "-40000" << Points{{1, 1}, {0, -32768}};
    // The neighbour takes the clamped X.
    QTest::newRow("rectangle") << 1 << int(Rectangle) << Points{{-10, 0}, {-10, 20}, {10, 20}, {10, 0}} << 2 << 1
                               << "40000" << Points{{-10, 0}, {-10, 20}, {32767, 20}, {32767, 0}};
    // An Arc is sent as radius and angles: its coordinates may pass 16 bits, its radius not 65535.
    // The other vertex lies a hair below 90 degrees, so the radius along it truncates one lower.
    const Points arc{{100, 0}, {0, 100}};
    QTest::newRow("arc 50000") << 2 << int(Arc) << arc << 0 << 1 << "50000" << Points{{50000, 0}, {0, 49999}};
    QTest::newRow("arc 65535") << 2 << int(Arc) << arc << 0 << 1 << "65535" << Points{{65535, 0}, {0, 65534}};
    QTest::newRow("arc 65536") << 2 << int(Arc) << arc << 0 << 1 << "65536" << Points{{65535, 0}, {0, 65534}};
    QTest::newRow("distance 65535") << 1 << int(Straight) << Points{{0, 20}} << 0 << 2 << "65535" << Points{{0, 65535}};
    QTest::newRow("distance 65536") << 1 << int(Fan) << Points{{0, 20}} << 0 << 2 << "65536" << Points{{0, 65535}};
    QTest::newRow("distance -1") << 2 << int(Ratio) << Points{{0, 20}} << 0 << 2 << "-1" << Points{{0, 0}};
}

void TestCoordEdit::xyEditStaysOnWire()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(Points, points);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Points, after);
    AreaGroup g;
    g.shape(output) = shape;
    g.points(output) = points;
    applyXYCellEdit(g, output, row, column, text);
    QCOMPARE(g.points(output), after);
}

void TestCoordEdit::polarEditStaysOnWire_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("after");

    // 40000 mm along the float angle of pi: (-39999, 0), pulled in to the negative bound.
    QTest::newRow("R on the -X axis") << 0 << int(Polygon) << Points{{-100, 0}} << 0 << 1 << "40000"
                                      << Points{{-32768, 0}};
    // (3, 4) at 50000 mm is (30000, 39999); along that ray Y stops at 32767 and X at
    // trunc(30000 x 32767 / 39999) = trunc(24575.86).
    QTest::newRow("R keeps the angle") << 0 << int(Polygon) << Points{{3, 4}} << 0 << 1 << "50000"
                                       << Points{{24575, 32767}};
    QTest::newRow("R inside the range") << 0 << int(Polygon) << Points{{3, 4}} << 0 << 1 << "30000"
                                        << Points{{18000, 23999}};
    QTest::newRow("append R 40000") << 1 << int(Polygon) << Points{} << 0 << 1 << "40000" << Points{{32767, 0}};
    QTest::newRow("append R -40000") << 1 << int(Polygon) << Points{} << 0 << 1 << "-40000" << Points{{-32768, 0}};
    QTest::newRow("arc R 70000") << 2 << int(Arc) << Points{{100, 0}, {0, 100}} << 0 << 1 << "70000"
                                 << Points{{65535, 0}, {0, 65534}};
    QTest::newRow("distance R 70000") << 1 << int(Straight) << Points{{0, 20}} << 0 << 1 << "70000"
                                      << Points{{0, 65535}};
}

void TestCoordEdit::polarEditStaysOnWire()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(Points, points);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Points, after);
    AreaGroup g;
    g.shape(output) = shape;
    g.points(output) = points;
    applyPolarCellEdit(g, output, row, column, text);
    QCOMPARE(g.points(output), after);
}

void TestCoordEdit::appendStopsAtAHundredVertices()
{
    AreaGroup g;
    g.out2Shape = Polygon;
    g.out2Points = polygonOf(99);
    QVERIFY(hasAppendRow(g, 1));
    applyXYCellEdit(g, 1, 99, 1, "5");
    QCOMPARE(g.out2Points.size(), 100);
    QCOMPARE(g.out2Points.last(), QPoint(5, 0));
    QVERIFY(!hasAppendRow(g, 1));
    // An edit arriving for the row that no longer exists appends nothing, in either table.
    applyXYCellEdit(g, 1, 100, 2, "7");
    applyPolarCellEdit(g, 1, 100, 1, "7");
    applyPolarCellEdit(g, 1, 100, 2, "7");
    QCOMPARE(g.out2Points, polygonOf(99) << QPoint(5, 0));
    // The vertices themselves stay editable.
    applyXYCellEdit(g, 1, 99, 2, "9");
    QCOMPARE(g.out2Points.last(), QPoint(5, 9));

    // A longer list from a file is kept as it is; deleting brings the append row back only below 100.
    g.out2Points = polygonOf(101);
    QVERIFY(!hasAppendRow(g, 1));
    QVERIFY(deleteVertex(g, 1, 0));
    QVERIFY(!hasAppendRow(g, 1));
    QVERIFY(deleteVertex(g, 1, 0));
    QVERIFY(hasAppendRow(g, 1));
    // Only a Polygon has the row at all.
    g.out2Shape = Rectangle;
    g.out2Points = polygonOf(4);
    QVERIFY(!hasAppendRow(g, 1));
}

FIELDSMITH_TEST_MAIN(TestCoordEdit)
#include "tst_coord_edit.moc"
