// The design check against what the area and case frames carry, at each boundary, and its sentences.

#include "chinese_texts.h"
#include "test_main.h"
#include "wire_limits.h"

using namespace fieldsmith;

using Points = QVector<QPoint>;

namespace {

// The short tags stand in for the enumerators in the expected strings of the tables below, so
// changing a tag means changing those rows too. The two coordinate rules shrink to the bare axis
// letter.
const char *ruleName(WireRule rule)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a rule added later without a tag.
    switch (rule) {
    case WireRule::AreaParameter: return "AreaParameter";
    case WireRule::CaseChannel: return "CaseChannel";
    case WireRule::ShapeCode: return "ShapeCode";
    case WireRule::VertexCount: return "VertexCount";
    case WireRule::CoordinateX: return "X";
    case WireRule::CoordinateY: return "Y";
    case WireRule::ArcRadius: return "ArcRadius";
    case WireRule::Distance: return "Distance";
    }
    // Reached only for a value without a case above; the question mark then shows up in the
    // compared text.
    return "?";
}

// "g37 o1 X #0 32768": group, output (0-based), rule, item, value.
QStringList described(const QVector<WireProblem> &problems)
{
    // The order of the problems is kept, so every comparison with this list checks the checker's
    // reporting order as well as its content.
    QStringList out;
    for (const WireProblem &p : problems)
        out << QStringLiteral("g%1 o%2 %3 #%4 %5")
                   .arg(p.group)
                   .arg(p.output)
                   .arg(QLatin1String(ruleName(p.rule)))
                   .arg(p.item)
                   .arg(p.value);
    return out;
}

// X runs from 100 to 99 + n and Y stays at 1000. With n = 101 the last vertex is (200, 1000), far
// inside the coordinate range, so only the vertex count can be reported.
Points inRangeVertices(int n)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points << QPoint(100 + i, 1000);
    return points;
}


} // namespace

class TestWireLimits : public QObject {
    Q_OBJECT
private slots:
    void outputBoundaries_data();
    void outputBoundaries();
    void groupWordBoundaries_data();
    void groupWordBoundaries();
    void orderAndOnlyTheSentGroups();
    void sentences_data();
    void sentences();
};

void TestWireLimits::outputBoundaries_data()
{
    // Each value streamed into a row must have exactly its column's type, in column order; that is
    // why the shape enumerators are cast to int.
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QStringList>("problems");
    const QStringList none;

    // Both ends of the signed 16-bit range are allowed, and each axis gets both of them here.
    QTest::newRow("polygon corners of the range") << 1 << int(Polygon)
                                                   << Points{{32767, -32768}, {-32768, 32767}} << none;
    QTest::newRow("X 32768") << 1 << int(Polygon) << Points{{1, 1}, {32768, 0}} << QStringList{"g37 o1 X #1 32768"};
    QTest::newRow("X -32769") << 0 << int(Polygon) << Points{{-32769, 5}} << QStringList{"g37 o0 X #0 -32769"};
    QTest::newRow("Y -32769 and 32768") << 2 << int(Polygon) << Points{{0, -32769}, {0, 32768}}
                                        << QStringList{"g37 o2 Y #0 -32769", "g37 o2 Y #1 32768"};
    // Problems come vertex by vertex, X before Y. Vertex 0 breaks both axes, vertex 1 only X,
    // vertex 2 neither and vertex 3 only Y, which gives four entries.
    QTest::newRow("both of one vertex") << 1 << int(Rectangle)
                                        << Points{{40000, -40000}, {40000, 0}, {0, 0}, {0, -40000}}
                                        << QStringList{"g37 o1 X #0 40000", "g37 o1 Y #0 -40000",
                                                       "g37 o1 X #1 40000", "g37 o1 Y #3 -40000"};
    QTest::newRow("polygon 100 vertices") << 0 << int(Polygon) << inRangeVertices(100) << none;
    // The count belongs to the whole area and not to one vertex, so the item is -1.
    QTest::newRow("polygon 101 vertices") << 0 << int(Polygon) << inRangeVertices(101)
                                          << QStringList{"g37 o0 VertexCount #-1 101"};
    QTest::newRow("rectangle 101 vertices") << 2 << int(Rectangle) << inRangeVertices(101)
                                            << QStringList{"g37 o2 VertexCount #-1 101"};
    // The float radius of (65535, 0) is 65535 exactly; (65536, 0) gives 65536.
    QTest::newRow("arc radius 65535") << 1 << int(Arc) << Points{{65535, 0}, {0, 65535}} << none;
    // Each vertex has its own radius: vertex 0 is one over the limit and reported, vertex 1 sits
    // exactly on it and passes.
    QTest::newRow("arc radius 65536") << 1 << int(Arc) << Points{{0, 65536}, {65535, 0}}
                                      << QStringList{"g37 o1 ArcRadius #0 65536"};
    // An Arc travels as angles and radius: coordinates beyond 16 bits are no problem.
    QTest::newRow("arc beyond 16-bit coordinates") << 0 << int(Arc) << Points{{50000, 0}, {0, -50000}} << none;
    QTest::newRow("arc of three vertices not sent") << 0 << int(Arc) << Points{{90000, 0}, {0, 1}, {1, 0}} << none;
    QTest::newRow("distance 0 and 65535") << 1 << int(Straight) << Points{{0, 65535}} << none;
    // The distance is the Y of the point. X plays no part, as the row with X 99999 and Y 0 shows
    // by expecting no problem.
    QTest::newRow("distance 65536") << 2 << int(Fan) << Points{{0, 65536}} << QStringList{"g37 o2 Distance #0 65536"};
    QTest::newRow("distance -1") << 1 << int(Ratio) << Points{{0, -1}} << QStringList{"g37 o1 Distance #0 -1"};
    QTest::newRow("distance X not sent") << 1 << int(Straight) << Points{{99999, 0}} << none;
    // An unknown shape code is the only problem reported for its output: the distance 99999 would
    // be too large for a Fan, yet it adds no second entry. The same code 4 is accepted for output
    // 2 above.
    QTest::newRow("Out 1 dependent code") << 0 << int(Fan) << Points{{0, 99999}}
                                          << QStringList{"g37 o0 ShapeCode #-1 4"};
    QTest::newRow("Out 2 code 6") << 1 << 6 << Points{{40000, 0}} << QStringList{"g37 o1 ShapeCode #-1 6"};
    // A bad code is reported even when the output has no points.
    QTest::newRow("Out 3 code -1") << 2 << -1 << Points{} << QStringList{"g37 o2 ShapeCode #-1 -1"};
}

void TestWireLimits::outputBoundaries()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(Points, points);
    QFETCH(QStringList, problems);
    // The check runs over the whole list, so an exact match also requires that the untouched
    // default groups report nothing.
    QList<AreaGroup> groups = AreaModel().groups;
    groups[37].shape(output) = shape;
    groups[37].points(output) = points;
    QCOMPARE(described(checkWireLimits(groups)), problems);
}

// The word index picks the range: words 0 and 3 are held to 0 to 65535, words 4, 7 and 8 to -32768
// to 32767. So 65535 passes in word 0 while 32768 already fails in word 4. These problems belong
// to the group, hence output -1, and the item repeats the word index.
void TestWireLimits::groupWordBoundaries_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("problems");
    const QStringList none;
    QTest::newRow("On Delay 65535") << 0 << 65535 << none;
    QTest::newRow("On Delay 65536") << 0 << 65536 << QStringList{"g37 o-1 AreaParameter #0 65536"};
    QTest::newRow("Detection Size -1") << 3 << -1 << QStringList{"g37 o-1 AreaParameter #3 -1"};
    QTest::newRow("steering min 32767") << 4 << 32767 << none;
    QTest::newRow("steering min 32768") << 4 << 32768 << QStringList{"g37 o-1 CaseChannel #4 32768"};
    QTest::newRow("speed max -32768") << 7 << -32768 << none;
    QTest::newRow("speed max -32769") << 7 << -32769 << QStringList{"g37 o-1 CaseChannel #7 -32769"};
    QTest::newRow("operation mode 70000") << 8 << 70000 << QStringList{"g37 o-1 CaseChannel #8 70000"};
}

void TestWireLimits::groupWordBoundaries()
{
    QFETCH(int, word);
    QFETCH(int, value);
    QFETCH(QStringList, problems);
    QList<AreaGroup> groups = AreaModel().groups;
    groups[37].value(word) = value;
    QCOMPARE(described(checkWireLimits(groups)), problems);
}

void TestWireLimits::orderAndOnlyTheSentGroups()
{
    QList<AreaGroup> groups = AreaModel().groups;
    // With the defaults free of problems, every entry expected at the end must come from the
    // assignments below.
    QVERIFY(checkWireLimits(groups).isEmpty());
    // The values are set roughly in reverse of the expected order, group 5 before group 2 and
    // output 2 before output 0. The result must therefore follow the checker's own order:
    // ascending groups, and in each the area parameters, the case channel, then the outputs.
    groups[5].out3Shape = Polygon;
    groups[5].out3Points = {{70000, 0}};
    groups[5].out1Shape = 9;
    groups[5].speedMin = -40000;
    // This field is word 0 and speedMin is word 6, as the items #0 and #6 in the expected list
    // show.
    groups[5].openDelay = -2;
    groups[2].out2Shape = Arc;
    groups[2].out2Points = {{100000, 0}, {0, 100000}};
    // Only 64 groups are sent: an entry beyond them is never checked.
    AreaGroup extra;
    extra.out1Points = {{99999, 99999}};
    groups.append(extra);
    QCOMPARE(described(checkWireLimits(groups)),
             QStringList({"g2 o1 ArcRadius #0 100000", "g2 o1 ArcRadius #1 100000", "g5 o-1 AreaParameter #0 -2",
                          "g5 o-1 CaseChannel #6 -40000", "g5 o0 ShapeCode #-1 9", "g5 o2 X #0 70000"}));
}

void TestWireLimits::sentences_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");

    // Outputs and vertices are stored from 0 but written from 1: output 1 and item 2 read as Out
    // 2, vertex 3. The group number is written unchanged.
    QTest::newRow("X") << int(WireRule::CoordinateX) << 1 << 2 << 40000 << false
                       << "Group 37, Out 2, vertex 3: X is 40000 mm; vertex coordinates must lie within -32768 to 32767 mm.";
    QTest::newRow("Y zh") << int(WireRule::CoordinateY) << 2 << 0 << -32769 << true
                          << QString::fromUtf8("区域组 37, 输出3, 第 1 点: Y 为 -32769 mm; 点坐标须在 -32768 至 32767 mm 之间。");
    QTest::newRow("arc radius") << int(WireRule::ArcRadius) << 0 << 1 << 65536 << false
                                << "Group 37, Out 1, vertex 2: the Arc radius is 65536 mm; an Arc radius must not exceed 65535 mm.";
    QTest::newRow("vertex count") << int(WireRule::VertexCount) << 1 << -1 << 101 << false
                                  << "Group 37, Out 2: the area has 101 vertices; a Polygon or Rectangle holds at most 100.";
    QTest::newRow("vertex count zh") << int(WireRule::VertexCount) << 1 << -1 << 101 << true
                                     << QString::fromUtf8("区域组 37, 输出2: 区域有 101 个点; 多边形或矩形最多 100 个点。");
    QTest::newRow("distance") << int(WireRule::Distance) << 2 << 0 << -5 << false
                              << "Group 37, Out 3: the distance is -5 mm; a Straight, Fan or Ratio distance must lie within 0 to 65535 mm.";
    // The allowed codes in the sentence depend on the output: 0 to 2 for Out 1, 0 to 5 for Out 3
    // in the next row.
    QTest::newRow("shape Out 1") << int(WireRule::ShapeCode) << 0 << -1 << 4 << false
                                 << "Group 37, Out 1: shape code 4 is unknown; this output takes shape codes 0 to 2.";
    QTest::newRow("shape Out 3") << int(WireRule::ShapeCode) << 2 << -1 << 7 << false
                                 << "Group 37, Out 3: shape code 7 is unknown; this output takes shape codes 0 to 5.";
    // With output -1 the sentence names no output, and the item selects the name of the word, here
    // 1 for Off Delay.
    QTest::newRow("area parameter") << int(WireRule::AreaParameter) << -1 << 1 << 70000 << false
                                    << "Group 37: Off Delay is 70000; an area parameter must lie within 0 to 65535.";
    QTest::newRow("case channel zh") << int(WireRule::CaseChannel) << -1 << 6 << -40000 << true
                                     << QString::fromUtf8("区域组 37: 工况的速度下限为 -40000; 工况的值须在 -32768 至 32767 之间。");
    QTest::newRow("case channel") << int(WireRule::CaseChannel) << -1 << 8 << 40000 << false
                                  << "Group 37: the case channel's operation mode is 40000; a case channel value must lie within -32768 to 32767.";
}

void TestWireLimits::sentences()
{
    QFETCH(int, rule);
    QFETCH(int, output);
    QFETCH(int, item);
    QFETCH(int, value);
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    // Must be set up before the text is requested and stay in scope until then, since the expected
    // language differs from row to row.
    ChineseTexts zh(chinese);
    // The problem is filled in by hand and not taken from checkWireLimits, so a failure here
    // points to the wording alone.
    WireProblem p;
    p.group = 37;
    p.output = output;
    p.rule = static_cast<WireRule>(rule);
    p.item = item;
    p.value = value;
    QCOMPARE(wireProblemText(p), text);
}

FIELDSMITH_TEST_MAIN(TestWireLimits)
#include "tst_wire_limits.moc"
