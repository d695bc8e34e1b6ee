/*
 * Checks the polar arithmetic, the area design, the scan buffers, the sensor parameter words, the
 * device table and the language and device type switches. Many of the geometry checks compare
 * truncated integers or rounded text, so a change in rounding or precision shows as a different
 * number. Tests of state build a fresh object, alter it through its fields or references, call an
 * operation and look at both what changed and what had to stay. The language tests use real
 * widgets, since a switch is observed through the LanguageChange events that windows receive and
 * the text they can translate at that moment.
 */
#include "area_model.h"
#include "device_type.h"
#include "device_type_setting.h"
#include "language.h"
#include "polar.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace fieldsmith;

// QtTest runs each private slot as a test, except that a slot with the _data suffix fills the
// table for its partner, which then runs once per row. Renaming one of a pair breaks the link.
class TestModel : public QObject {
    Q_OBJECT
private slots:
    void xyToPolar_data();
    void xyToPolar();
    void arcAngleTruncation_data();
    void arcAngleTruncation();
    void polarToXYFastScanPoints_data();
    void polarToXYFastScanPoints();
    void polarToXYTruncatesTowardZero();
    void degreeConversionsInSinglePrecision();
    void startValues();
    void clearDesignKeepsCaseChannels();
    void copiedGroupsAreIndependent();
    void currentGroupClamp();
    void sensorParameterWords();
    void deviceTypeTable();
    void chineseTextsAreEmbedded();
    void languageSwitchRetranslatesAtOnce();
    void languageSwitchTellsTheListedFirstInOrder();
    void deviceTypeSettingAnnouncesChanges();
};

namespace {

// Counts the language changes it is told of, as a form does when it retranslates.
class LanguageWatcher : public QWidget {
public:
    // The list is borrowed and may be null; it has to outlive the watcher, which appends to it on
    // language changes.
    explicit LanguageWatcher(QStringList *arrivals = nullptr)
        : arrivals_(arrivals)
    {
    }
    int changes = 0;
    QString textSeen;

protected:
    // Translates while the event is being handled, so textSeen tells which translator was in place
    // at that moment, not after the switch had finished.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            ++changes;
            textSeen = QCoreApplication::translate("MainWindow", "File");
            if (arrivals_)
                *arrivals_ << objectName();
        }
        QWidget::changeEvent(event);
    }

private:
    QStringList *arrivals_;
};

} // namespace

// Angles run from -90 up to 270 degrees, so the third quadrant continues past 180 instead of
// turning negative. For (-100,-1) the radius is sqrt(10001) = 100.005 and the angle 180 +
// atan(1/100) = 180.573.
void TestModel::xyToPolar_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("radius");  // as the tables show it, 3 decimals
    QTest::addColumn<QString>("degrees");
    QTest::newRow("(0,-100)") << 0 << -100 << "100.000" << "-90.000";
    QTest::newRow("(-100,0)") << -100 << 0 << "100.000" << "180.000";
    QTest::newRow("(-100,-1)") << -100 << -1 << "100.005" << "180.573";
    QTest::newRow("(100,0)") << 100 << 0 << "100.000" << "0.000";
    QTest::newRow("(0,20)") << 0 << 20 << "20.000" << "90.000";
}

void TestModel::xyToPolar()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, radius);
    QFETCH(QString, degrees);
    const Polar p = XYToPolar(x, y);
    QCOMPARE(QString::number(p.radius, 'f', 3), radius);
    QCOMPARE(QString::number(radiansToDegrees(p.angle), 'f', 3), degrees);
    // -90 degrees comes out a hair below -pi/2 in single precision.
    QVERIFY(p.angle > -1.5707966f && p.angle < 4.712389f);
}

// Truncation to whole degrees makes tiny shortfalls visible: (0,1000) lands just under 90 and
// gives 89, and the diagonal gives 44. Rounding to the nearest degree would give 90 and 45.
void TestModel::arcAngleTruncation_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("truncatedDegrees");
    QTest::newRow("(1000,0)") << 1000 << 0 << 0;
    QTest::newRow("(0,1000) just below 90") << 0 << 1000 << 89;
    QTest::newRow("(1000,1000)") << 1000 << 1000 << 44;
    QTest::newRow("(-500,866)") << -500 << 866 << 120;
    // The cast goes toward zero, so about -30.0007 degrees becomes -30; rounding down would give
    // -31.
    QTest::newRow("(866,-500)") << 866 << -500 << -30;
}

void TestModel::arcAngleTruncation()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, truncatedDegrees);
    const float degrees = radiansToDegrees(XYToPolar(x, y).angle);
    QCOMPARE(static_cast<int>(degrees), truncatedDegrees);
}

// Index steps are half a degree, starting at 135. Index 0 gives 1000 * cos(135) = -707 and 1000 *
// sin(135) = 707; index 270 gives 270 * 0.5 + 135 = 270 degrees, straight along negative y. There
// the expected magnitude is one short of the value, 999 for 1000 and 499 for 500.
void TestModel::polarToXYFastScanPoints_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("scenePoint");
    QTest::newRow("index 0") << 0 << 1000 << QPoint(-707, 707);
    QTest::newRow("index 270") << 270 << 1000 << QPoint(0, -999);
    QTest::newRow("intensity 500 ahead") << 270 << 500 << QPoint(0, -499);
}

void TestModel::polarToXYFastScanPoints()
{
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QPoint, scenePoint);
    const float angle = scanDegreesToRadians(index * 0.5 + 135);
    QCOMPARE(PolarToXYFast(value, angle), scenePoint);
}

// The positive case gives 14 with truncation and floor alike; only the negative one tells them
// apart, as floor would give -15.
void TestModel::polarToXYTruncatesTowardZero()
{
    // 20 mm at 45 degrees: 14.14 in both axes.
    QCOMPARE(PolarToXY(20.0f, degreesToRadians(45.0f)), QPoint(14, 14));
    // Negative coordinates truncate toward zero, not down.
    QCOMPARE(PolarToXY(20.0f, degreesToRadians(225.0f)), QPoint(-14, -14));
}

void TestModel::degreeConversionsInSinglePrecision()
{
    // Worked out with float factors and float products; the double products are in the comments.
    // The angle of (2739, 2218): 39.0f exactly (double: 38.9999962f, truncated to 38 on the wire).
    QCOMPARE(XYToPolar(2739, 2218).angle, 0.680678368f);
    QCOMPARE(radiansToDegrees(0.680678368f), 39.0f);
    // Just past pi/2 (double: 1.57079625f, just short of it).
    QCOMPARE(degreesToRadians(90.0f), 1.57079637f);
    QCOMPARE(PolarToXYFast(1000.0f, degreesToRadians(90.0f)), QPoint(0, 999));
    // Just past 2pi/3 and -pi/3 (double: 2.09439492f and -1.04719746f).
    QCOMPARE(degreesToRadians(120.0f), 2.09439516f);
    QCOMPARE(degreesToRadians(-60.0f), -1.04719758f);
    // The angle lies slightly beyond -pi/3, so its cosine falls just short of 0.5 and x truncates
    // to 499. An angle slightly on the other side would give 500.
    QCOMPARE(PolarToXY(1000.0f, degreesToRadians(-60.0f)), QPoint(499, -866));
}

void TestModel::startValues()
{
    auto model = std::make_unique<AreaModel>();
    QCOMPARE(model->groups.size(), AreaModel::GroupCount);
    QCOMPARE(model->undoHistory.size(), AreaModel::GroupCount);
    // Position 0 fits a history of one entry, which the loop below expects to be the empty group.
    QCOMPARE(model->undoPosition, QVector<int32_t>(64, 0));
    for (int i = 0; i < AreaModel::GroupCount; ++i) {
        QCOMPARE(model->groups[i], model->emptyGroup);
        QCOMPARE(model->undoHistory[i].size(), 1);
        QCOMPARE(model->undoHistory[i].first(), model->emptyGroup);
    }
    QCOMPARE(model->clipboard, model->emptyGroup);
    QCOMPARE(model->currentGroup, 0);
    QCOMPARE(model->modified, false);
    QCOMPARE(model->sceneWidth, 0.0);

    auto scan = std::make_unique<ScanBuffers>();
    QCOMPARE(scan->CloudPointCount, 0);
    // The arrays are walked to their full capacity, because a CloudPointCount of 0 says nothing
    // about values left in them.
    for (int i = 0; i < ScanBuffers::ScanValueCount; ++i)
        QCOMPARE(scan->ScanDistance[i], quint16(0));
    for (int i = 0; i < ScanBuffers::CloudCapacity; ++i)
        QVERIFY(scan->CloudDistanceX[i] == 0 && scan->CloudIntensityY[i] == 0);
}

// Values 0 to 3 and the shapes at 9 to 11 go back to 0, while 4 to 8 keep what they had. Filling
// value(i) with i + 1 makes each slot recognisable, so the survivors read 5 to 9.
void TestModel::clearDesignKeepsCaseChannels()
{
    auto model = std::make_unique<AreaModel>();
    AreaGroup &g = model->groups[5];
    for (int i = 0; i < AreaGroup::ValueCount; ++i)
        g.value(i) = i + 1;
    g.out1Points = {QPoint(1, 2)};
    g.out3Points = {QPoint(0, 300)};
    model->modified = true;
    model->currentGroup = 7;
    model->clearDesign();
    const QVector<int> expected = {0, 0, 0, 0, 5, 6, 7, 8, 9, 0, 0, 0};
    for (int i = 0; i < AreaGroup::ValueCount; ++i)
        QCOMPARE(g.value(i), expected[i]);
    QVERIFY(g.out1Points.isEmpty() && g.out3Points.isEmpty());
    QCOMPARE(model->modified, false);
    QCOMPARE(model->currentGroup, 7);
}

void TestModel::copiedGroupsAreIndependent()
{
    auto model = std::make_unique<AreaModel>();
    model->groups[0].out1Points = {QPoint(10, 10), QPoint(20, 20)};
    model->clipboard = model->groups[0];
    model->groups[1] = model->clipboard;
    // Writes through a copy of a copy. If the source group or the clipboard saw it, editing one
    // pasted group would alter the others.
    model->groups[1].out1Points[0] = QPoint(-5, -5);
    QCOMPARE(model->groups[0].out1Points[0], QPoint(10, 10));
    QCOMPARE(model->clipboard.out1Points[0], QPoint(10, 10));
}

// Valid indices are 0 to 63. clampCurrentGroup() both returns the bounded index and stores it, and
// currentGroupRef() applies the same bound, so index 1000 ends up writing to groups[63].
void TestModel::currentGroupClamp()
{
    auto model = std::make_unique<AreaModel>();
    model->currentGroup = 64;
    QCOMPARE(model->clampCurrentGroup(), 63);
    QCOMPARE(model->currentGroup, 63);
    model->currentGroup = 1000;
    model->currentGroupRef().openDelay = 3;
    QCOMPARE(model->currentGroup, 63);
    QCOMPARE(model->groups[63].openDelay, 3);
}

// word(i) reaches the same storage as the named fields, so writes to words 20 and 21 show in
// SensorIPAddressHigh and SensorIPAddressLow. Each address word packs two octets, the first times
// 256: 192 * 256 + 168 = 49320.
void TestModel::sensorParameterWords()
{
    SensorParameters p;
    QCOMPARE(p.word(4), 127);
    QCOMPARE(p.word(11), 1200);
    QCOMPARE(p.word(15), 1780);
    // 192.168.1.88
    QCOMPARE(p.word(20), 192 * 256 + 168);
    QCOMPARE(p.word(21), 1 * 256 + 88);
    // 10.0.0.5 as the two address words.
    p.word(20) = 10 * 256 + 0;
    p.word(21) = 0 * 256 + 5;
    QCOMPARE(p.SensorIPAddressHigh, 2560);
    QCOMPARE(p.SensorIPAddressLow, 5);
    p.SensorScanAngle = 1;
    p.ScanFilterLevel = 3;
    p.ControlMode = 4;
    p.resetToDefaults();
    QCOMPARE(p.ControlMode, 0);
    QCOMPARE(p.SensorIPAddressHigh, 49320);
    QCOMPARE(p.SensorScanAngle, 1);  // the reset leaves words 16 to 19 alone
    QCOMPARE(p.ScanFilterLevel, 3);
}

void TestModel::deviceTypeTable()
{
    QCOMPARE(QString(deviceTypeInfo(0).projectTag), QString("KVT_LASER_05"));
    QCOMPARE(deviceTypeInfo(2).lowestZoom, -20);
    QCOMPARE(deviceTypeInfo(4).extentMm, 120000);
    QCOMPARE(deviceTypeInfo(4).scanClamp, 60000);
    QCOMPARE(QString(deviceTypeInfo(3).extension), QString(".RQ30"));
    // Types out of range are bounded rather than rejected, at both ends of the table.
    QCOMPARE(deviceTypeInfo(9).type, 4);
    QCOMPARE(deviceTypeInfo(-1).type, 0);
    // The scan clamp is half the extent for each type, as in 60000 and 120000, so the two columns
    // must change together.
    for (int t = 0; t < DeviceTypeCount; ++t)
        QCOMPARE(deviceTypeInfo(t).scanClamp * 2, deviceTypeInfo(t).extentMm);
}

// Asks the translator directly, without installing it, so a failure here points at the texts and
// not at the switch.
void TestModel::chineseTextsAreEmbedded()
{
    QCOMPARE(chineseTranslator().translate("MainWindow", "File"), QString::fromUtf8("文件"));
}

void TestModel::languageSwitchRetranslatesAtOnce()
{
    LanguageWatcher form;
    LanguageSwitch language;
    QCOMPARE(language.language(), Language::English);

    language.apply(Language::Chinese);
    QCOMPARE(language.language(), Language::Chinese);
    // Delivered before apply() returns, with the new translator already in place.
    QVERIFY(form.changes >= 1);
    QCOMPARE(form.textSeen, QString::fromUtf8("文件"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "File"), QString::fromUtf8("文件"));

    // Applying Chinese again installs the translator once, so removing it once is enough.
    language.apply(Language::Chinese);
    // Forgets the earlier events, so the check below is not met by those of the Chinese switch.
    form.changes = 0;
    language.apply(Language::English);
    QVERIFY(form.changes >= 1);
    QCOMPARE(form.textSeen, QString("File"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "File"), QString("File"));
}

void TestModel::languageSwitchTellsTheListedFirstInOrder()
{
    // Declared ahead of the watchers, so it is destroyed after them and their pointers to it stay
    // valid.
    QStringList arrivals;
    LanguageWatcher a(&arrivals), b(&arrivals), c(&arrivals), unlisted(&arrivals);
    a.setObjectName("a");
    b.setObjectName("b");
    c.setObjectName("c");
    unlisted.setObjectName("unlisted");
    LanguageSwitch language;

    language.apply(Language::Chinese, {&c, &a, &b});
    // Each window once: the listed ones in their order, with the new texts already in place.
    QCOMPARE(arrivals, QStringList({"c", "a", "b", "unlisted"}));
    for (const LanguageWatcher *w : {&a, &b, &c, &unlisted})
        QCOMPARE(w->textSeen, QString::fromUtf8("文件"));

    arrivals.clear();
    // Only b and c are listed now. The order of the other two is left open, so the checks cover
    // the first two names, the total of four, and the text of a, which was told without being
    // listed.
    language.apply(Language::English, {&b, &c});
    QCOMPARE(arrivals.mid(0, 2), QStringList({"b", "c"}));
    QCOMPARE(arrivals.size(), 4);
    QCOMPARE(a.textSeen, QString("File"));
}

void TestModel::deviceTypeSettingAnnouncesChanges()
{
    DeviceTypeSetting setting;
    QCOMPARE(setting.type(), 0);
    QSignalSpy changed(&setting, &DeviceTypeSetting::changed);
    setting.setType(3);
    setting.setType(3);  // the same value again: nothing to announce
    setting.setType(0);
    // Two real changes, 0 to 3 and 3 to 0, each carrying the new type as the signal's first
    // argument.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QCOMPARE(setting.type(), 0);
}

// The moc include below is needed because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
FIELDSMITH_TEST_MAIN(TestModel)
#include "tst_model.moc"
