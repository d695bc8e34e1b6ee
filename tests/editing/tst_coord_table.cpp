#include "area_model.h"
#include "coord_table.h"
#include "language.h"
#include "project_file.h"
#include "test_main.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextStream>

#include <memory>

using namespace fieldsmith;

namespace {

using Points = QVector<QPoint>;

// The six tables of the edit dock and the controller driving them.
struct Fixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    QTableWidget tables[6];
    COORD_TABLE coord{model.get()};
    QSignalSpy edits{&coord, &COORD_TABLE::CoordTableEditSignal};

    Fixture()
    {
        for (int output = 0; output < 3; ++output)
            coord.attachOutput(output, &tables[output], &tables[3 + output]);
    }

    QTableWidget &xy(int output) { return tables[output]; }
    QTableWidget &polar(int output) { return tables[3 + output]; }
    AreaGroup &group() { return model->groups[model->currentGroup]; }
    void set(int output, int shape, const Points &points)
    {
        group().shape(output) = shape;
        group().points(output) = points;
        coord.CoordTableWidgeUpdate();
    }
    // What a cell editor does when the user commits a value.
    static void type(QTableWidget &t, int row, int column, const QString &text)
    {
        t.item(row, column)->setText(text);
    }
    static QStringList row(QTableWidget &t, int r)
    {
        return {t.item(r, 0)->text(), t.item(r, 1)->text(), t.item(r, 2)->text()};
    }
};

} // namespace

class TestCoordTable : public QObject {
    Q_OBJECT
private slots:
    void layoutAndEmptyPolygon();
    void typedCoordinateRounding_data();
    void typedCoordinateRounding();
    void polarCells_data();
    void polarCells();
    void appendRow_data();
    void appendRow();
    void polarRetypeMayMoveVertex();
    void arcKeepsEqualRadius_data();
    void arcKeepsEqualRadius();
    void rectangleStaysAxisParallel();
    void dependentShapeKeepsXZero();
    void deleteKey();
    void appendRowStopsAtAHundredVertices();
    void refillNeverEmitsAndClampsGroup();
    void projectFileSection();
};

void TestCoordTable::layoutAndEmptyPolygon()
{
    LanguageSwitch language;
    language.apply(Language::Chinese);
    Fixture f;
    for (QTableWidget &t : f.tables) {
        QCOMPARE(t.columnCount(), 3);
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(Fixture::row(t, 0), QStringList({"1", "0", "0"}));
        QVERIFY(t.verticalHeader()->isHidden());
    }
    // The headers follow the language switch, in both directions.
    QCOMPARE(f.xy(0).horizontalHeaderItem(1)->text(), QString::fromUtf8("X坐标[mm]"));
    language.apply(Language::English);
    QCOMPARE(f.polar(2).horizontalHeaderItem(2)->text(), QString("Th [deg]"));
    QCOMPARE(f.xy(1).horizontalHeaderItem(0)->text(), QString("Point"));
    language.apply(Language::Chinese);
    QCOMPARE(f.polar(2).horizontalHeaderItem(2)->text(), QString::fromUtf8("角度[deg]"));
    language.apply(Language::English);

    // Empty Out 1 polygon: typing 500 into X of the one row creates (500, 0).
    Fixture::type(f.xy(0), 0, 1, "500");
    QCOMPARE(f.group().out1Points, Points({QPoint(500, 0)}));
    QCOMPARE(f.edits.count(), 1);
    QCOMPARE(f.xy(0).rowCount(), 2);
    QCOMPARE(Fixture::row(f.xy(0), 0), QStringList({"1", "500", "0"}));
    QCOMPARE(Fixture::row(f.xy(0), 1), QStringList({"2", "0", "0"}));
    QCOMPARE(Fixture::row(f.polar(0), 0), QStringList({"1", "500", "0"}));
    // The other outputs' tables are not touched.
    QCOMPARE(f.xy(1).rowCount(), 1);
}

void TestCoordTable::typedCoordinateRounding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("12.5") << "12.5" << 13;
    QTest::newRow("12.49") << "12.49" << 12;
    QTest::newRow("-12.5") << "-12.5" << -12;
    QTest::newRow("-2.7") << "-2.7" << -2;
    QTest::newRow("2.5") << "2.5" << 3;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // A Polygon vertex stays inside what the sensor takes.
    QTest::newRow("far beyond the range") << "1e12" << 32767;
    QTest::newRow("far below the range") << "-1e12" << -32768;
}

void TestCoordTable::typedCoordinateRounding()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    Fixture f;
    f.set(2, Polygon, {QPoint(7, 8), QPoint(9, 10)});
    Fixture::type(f.xy(2), 1, 1, text);
    QCOMPARE(f.group().out3Points, Points({QPoint(7, 8), QPoint(stored, 10)}));
    Fixture::type(f.xy(2), 0, 2, text);
    QCOMPARE(f.group().out3Points, Points({QPoint(7, stored), QPoint(stored, 10)}));
    QCOMPARE(f.edits.count(), 2);
    QCOMPARE(f.xy(2).item(1, 1)->text(), QString::number(stored));
}

void TestCoordTable::polarCells_data()
{
    QTest::addColumn<QPoint>("vertex");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("th");
    QTest::newRow("(0,-100)") << QPoint(0, -100) << "100" << "-90";
    QTest::newRow("(-100,0)") << QPoint(-100, 0) << "100" << "180";
    QTest::newRow("(-100,-1)") << QPoint(-100, -1) << "100.005" << "180.573";
    QTest::newRow("(100,0)") << QPoint(100, 0) << "100" << "0";
    QTest::newRow("(0,20)") << QPoint(0, 20) << "20" << "90";
    QTest::newRow("(10,10)") << QPoint(10, 10) << "14.1421" << "45";
    QTest::newRow("(1234567,0)") << QPoint(1234567, 0) << "1.23457e+06" << "0";
    // Angle 3.14985681f x 57.29578f = 180.474 in single precision (a double product shows 180.473).
    QTest::newRow("(-1452,-12)") << QPoint(-1452, -12) << "1452.05" << "180.474";
}

void TestCoordTable::polarCells()
{
    QFETCH(QPoint, vertex);
    QFETCH(QString, r);
    QFETCH(QString, th);
    Fixture f;
    f.set(1, Polygon, {vertex});
    QCOMPARE(Fixture::row(f.polar(1), 0), QStringList({"1", r, th}));
    QCOMPARE(Fixture::row(f.xy(1), 0),
             QStringList({"1", QString::number(vertex.x()), QString::number(vertex.y())}));
    QCOMPARE(Fixture::row(f.polar(1), 1), QStringList({"2", "0", "0"}));
}

void TestCoordTable::appendRow_data()
{
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("after");
    const Points start = {QPoint(1, 1)};
    QTest::newRow("xy Y") << false << 2 << "-30.5" << Points({QPoint(1, 1), QPoint(0, -30)});
    QTest::newRow("xy point cell") << false << 0 << "7" << Points({QPoint(1, 1), QPoint(0, 0)});
    QTest::newRow("xy zero") << false << 1 << "0.4" << start;
    QTest::newRow("xy not a number") << false << 1 << "abc" << start;
    QTest::newRow("polar Th 45") << true << 2 << "45" << Points({QPoint(1, 1), QPoint(14, 14)});
    QTest::newRow("polar R 250.9") << true << 1 << "250.9" << Points({QPoint(1, 1), QPoint(250, 0)});
    QTest::newRow("polar point cell") << true << 0 << "7" << start;
    QTest::newRow("polar zero") << true << 2 << "0.0" << start;
    // -60 x 0.017453292f = -1.04719758f, a hair past -pi/3: 20 cos of it is 9.9999995 (double steps gave 10).
    QTest::newRow("polar Th -60") << true << 2 << "-60" << Points({QPoint(1, 1), QPoint(9, -17)});
}

void TestCoordTable::appendRow()
{
    QFETCH(bool, polar);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Points, after);
    Fixture f;
    f.set(0, Polygon, {QPoint(1, 1)});
    Fixture::type(polar ? f.polar(0) : f.xy(0), 1, column, text);
    QCOMPARE(f.group().out1Points, after);
    // Announced even when nothing was appended; both tables show the list plus the append row.
    QCOMPARE(f.edits.count(), 1);
    QCOMPARE(f.xy(0).rowCount(), after.size() + 1);
    QCOMPARE(f.polar(0).rowCount(), after.size() + 1);
}

void TestCoordTable::polarRetypeMayMoveVertex()
{
    Fixture f;
    f.set(0, Polygon, {QPoint(100, 37)});
    QCOMPARE(f.polar(0).item(0, 2)->text(), QString("20.3045"));
    // The same number typed again (an identical text is not an edit at all).
    Fixture::type(f.polar(0), 0, 2, "20.30450");
    QCOMPARE(f.group().out1Points, Points({QPoint(99, 37)}));
    // Th -60 on a 1000 mm vertex: cos(-1.04719758f) x 1000 = 499.99997, truncated (double steps gave 500).
    f.set(0, Polygon, {QPoint(1000, 0)});
    Fixture::type(f.polar(0), 0, 2, "-60");
    QCOMPARE(f.group().out1Points, Points({QPoint(499, -866)}));
    // R typed on an existing vertex keeps its angle.
    f.set(0, Polygon, {QPoint(0, 100)});
    Fixture::type(f.polar(0), 0, 1, "50");
    QCOMPARE(f.group().out1Points, Points({QPoint(0, 49)}));
}

void TestCoordTable::arcKeepsEqualRadius_data()
{
    QTest::addColumn<Points>("arc");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("x");
    QTest::addColumn<Points>("after");
    // (0, 50) lies a hair below 90 degrees, so 200 mm along it truncates to 199.
    QTest::newRow("vertex 1 straight ahead") << Points({QPoint(100, 0), QPoint(0, 50)}) << 0 << "200"
                                             << Points({QPoint(200, 0), QPoint(0, 199)});
    QTest::newRow("vertex 1 at 45 deg") << Points({QPoint(100, 0), QPoint(50, 50)}) << 0 << "200"
                                        << Points({QPoint(200, 0), QPoint(141, 141)});
    QTest::newRow("edit vertex 1") << Points({QPoint(100, 0), QPoint(50, 50)}) << 1 << "-100"
                                   << Points({QPoint(111, 0), QPoint(-100, 50)});
}

void TestCoordTable::arcKeepsEqualRadius()
{
    QFETCH(Points, arc);
    QFETCH(int, row);
    QFETCH(QString, x);
    QFETCH(Points, after);
    Fixture f;
    f.set(0, Arc, arc);
    QCOMPARE(f.xy(0).rowCount(), 2);  // no append row
    Fixture::type(f.xy(0), row, 1, x);
    QCOMPARE(f.group().out1Points, after);
    QCOMPARE(Fixture::row(f.xy(0), 1 - row),
             QStringList({QString::number(2 - row), QString::number(after[1 - row].x()),
                          QString::number(after[1 - row].y())}));
}

void TestCoordTable::rectangleStaysAxisParallel()
{
    Fixture f;
    const Points rect = {QPoint(-10, 0), QPoint(-10, 20), QPoint(10, 20), QPoint(10, 0)};
    f.set(1, Rectangle, rect);
    Fixture::type(f.xy(1), 2, 1, "30");
    QCOMPARE(f.group().out2Points,
             Points({QPoint(-10, 0), QPoint(-10, 20), QPoint(30, 20), QPoint(30, 0)}));
    Fixture::type(f.xy(1), 2, 2, "40");
    QCOMPARE(f.group().out2Points,
             Points({QPoint(-10, 0), QPoint(-10, 40), QPoint(30, 40), QPoint(30, 0)}));
    // Vertex 0 passes X to 1 and Y to 3.
    Fixture::type(f.xy(1), 0, 2, "-5");
    Fixture::type(f.xy(1), 0, 1, "-15");
    QCOMPARE(f.group().out2Points,
             Points({QPoint(-15, -5), QPoint(-15, 40), QPoint(30, 40), QPoint(30, -5)}));
    // A Rectangle with a broken vertex count is left alone.
    f.set(1, Rectangle, {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)});
    Fixture::type(f.xy(1), 0, 1, "9");
    QCOMPARE(f.group().out2Points, Points({QPoint(9, 1), QPoint(2, 2), QPoint(3, 3)}));
}

void TestCoordTable::dependentShapeKeepsXZero()
{
    Fixture f;
    f.group().shape(2) = Fan;
    f.group().out3Points = {QPoint(5, 30)};  // as read from a file
    f.set(1, Straight, {QPoint(0, 20)});
    // Th 45 on a 20 mm radius moves X to 14; the rule puts it back on X = 0, in both outputs.
    Fixture::type(f.polar(1), 0, 2, "45");
    QCOMPARE(f.group().out2Points, Points({QPoint(0, 14)}));
    QCOMPARE(f.group().out3Points, Points({QPoint(0, 30)}));
    QCOMPARE(Fixture::row(f.polar(1), 0), QStringList({"1", "14", "90"}));
    Fixture::type(f.xy(1), 0, 1, "77");
    QCOMPARE(f.group().out2Points, Points({QPoint(0, 14)}));
    // Edits in Out 1 leave a stray X of a dependent shape alone.
    f.group().out3Points = {QPoint(5, 30)};
    f.set(0, Polygon, {QPoint(1, 1)});
    Fixture::type(f.xy(0), 0, 1, "2");
    QCOMPARE(f.group().out3Points, Points({QPoint(5, 30)}));
}

void TestCoordTable::deleteKey()
{
    Fixture f;
    f.set(0, Polygon, {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)});
    f.set(1, Arc, {QPoint(100, 0), QPoint(0, 100)});
    const auto press = [](QTableWidget &t, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        return QCoreApplication::sendEvent(&t, &e);
    };

    f.polar(0).setCurrentCell(1, 1);
    press(f.polar(0), Qt::Key_Delete);
    QCOMPARE(f.group().out1Points, Points({QPoint(1, 1), QPoint(3, 3)}));
    QCOMPARE(f.edits.count(), 1);
    QCOMPARE(f.xy(0).rowCount(), 3);

    // The append row, an Arc table and a table without a current row change nothing.
    f.xy(0).setCurrentCell(2, 0);
    press(f.xy(0), Qt::Key_Delete);
    f.xy(1).setCurrentCell(0, 1);
    press(f.xy(1), Qt::Key_Delete);
    press(f.xy(2), Qt::Key_Delete);
    QCOMPARE(f.group().out1Points, Points({QPoint(1, 1), QPoint(3, 3)}));
    QCOMPARE(f.group().out2Points.size(), 2);
    QCOMPARE(f.edits.count(), 1);

    // Arrow keys and typing do not move the current cell or open an editor.
    f.xy(0).setCurrentCell(0, 1);
    press(f.xy(0), Qt::Key_Down);
    press(f.xy(0), Qt::Key_Right);
    press(f.xy(0), Qt::Key_5);
    QCOMPARE(f.xy(0).currentRow(), 0);
    QCOMPARE(f.xy(0).currentColumn(), 1);
    QVERIFY(!f.xy(0).findChild<QLineEdit *>());
    QCOMPARE(f.xy(0).item(0, 1)->text(), QString("1"));
}

void TestCoordTable::appendRowStopsAtAHundredVertices()
{
    Fixture f;
    Points points;
    for (int i = 0; i < 99; ++i)
        points << QPoint(i + 1, 100);
    f.set(0, Polygon, points);
    QCOMPARE(f.xy(0).rowCount(), 100);
    QCOMPARE(f.polar(0).rowCount(), 100);

    // The hundredth vertex, typed beyond the range, comes in clamped and takes the append row away.
    Fixture::type(f.xy(0), 99, 1, "40000");
    QCOMPARE(f.group().out1Points.size(), 100);
    QCOMPARE(f.group().out1Points.last(), QPoint(32767, 0));
    QCOMPARE(f.xy(0).rowCount(), 100);
    QCOMPARE(f.polar(0).rowCount(), 100);
    QCOMPARE(Fixture::row(f.xy(0), 99), QStringList({"100", "32767", "0"}));

    // Delete one: the append row is back.
    f.xy(0).setCurrentCell(0, 1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.xy(0), &del);
    QCOMPARE(f.group().out1Points.size(), 99);
    QCOMPARE(f.xy(0).rowCount(), 100);
    QCOMPARE(Fixture::row(f.xy(0), 99), QStringList({"100", "0", "0"}));
}

void TestCoordTable::refillNeverEmitsAndClampsGroup()
{
    Fixture f;
    f.model->groups[63].out2Points = {QPoint(4, 5)};
    f.model->currentGroup = 70;
    f.coord.CoordTableWidgeUpdate();
    QCOMPARE(f.model->currentGroup, 63);
    QCOMPARE(Fixture::row(f.xy(1), 0), QStringList({"1", "4", "5"}));
    QCOMPARE(f.edits.count(), 0);
    // An edit also lands in the clamped group.
    f.model->currentGroup = 99;
    Fixture::type(f.xy(1), 0, 1, "6");
    QCOMPARE(f.model->groups[63].out2Points, Points({QPoint(6, 5)}));
}

// The section members write the model and read into it, group by group, and leave the tables
// to the caller's refill.
void TestCoordTable::projectFileSection()
{
    Fixture f;
    f.set(0, Arc, {QPoint(100, 0), QPoint(0, 50)});
    f.model->groups[9].out3Points = {QPoint(-1, -2)};
    f.model->groups[9].out3Shape = Fan;
    QString text;
    QTextStream out(&text);
    f.coord.SaveCoordSection(out);
    out.flush();
    QVERIFY(text.startsWith(QLatin1String("CoordTableData\r\n0\r\n")));
    QVERIFY(text.contains(QLatin1String("Out1CoordStr\r\n100,0\r\n0,50\r\nOut1CoordEnd\r\n")));
    QVERIFY(text.endsWith(QLatin1String("CoordTableDataEnd\r\n")));

    Fixture g;
    g.model->groups[10].openDelay = 7;
    QTextStream in(&text);
    ProjectReadReport report;
    g.coord.LoadCoordSection(in, report);
    QVERIFY(!report.damaged());
    QVERIFY(g.model->groups == f.model->groups);
    QCOMPARE(g.xy(0).rowCount(), 1);  // not refilled yet
    QCOMPARE(g.edits.count(), 0);

    // Only group 10 in the file, with an Out 1 shape no Out 1 may have: the rest stays.
    QString part = QStringLiteral("CoordTableData\n10\n1\n2\n3\n4\n5\n6\n7\n8\n9\n4\n0\n0\n"
                                  "Out1CoordStr\n5,5\nOut1CoordEnd\nOut2CoordStr\nOut2CoordEnd\n"
                                  "Out3CoordStr\nOut3CoordEnd\nCoordTableDataEnd\n");
    QTextStream partIn(&part);
    g.coord.LoadCoordSection(partIn);
    QCOMPARE(g.model->groups[10].openDelay, 1);
    QCOMPARE(g.model->groups[10].out1Shape, int(Polygon));
    QCOMPARE(g.model->groups[10].out1Points, Points{QPoint(5, 5)});
    QVERIFY(g.model->groups[9] == f.model->groups[9]);
    QVERIFY(g.model->groups[0] == f.model->groups[0]);
}

FIELDSMITH_TEST_MAIN(TestCoordTable)
#include "tst_coord_table.moc"
