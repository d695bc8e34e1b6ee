// The teaching pages in the real window: when "Start Teach" may be pressed, the region from the spin
// boxes and from a drag, a recording with its progress and Cancel, the one undoable edit it makes,
// what it says at the edges, and teaching from the emulator's scene over the real link.
#include "area_editing_controller.h"
#include "area_geometry.h"
#include "area_model.h"
#include "area_table.h"
#include "link_prompts.h"
#include "link_rig.h"
#include "loopback_emulator.h"
#include "option_scene.h"
#include "polar.h"
#include "serial_comm.h"
#include "teach_controller.h"
#include "teach_region_item.h"
#include "test_main.h"
#include "window_fixture.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QProgressBar>

#include <cmath>
#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// The window in English, with its teaching controller at hand.
struct Window : WindowFixture {
    // Initialised after the WindowFixture base is built, so `window` already exists here.
    TeachController *teach = window->teach();

    // The tests compare whole messages and labels, so the language is fixed before anything else
    // happens.
    Window() { window->applyTexts(Language::English); }

    // A reference into the live model, looked up on each call: after another group is chosen it
    // gives that group. Copy the result to keep a state for later comparison.
    AreaGroup &group() { return records->areaModel.groups[records->areaModel.currentGroup]; }

    // A round wall `distance` away in the serial scan, announced `times` times.
    void scan(int distance, int times = 1)
    {
        // The buffer is filled before the announcement, because scanArrived carries no data
        // itself. Calling it directly takes the place of the link's signal, so most tests need no
        // sensor.
        for (uint16_t &value : records->scanBuffers.ScanDistance)
            value = uint16_t(distance);
        for (int i = 0; i < times; ++i)
            teach->scanArrived();
    }

    // The same region on the pages of all three outputs.
    void setRegion(int x, int y, int width, int height)
    {
        for (QSpinBox *box : {page(0)->CornerX, page(1)->CornerX, page(2)->CornerX})
            box->setValue(x);
        for (QSpinBox *box : {page(0)->CornerY, page(1)->CornerY, page(2)->CornerY})
            box->setValue(y);
        for (QSpinBox *box : {page(0)->SizeX, page(1)->SizeX, page(2)->SizeX})
            box->setValue(width);
        for (QSpinBox *box : {page(0)->SizeY, page(1)->SizeY, page(2)->SizeY})
            box->setValue(height);
    }

    // Sends a left-button event as if the user had moved to `scenePoint`. Scene y points down, so
    // callers pass model (x, y) as (x, -y). The point is rounded to a whole viewport pixel, so
    // positions derived from it are exact only to about a pixel. A release reports no button held,
    // as Qt does for a real one.
    void sendMouse(QEvent::Type type, const QPointF &scenePoint)
    {
        QWidget *viewport = form()->graphicsView->viewport();
        const QPoint at = form()->graphicsView->mapFromScene(scenePoint);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Delivery is synchronous, so callers can check the effect as soon as this returns.
        QApplication::sendEvent(viewport, &event);
    }
};

// Whether the Polygon through `vertices` covers the point `radius` along the model angle.
bool coversAlong(const QVector<QPoint> &vertices, double degrees, double radius)
{
    // At 90 degrees and radius 1000 the model point is (0, 1000). It is tested as (0, -1000),
    // since the polygon is in scene coordinates with forward up.
    const QPointF p(radius * std::cos(degrees * kRad), radius * std::sin(degrees * kRad));
    return radialPolygon(vertices).containsPoint(QPointF(p.x(), -p.y()), Qt::WindingFill);
}

} // namespace

// Each test builds its own Window, so no model, prompt log or connection state passes from one to
// the next. Scans are injected through Window::scan, except in the emulator test, where they come
// over a link.
class TestTeach : public QObject {
    Q_OBJECT
private slots:
    void startTeachNeedsConnectionAndLiveScan();
    void regionFollowsSpinBoxesAndDrag();
    void teachIsOneUndoableEdit();
    void cancelLeavesTheAreaAlone();
    void edgesWarnAndChangeNothing_data();
    void edgesWarnAndChangeNothing();
    void teachFromEmulatorScene_data();
    void teachFromEmulatorScene();
};

void TestTeach::startTeachNeedsConnectionAndLiveScan()
{
    Window w;
    const QList<QPushButton *> buttons{w.page(0)->ButtonTeach, w.page(1)->ButtonTeach, w.page(2)->ButtonTeach};
    // Counting the buttons shows that the three pages switch together: the result must be 0 or 3,
    // nothing between.
    const auto enabled = [&] {
        int n = 0;
        for (QPushButton *b : buttons)
            n += b->isEnabled();
        return n;
    };
    QCOMPARE(enabled(), 0);
    w.scan(2000);
    QCOMPARE(enabled(), 0);  // a scan without a connection
    // The scan that arrived just before connecting still counts, so the buttons come on without
    // another one. Disconnecting, below, discards it.
    w.teach->setConnected(true);
    QCOMPARE(enabled(), 3);
    w.teach->setConnected(false);
    QCOMPARE(enabled(), 0);
    w.teach->setConnected(true);
    QCOMPARE(enabled(), 0);  // connected again, but no scan since
    w.scan(2000);
    QCOMPARE(enabled(), 3);
    // The scan stops arriving.
    QTRY_COMPARE_WITH_TIMEOUT(enabled(), 0, 3 * TeachController::LiveScanMs);

    // Asked to teach all the same (the buttons are off), it says why and records nothing.
    w.setRegion(-1000, 0, 2000, 2000);
    QSignalSpy finished(w.teach, &TeachController::finished);
    // Called directly because a click on a disabled button does nothing. The refusal is reported
    // before the call returns, so `finished` needs no waiting; it carries the output's index and
    // whether an area was taught.
    w.teach->startTeach(1);
    QVERIFY(!w.teach->recording());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first(), (QVariantList{1, false}));
    QCOMPARE(w.prompts.log(), QStringList{"warning|Warning|No scan is arriving from the sensor: connect it and show "
                                          "the distance scan, then teach again."});
}

void TestTeach::regionFollowsSpinBoxesAndDrag()
{
    Window w;
    w.window->resize(1200, 800);
    TeachRegionItem *item = w.teach->regionItem();
    w.setRegion(-500, 200, 1000, 1500);
    QVERIFY(!item->isVisible());  // the coordinates page is shown
    // Index 1 is the teaching page, and the region is drawn only while that page is shown.
    w.page(0)->TableCoordinates->setCurrentIndex(1);
    QVERIFY(item->isVisible());
    QCOMPARE(item->region(), QRectF(-500, 200, 1000, 1500));
    w.page(0)->SizeY->setValue(800);
    QCOMPARE(item->region(), QRectF(-500, 200, 1000, 800));
    // Drawn in scene coordinates, forward up.
    QVERIFY(item->boundingRect().contains(QPointF(0, -600)));
    QVERIFY(!item->boundingRect().contains(QPointF(0, 600)));

    // "Select", then a drag from model (-300, 400) to (700, 1900): the spin boxes follow.
    const QVector<QPoint> before = w.group().out1Points;
    w.page(0)->ButtonSelect->click();
    // selecting() gives the index of the output whose region is being dragged, or -1 when there is
    // none.
    QCOMPARE(w.teach->selecting(), 0);
    w.sendMouse(QEvent::MouseButtonPress, QPointF(-300, -400));
    w.sendMouse(QEvent::MouseMove, QPointF(200, -1000));
    // The boxes follow during the drag, not just on release: from x = -300 to 200 the width is
    // 500, give or take pixel rounding.
    QVERIFY(std::abs(w.page(0)->SizeX->value() - 500) <= 20);
    w.sendMouse(QEvent::MouseMove, QPointF(700, -1900));
    w.sendMouse(QEvent::MouseButtonRelease, QPointF(700, -1900));
    // A pixel is several millimetres at this zoom.
    const double mmPerPixel = 1.0 / w.form()->graphicsView->viewScale();
    // The region is in model coordinates, where y grows forward. QRectF's top is therefore the
    // nearer edge, 400, and its bottom the farther one, 1900.
    const QRectF r = w.teach->region(0);
    QVERIFY2(std::abs(r.left() + 300) <= mmPerPixel && std::abs(r.top() - 400) <= mmPerPixel
                 && std::abs(r.right() - 700) <= mmPerPixel && std::abs(r.bottom() - 1900) <= mmPerPixel,
             qPrintable(QString("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())));
    QCOMPARE(item->region(), r);
    // Releasing the button leaves select mode by itself, which also pops the Select button out.
    QCOMPARE(w.teach->selecting(), -1);
    QVERIFY(!w.page(0)->ButtonSelect->isChecked());
    QCOMPARE(w.group().out1Points, before);  // the drag edited no vertex

    // Out of select mode a drag in the view no longer touches the region.
    w.sendMouse(QEvent::MouseButtonPress, QPointF(0, 0));
    w.sendMouse(QEvent::MouseButtonRelease, QPointF(1000, -1000));
    QCOMPARE(w.teach->region(0), r);

    w.page(0)->TableCoordinates->setCurrentIndex(0);
    QVERIFY(!item->isVisible());
}

void TestTeach::teachIsOneUndoableEdit()
{
    Window w;
    AreaModel &model = w.records->areaModel;
    // The area before teaching: an Arc, as an edit of its own.
    w.group().out1Shape = Arc;
    w.group().out1Points = {QPoint(1000, 0), QPoint(-1000, 0)};
    // The points above were written straight into the model, so this state has to be saved by hand
    // for Undo to have something to return to.
    w.window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    const AreaGroup before = w.group();

    w.teach->setRecordingTime(300);
    w.teach->setConnected(true);
    w.scan(2000);
    w.setRegion(-5000, -5000, 10000, 10000);
    w.page(0)->DistanceOffset->setValue(100);
    QSignalSpy finished(w.teach, &TeachController::finished);
    w.page(0)->ButtonTeach->click();
    QVERIFY(w.teach->recording());
    QVERIFY(!w.page(0)->ButtonTeach->isEnabled());
    // isHidden tells whether the widget itself was hidden, so the check works even if the window
    // is not on screen.
    QVERIFY(!w.teach->progressBar(0)->parentWidget()->isHidden());
    for (int i = 0; i < 3; ++i)
        w.scan(2000 - 10 * i);
    // The recording ends after its 300 ms, which needs a running event loop; wait() provides it.
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first(), (QVariantList{0, true}));
    QVERIFY(w.teach->progressBar(0)->parentWidget()->isHidden());
    QVERIFY(w.page(0)->ButtonTeach->isEnabled());
    QVERIFY(w.prompts.log().isEmpty());

    // The average of 2000, 1990 and 1980, 100 mm nearer.
    const QVector<QPoint> taught = w.group().out1Points;
    QCOMPARE(w.group().out1Shape, int(Polygon));
    QVERIFY(taught.size() > 3 && taught.size() <= TeachMaxVertices);
    // The average is 1990, less 100 gives a radius of 1890. Vertices are whole millimetres, hence
    // the tolerance of 2. Had the 2000 announced before the click been averaged in as well, the
    // radius would be 1892.5.
    for (const QPoint &v : taught)
        QVERIFY(std::abs(std::hypot(v.x(), v.y()) - 1890) <= 2);
    // Everything that shows the area follows.
    QVERIFY(w.page(0)->ButtonPolygon->isChecked());
    // A Polygon's table has one row more than it has vertices, while the Arc's table checked after
    // Undo has exactly one row per point.
    QCOMPARE(w.page(0)->CoordTableWidget->rowCount(), taught.size() + 1);
    QCOMPARE(w.page(0)->CoordTableWidget->item(0, 1)->text(), QString::number(taught[0].x()));
    // There must be a handle for each vertex at least; the scene may hold others.
    QVERIFY(w.window->areaEditing()->optionScene()->handles().size() >= taught.size());
    QVERIFY(model.modified);

    // A single Undo has to bring back both the shape and the points. If teaching saved them as two
    // edits, one of these comparisons would fail.
    w.form()->Undo->trigger();
    QCOMPARE(w.group().out1Shape, before.out1Shape);
    QCOMPARE(w.group().out1Points, before.out1Points);
    QCOMPARE(w.page(0)->CoordTableWidget->rowCount(), before.out1Points.size());
    QVERIFY(w.page(0)->ButtonArc->isChecked());
    w.form()->Redo->trigger();
    QCOMPARE(w.group().out1Points, taught);
}

void TestTeach::cancelLeavesTheAreaAlone()
{
    Window w;
    // A minute is far longer than the test takes, so the recordings below end only through Cancel
    // or the lost connection.
    w.teach->setRecordingTime(60000);
    w.teach->setConnected(true);
    w.scan(2000);
    w.setRegion(-5000, -5000, 10000, 10000);
    QSignalSpy finished(w.teach, &TeachController::finished);
    w.page(1)->ButtonTeach->click();
    QVERIFY2(w.teach->progressBar(1)->text().startsWith(QStringLiteral("Recording: 0.")),
             qPrintable(w.teach->progressBar(1)->text()));
    w.scan(2000, 3);
    // The bar advances with time, so the event loop has to run before it shows more than 0.
    QTRY_VERIFY(w.teach->progressBar(1)->value() > 0);
    // Seconds recorded of the whole time, counting up from 0.
    const QString shown = w.teach->progressBar(1)->text();
    // Both times have one decimal, as in "Recording: 0.3 / 60.0 s".
    QVERIFY2(QRegularExpression(QStringLiteral("^Recording: \\d+\\.\\d / 60\\.0 s$")).match(shown).hasMatch(),
             qPrintable(shown));
    QCOMPARE(w.teach->cancelButton(1)->text(), QStringLiteral("Cancel"));
    // The language switch reaches the recording's own texts at once.
    w.window->applyTexts(Language::Chinese);
    QCOMPARE(w.teach->cancelButton(1)->text(), QStringLiteral("取消"));
    QVERIFY(w.teach->progressBar(1)->text().endsWith(QStringLiteral(" / 60.0 秒")));
    w.window->applyTexts(Language::English);
    w.teach->cancelButton(1)->click();
    // Cancel reports its end before click() returns. The same holds for setConnected(false) below,
    // so neither needs a wait.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QVariantList{1, false}));
    QVERIFY(w.group().out2Points.isEmpty());
    QVERIFY(!w.records->areaModel.modified);
    QVERIFY(w.prompts.log().isEmpty());
    QVERIFY(w.page(1)->ButtonTeach->isEnabled());

    // A lost connection ends a recording the same way.
    w.page(1)->ButtonTeach->click();
    w.teach->setConnected(false);
    QCOMPARE(finished.count(), 2);
    QVERIFY(w.group().out2Points.isEmpty());
    QVERIFY(!w.teach->recording());

    // Another group chosen while recording: neither group is taught.
    w.teach->setRecordingTime(200);
    w.teach->setConnected(true);
    // Disconnecting turned the buttons off, so a new scan is needed before the click can start
    // anything.
    w.scan(2000);
    w.page(1)->ButtonTeach->click();
    // Emits what a click on row 5 of the group table would, moving the current group from 0 to 5
    // in the middle of the recording.
    emit w.form()->AreaTableWidget->cellClicked(5, 0);
    QCOMPARE(w.records->areaModel.currentGroup, 5);
    w.scan(2000, 2);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.last(), (QVariantList{1, false}));
    // The log was empty after Cancel and is compared whole here, so this also shows that the lost
    // connection raised no message.
    QCOMPARE(w.prompts.log(),
             QStringList{"warning|Warning|Another group was chosen while teaching: the area is unchanged."});
    QVERIFY(w.records->areaModel.groups[0].out2Points.isEmpty());
    QVERIFY(w.records->areaModel.groups[5].out2Points.isEmpty());
}

// `records` tells whether the click starts a recording at all, and `message` is the entire prompt
// log expected at the end. The walls are round, so one distance describes the scan.
void TestTeach::edgesWarnAndChangeNothing_data()
{
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("scanWhileRecording");
    QTest::addColumn<bool>("records");
    QTest::addColumn<QString>("message");
    const QRectF field(-5000, -5000, 10000, 10000);
    const QString emptyRegion =
        "warning|Warning|The teaching region has no width or no height: give it a size, or select it in the view.";
    // The scan that enabled the button came before the recording and does not count towards it.
    QTest::newRow("no scan arriving") << field << 2000 << false << true
                                      << "warning|Warning|No scan arrived while teaching: the area is unchanged.";
    // Said before anything is recorded.
    QTest::newRow("empty region") << QRectF() << 2000 << true << false << emptyRegion;
    QTest::newRow("region without height") << QRectF(-500, 500, 1000, 0) << 2000 << true << false << emptyRegion;
    // The region begins 3000 mm ahead, while every point of the wall is 2000 mm from the sensor.
    QTest::newRow("region beyond the wall")
        << QRectF(-500, 3000, 1000, 1000) << 2000 << true << true
        << "warning|Warning|No measured point lies inside the teaching region: the area is unchanged.";
    // A wall at 80 mm less the offset of 100 would put the area's edge at -20, behind the sensor.
    QTest::newRow("wall within the offset")
        << field << 80 << true << true
        << "warning|Warning|Inside the teaching region something stands closer to the sensor than the distance "
           "offset: the area is unchanged.";
}

void TestTeach::edgesWarnAndChangeNothing()
{
    QFETCH(QRectF, region);
    QFETCH(int, wall);
    QFETCH(bool, scanWhileRecording);
    QFETCH(bool, records);
    QFETCH(QString, message);
    Window w;
    w.teach->setRecordingTime(100);
    w.teach->setConnected(true);
    w.scan(wall);
    w.setRegion(int(region.x()), int(region.y()), int(region.width()), int(region.height()));
    w.page(0)->DistanceOffset->setValue(100);
    QSignalSpy finished(w.teach, &TeachController::finished);
    w.page(0)->ButtonTeach->click();
    // An empty region is refused within the click itself, so both the recording state and the
    // progress display can be checked at once.
    QCOMPARE(w.teach->recording(), records);
    QCOMPARE(w.teach->progressBar(0)->parentWidget()->isHidden(), !records);
    if (scanWhileRecording)
        w.scan(wall, 2);
    // A refused teach has already emitted `finished` during the click, and wait() would then time
    // out waiting for a second signal. That is why the spy is checked first.
    QVERIFY(!finished.isEmpty() || finished.wait(3000));
    QCOMPARE(w.prompts.log(), QStringList{message});
    QCOMPARE(finished.first(), (QVariantList{0, false}));
    QVERIFY(w.group().out1Points.isEmpty());
    QVERIFY(!w.records->areaModel.modified);
}

void TestTeach::teachFromEmulatorScene_data()
{
    // `method` is an index into the page's Method box: 0 teaches the average of the scans, 1 the
    // minimum.
    QTest::addColumn<bool>("serial");
    QTest::addColumn<int>("method");
    QTest::newRow("serial link, average") << true << 0;
    QTest::newRow("TCP stream, minimum") << false << 1;
}

void TestTeach::teachFromEmulatorScene()
{
    QFETCH(bool, serial);
    QFETCH(int, method);
    Window w;
    EmulatorOptions options;
    options.serial = serial;
    options.streamHz = 50;
    const auto emulator = startEmulator(options);
    QVERIFY(emulator);

    // The rig works on the window's own records, so scans received over the link land in the
    // buffers the teaching controller reads. Being declared after `w`, the rig is destroyed first,
    // while those records still exist.
    LoopbackLinkRig rig(LinkTimings(), w.records.get());
    QVERIFY(serial ? rig.openSerial(emulator->serialPath()) : rig.openTcp(emulator->tcpPort()));
    SERIAL_COMM &link = rig.comm;
    showLinkMessages(link);
    // What the window does once it makes the link.
    QObject::connect(&link, &SERIAL_COMM::ReceiveScanfData, w.teach, &TeachController::scanArrived);
    // The rig opens the link without the window's own connection handling, so the controller has
    // to be told by hand. The button then comes on with the first scan received.
    w.teach->setConnected(true);
    link.OpenSendReadScanf();
    QTRY_VERIFY_WITH_TIMEOUT(w.page(0)->ButtonTeach->isEnabled(), 10000);

    const int offset = 100;
    w.teach->setRecordingTime(1000);
    w.setRegion(-6000, -6000, 12000, 12000);
    w.page(0)->DistanceOffset->setValue(offset);
    w.page(0)->Method->setCurrentIndex(method);
    w.page(0)->CheckSimplifyResult->setChecked(true);
    QSignalSpy finished(w.teach, &TeachController::finished);
    w.page(0)->ButtonTeach->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first(), (QVariantList{0, true}));
    QVERIFY2(w.prompts.log().isEmpty(), qPrintable(w.prompts.log().join('\n')));

    const QVector<QPoint> taught = w.group().out1Points;
    QCOMPARE(w.group().out1Shape, int(Polygon));
    QVERIFY(taught.size() >= 3 && taught.size() <= TeachMaxVertices);
    // At every angle the sensor measures, the area stops short of the scene (hall and object),
    // and reaches to within the offset and a little more of it.
    const SyntheticScene &scene = emulator->core().scene();
    int near = 0, steps = 0;
    // Steps of 0.5 are exact in binary, so the loop visits 539 angles without drift.
    for (double a = -44.5; a <= 224.5; a += 0.5, ++steps) {
        const double surface = scene.distance(a, 0);
        // With the surface at 3000 mm the point at 2903 must lie outside the area, at every angle
        // without exception; 3 mm allow for rounding. The point at 2750 should lie inside, which
        // is only counted.
        QVERIFY2(!coversAlong(taught, a, surface - offset + 3), qPrintable(QString("at %1 degrees").arg(a)));
        near += coversAlong(taught, a, surface - offset - 150);
    }
    // Of 539 angles at least 486 must be covered that far out. Without this check a tiny area
    // close to the sensor would pass the one above.
    QVERIFY2(near > steps * 9 / 10, qPrintable(QString("%1 of %2").arg(near).arg(steps)));

    // The group had no points before teaching, so one Undo must leave it empty again.
    w.form()->Undo->trigger();
    QVERIFY(w.group().out1Points.isEmpty());
    link.CloseSendReadScanf();
}

FIELDSMITH_TEST_MAIN(TestTeach)
#include "tst_teach.moc"
