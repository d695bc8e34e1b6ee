#include "area_model.h"
#include "device_type.h"
#include "option_scene.h"
#include "paint_out.h"
#include "paint_scan.h"
#include "scan_buffers.h"
#include "test_main.h"
#include "view_window.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>

#include <memory>

using namespace fieldsmith;

namespace {

void sendMouse(ViewWindow &view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, pos, view.viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &ev);
}

void sendWheel(ViewWindow &view, int delta)
{
    const QPointF pos(10, 10);
    QWheelEvent ev(pos, view.viewport()->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &ev);
}

int gray(const QImage &image, QPoint p) { return qGray(image.pixel(p)); }

// Remembers every text drawn on it, with the untransformed point it was drawn at.
class TextRecorder final : public QPaintDevice {
public:
    struct Engine final : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // The defaults of these call one another.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override { texts.append({p, item.text()}); }
        Type type() const override { return QPaintEngine::User; }
        QList<QPair<QPointF, QString>> texts;
    };
    Engine engine;
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 400;
        case PdmHeight: return 300;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// A scene with a stand-in region covering the left half and a stand-in handle, as the scene
// controller will set it up: regions registered as background, handles above them.
struct Fixture {
    QGraphicsScene scene;
    ViewWindow view;
    QGraphicsRectItem *region;
    QGraphicsRectItem *handle;
    int type = 0;

    Fixture()
    {
        scene.setSceneRect(-6000, -6000, 12000, 12000);
        region = scene.addRect(-6000, -6000, 6000, 12000);
        handle = scene.addRect(-10, -10, 20, 20);
        handle->setPos(1000, -1000);
        handle->setFlag(QGraphicsItem::ItemIsMovable);
        handle->setZValue(7);
        view.backgroundItems()->append(region);
        view.setScene(&scene);
        view.resize(400, 300);
        view.SetDeviceType(type);
        view.ChangeSetupMatrix(250);  // one pixel per millimetre
        view.show();
        view.centerOn(0, 0);
    }
    QPoint at(double x, double y) { return view.mapFromScene(QPointF(x, y)); }
};

// The view with the scene controller's areas and scans, as the main window has it: three areas in
// group 0, a serial scan in cloud style. What it shows is read from the screen, so only the parts
// a change marked for repainting are new.
struct LiveView {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QGraphicsScene scene;
    ViewWindow view;
    std::unique_ptr<OPTION_SCENE> controller;

    LiveView()
    {
        AreaGroup &g = model->groups[0];
        g.out1Points = {{-1500, -300}, {-1500, 2500}, {1200, 2800}, {1600, 200}, {0, -600}};
        g.out2Shape = Straight;
        g.out2Points = {{0, 1500}};
        g.out3Shape = Fan;
        g.out3Points = {{0, 900}};
        setSerialScan(1800, 0);
        scan->DisplayMode = 1;
        view.setScene(&scene);
        view.resize(400, 300);
        view.SetDeviceType(0);
        controller = std::make_unique<OPTION_SCENE>(0, &scene, model.get(), scan.get(), view.backgroundItems());
        QObject::connect(&view, qOverload<double>(&ViewWindow::ChangeSetupMatrix), controller.get(),
                         &OPTION_SCENE::ChangeScaleSize);
        view.ChangeSetupMatrix(110);  // 0.14 px per mm: the areas and the scan in sight
        controller->CoordTableUpdatePointItem();
        view.show();
        view.centerOn(0, -800);
    }
    // Distances of `radius`, with a bump of 600 mm ahead of the sensor moved by `shift` steps.
    void setSerialScan(int radius, int shift)
    {
        for (int i = 0; i < ScanBuffers::ScanValueCount; ++i) {
            scan->ScanDistance[i] = static_cast<uint16_t>(radius + (qAbs(i - 270 - shift) < 40 ? 600 : 0));
            scan->ScanIntensity[i] = static_cast<uint16_t>(radius / 2);
        }
    }
    QImage shown()
    {
        if (!QTest::qWaitForWindowExposed(&view))
            return {};
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return view.screen()->grabWindow(view.winId()).toImage();
    }
};

} // namespace

class TestViewWindow : public QObject {
    Q_OBJECT
private slots:
    void zoomInputs_data();
    void zoomInputs();
    void zoomScaleAnchors();
    void deviceTypeSetsExtentAndLowestZoom();
    void pressOnHandleAndBackground();
    void releaseSignalsInOrder();
    void dragMovesHandleAndReportsIt();
    void deleteKeyAndDeletedHandle();
    void cursorCoordinatesRoundHalfUp_data();
    void cursorCoordinatesRoundHalfUp();
    void backgroundPixels();
    void blindCornersOutsideRange();
    void rulerLabelsReadAsTheTables();
    void cachedLayersFollowChanges_data();
    void cachedLayersFollowChanges();
    void liveViewFollowsChanges_data();
    void liveViewFollowsChanges();
    void scansLeaveTheAreasAsDrawn();
    void viewportPaintedWithoutFillFirst();
    void areasInBackgroundLookAsLaidOn_data();
    void areasInBackgroundLookAsLaidOn();
};

void TestViewWindow::zoomInputs_data()
{
    QTest::addColumn<int>("deviceType");  // -1: none set yet
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("sliderSignal");
    QTest::addColumn<int>("sliderValue");  // for the "slider" input

    QTest::newRow("zoom in at 350 stays 350") << 0 << 350 << "in" << 350 << true << 0;
    QTest::newRow("zoom in") << 0 << 200 << "in" << 201 << true << 0;
    QTest::newRow("zoom out at type 0 lowest") << 0 << 70 << "out" << 70 << true << 0;
    QTest::newRow("wheel up") << 0 << 200 << "wheel+" << 210 << true << 0;
    QTest::newRow("wheel down") << 0 << 200 << "wheel-" << 190 << true << 0;
    QTest::newRow("wheel delta 0 zooms out") << 0 << 200 << "wheel0" << 190 << true << 0;
    QTest::newRow("type 4 wheel down at -85 clamps to -90") << 4 << -85 << "wheel-" << -90 << true << 0;
    QTest::newRow("type 2 wheel up at 345 clamps to 350") << 2 << 345 << "wheel+" << 350 << true << 0;
    QTest::newRow("no type: only the upper bound") << -1 << -200 << "out" << -201 << true << 0;
    QTest::newRow("slider sets the level without echo") << 0 << 200 << "slider" << 120 << false << 120;
    QTest::newRow("slider below the lowest is clamped") << 1 << 200 << "slider" << 30 << false << -500;
}

void TestViewWindow::zoomInputs()
{
    QFETCH(int, deviceType);
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, level);
    QFETCH(bool, sliderSignal);
    QFETCH(int, sliderValue);

    ViewWindow view;
    int type = deviceType;
    if (deviceType >= 0)
        view.SetDeviceType(type);
    // Wired as the main window wires the bottom bar.
    QSlider slider(Qt::Horizontal);
    slider.setRange(-1000, 1000);
    connect(&slider, &QSlider::valueChanged, &view, qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    connect(&view, &ViewWindow::ChangeMatrixSignal, &slider, &QSlider::setValue);
    view.ChangeSetupMatrix(start);
    QCOMPARE(view.zoomLevel(), start);

    QSignalSpy levels(&view, &ViewWindow::ChangeMatrixSignal);
    QSignalSpy scales(&view, qOverload<double>(&ViewWindow::ChangeSetupMatrix));
    if (input == "in")
        view.ZoomInButtonSlots();
    else if (input == "out")
        view.ZoomOutButtonSlots();
    else if (input == "wheel+")
        sendWheel(view, 120);
    else if (input == "wheel-")
        sendWheel(view, -120);
    else if (input == "wheel0")
        sendWheel(view, 0);
    else if (input == "slider")
        slider.setValue(sliderValue);

    QCOMPARE(view.zoomLevel(), level);
    QCOMPARE(levels.count(), sliderSignal ? 1 : 0);
    if (sliderSignal) {
        QCOMPARE(levels.at(0).at(0).toInt(), level);
        QCOMPARE(slider.value(), level);
    }
    QVERIFY(!scales.isEmpty());
    QCOMPARE(scales.last().at(0).toDouble(), view.viewScale());
    QCOMPARE(view.transform(), QTransform::fromScale(view.viewScale(), view.viewScale()));
}

void TestViewWindow::zoomScaleAnchors()
{
    ViewWindow view;
    const struct {
        int level;
        double scale;
    } anchors[] = {{250, 1.0}, {350, 4.0}, {300, 2.0}, {200, 0.5}, {70, 0.08246}, {-90, 0.008974}};
    for (const auto &a : anchors) {
        view.ChangeSetupMatrix(a.level);
        QVERIFY2(qAbs(view.viewScale() - a.scale) < a.scale * 1e-3, qPrintable(QString::number(a.level)));
    }
    // A step of fifty levels doubles the scale.
    view.ChangeSetupMatrix(123);
    const double before = view.viewScale();
    view.ChangeSetupMatrix(173);
    QCOMPARE(view.viewScale(), 2 * before);
}

void TestViewWindow::deviceTypeSetsExtentAndLowestZoom()
{
    ViewWindow view;
    QCOMPARE(view.zoomLevel(), 70);
    for (int type = 0; type < DeviceTypeCount; ++type) {
        view.ChangeSetupMatrix(300);
        view.SetDeviceType(type);
        QCOMPARE(view.zoomLevel(), deviceTypeInfo(type).lowestZoom);
        QCOMPARE(view.sceneWidth(), deviceTypeInfo(type).extentMm);
        QCOMPARE(view.sceneHeight(), deviceTypeInfo(type).extentMm);
    }
    // Type 4 is in force; an unknown value keeps both extent and level, and no longer clamps.
    view.ChangeSetupMatrix(100);
    view.SetDeviceType(7);
    QCOMPARE(view.zoomLevel(), 100);
    QCOMPARE(view.sceneWidth(), deviceTypeInfo(4).extentMm);
    view.ChangeSetupMatrix(-300);
    QCOMPARE(view.zoomLevel(), -300);
    // A known type again brings its lower limit back for every later zoom.
    view.SetDeviceType(0);
    QCOMPARE(view.zoomLevel(), deviceTypeInfo(0).lowestZoom);
    view.ChangeSetupMatrix(-300);
    QCOMPARE(view.zoomLevel(), deviceTypeInfo(0).lowestZoom);
}

void TestViewWindow::pressOnHandleAndBackground()
{
    Fixture f;
    QSignalSpy deletes(&f.view, &ViewWindow::DeletePointItem);

    // Right-click on a handle: delete requested, the press still reaches the handle.
    sendMouse(f.view, QEvent::MouseButtonPress, f.at(1000, -1000), Qt::RightButton, Qt::RightButton);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(deletes.at(0).at(0).value<QGraphicsItem *>(), f.handle);
    QCOMPARE(f.view.currentHandle(), f.handle);
    QVERIFY(f.view.isInteractive());
    sendMouse(f.view, QEvent::MouseButtonRelease, f.at(1000, -1000), Qt::RightButton, Qt::NoButton);

    // Right-click on empty scene space: nothing.
    sendMouse(f.view, QEvent::MouseButtonPress, f.at(100, 100), Qt::RightButton, Qt::RightButton);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(f.view.currentHandle(), nullptr);
    sendMouse(f.view, QEvent::MouseButtonRelease, f.at(100, 100), Qt::RightButton, Qt::NoButton);

    // Right-click on a region: it pans, never grabs or deletes the region.
    sendMouse(f.view, QEvent::MouseButtonPress, f.at(-100, -100), Qt::RightButton, Qt::RightButton);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(f.view.currentHandle(), nullptr);
    QVERIFY(!f.view.isInteractive());
    sendMouse(f.view, QEvent::MouseButtonRelease, f.at(-100, -100), Qt::RightButton, Qt::NoButton);
    QVERIFY(f.view.isInteractive());
}

void TestViewWindow::releaseSignalsInOrder()
{
    Fixture f;
    QStringList order;
    connect(&f.view, &ViewWindow::AddCenterPointItem, [&] { order << "center"; });
    connect(&f.view, &ViewWindow::ReleasePointItem, [&] { order << "release"; });
    connect(&f.view, &ViewWindow::MovePointItem, [&](QGraphicsItem *i) {
        order << (i == f.handle ? "move handle" : "move other");
    });
    connect(&f.view, &ViewWindow::MouseReleaseSignal, [&] { order << "mouse"; });

    // The sensor lies on the region's edge pixel: the region is topmost there, no handle on it.
    f.region->setRect(-6000, -6000, 6001, 12000);
    const QPoint h = f.at(1000, -1000);
    sendMouse(f.view, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, h, Qt::LeftButton, Qt::NoButton);
    // The final position first, then the snapshot of it.
    QCOMPARE(order, (QStringList{"center", "move handle", "release", "mouse"}));

    // With a handle on the sensor no centre handle is asked for; empty space: only the mouse signal.
    order.clear();
    f.handle->setPos(0, 0);
    const QPoint empty = f.at(100, 100);
    sendMouse(f.view, QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(order, QStringList{"mouse"});
}

void TestViewWindow::dragMovesHandleAndReportsIt()
{
    Fixture f;
    QSignalSpy moves(&f.view, &ViewWindow::MovePointItem);
    const QPoint from = f.at(1000, -1000);
    sendMouse(f.view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseMove, from + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
    // Reported before the base class moves it: the controller sees the previous position.
    QCOMPARE(moves.count(), 1);
    sendMouse(f.view, QEvent::MouseMove, from + QPoint(50, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, from + QPoint(50, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(moves.count(), 3);
    QCOMPARE(f.handle->pos(), QPointF(1050, -970));

    // Dragging the background pans the view and moves no handle.
    moves.clear();
    const QPoint onRegion = f.at(-500, 0);
    const int scrollBefore = f.view.horizontalScrollBar()->value();
    sendMouse(f.view, QEvent::MouseButtonPress, onRegion, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseMove, onRegion + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, onRegion + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(f.handle->pos(), QPointF(1050, -970));
    QCOMPARE(f.view.horizontalScrollBar()->value(), scrollBefore - 40);
}

void TestViewWindow::deleteKeyAndDeletedHandle()
{
    Fixture f;
    QSignalSpy deletes(&f.view, &ViewWindow::DeletePointItem);
    QSignalSpy moves(&f.view, &ViewWindow::MovePointItem);
    QSignalSpy releases(&f.view, &ViewWindow::ReleasePointItem);

    QTest::keyClick(&f.view, Qt::Key_Delete);
    QCOMPARE(deletes.count(), 0);  // nothing pressed yet

    const QPoint h = f.at(1000, -1000);
    sendMouse(f.view, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, h, Qt::LeftButton, Qt::NoButton);
    const QPointF scrolled(f.view.horizontalScrollBar()->value(), f.view.verticalScrollBar()->value());
    QTest::keyClick(&f.view, Qt::Key_Right);
    QTest::keyClick(&f.view, Qt::Key_Down);
    QCOMPARE(QPointF(f.view.horizontalScrollBar()->value(), f.view.verticalScrollBar()->value()), scrolled);
    QCOMPARE(deletes.count(), 0);
    QTest::keyClick(&f.view, Qt::Key_Delete);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(deletes.at(0).at(0).value<QGraphicsItem *>(), f.handle);

    // A right-click whose delete request removed the handle: the release still asks for the undo
    // snapshot but never hands the dead item on, and Delete does nothing more.
    connect(&f.view, &ViewWindow::DeletePointItem, [&](QGraphicsItem *item) {
        f.scene.removeItem(item);
        delete item;
    });
    moves.clear();
    releases.clear();
    sendMouse(f.view, QEvent::MouseButtonPress, h, Qt::RightButton, Qt::RightButton);
    sendMouse(f.view, QEvent::MouseButtonRelease, h, Qt::RightButton, Qt::NoButton);
    QCOMPARE(releases.count(), 1);
    QCOMPARE(moves.count(), 0);
    QTest::keyClick(&f.view, Qt::Key_Delete);
    QCOMPARE(deletes.count(), 2);
}

void TestViewWindow::cursorCoordinatesRoundHalfUp_data()
{
    QTest::addColumn<int>("offset");  // pixels from the one that shows (1000.5, -2000.5) at scale 4
    QTest::addColumn<QPoint>("coord");
    QTest::newRow("halves go up") << 0 << QPoint(1001, -2000);
    QTest::newRow("quarter past") << 1 << QPoint(1001, -2000);  // (1000.75, -2000.25)
    QTest::newRow("quarter before") << -1 << QPoint(1000, -2001);  // (1000.25, -2000.75)
    QTest::newRow("whole") << -2 << QPoint(1000, -2001);  // (1000.0, -2001.0)
}

void TestViewWindow::cursorCoordinatesRoundHalfUp()
{
    QFETCH(int, offset);
    QFETCH(QPoint, coord);
    Fixture f;
    f.view.ChangeSetupMatrix(350);
    const QPoint p(200, 150);
    f.view.horizontalScrollBar()->setValue(4002 - p.x());
    f.view.verticalScrollBar()->setValue(-8002 - p.y());
    QCOMPARE(f.view.mapToScene(p), QPointF(1000.5, -2000.5));

    QSignalSpy coords(&f.view, &ViewWindow::CurrentCoordSignal);
    sendMouse(f.view, QEvent::MouseMove, p + QPoint(offset, offset), Qt::NoButton, Qt::NoButton);
    QCOMPARE(coords.count(), 1);
    QCOMPARE(coords.at(0).at(0).toPoint(), coord);
}

void TestViewWindow::backgroundPixels()
{
    QGraphicsScene scene(-6000, -6000, 12000, 12000);
    ViewWindow view;
    int type = 0;
    view.setScene(&scene);
    view.resize(400, 300);
    view.SetDeviceType(type);
    view.ChangeSetupMatrix(250);  // scale 1: 100 mm grid, 1-pixel grid pen, 2-pixel axes
    view.show();
    view.centerOn(0, 0);
    const QImage image = view.viewport()->grab().toImage();
    const auto at = [&](double x, double y) { return view.mapFromScene(QPointF(x, y)); };

    QCOMPARE(gray(image, at(150, -30)), 255);        // ahead of the sensor, off every line
    QVERIFY(gray(image, at(100, -30)) < 235);        // grid line x = 100
    QVERIFY(gray(image, at(100, -30)) > 120);        // ... gray, not black
    QVERIFY(gray(image, at(-150, 100)) < 235);       // grid line y = 100, behind
    const int axisPixel = std::min(gray(image, at(0, -70) - QPoint(1, 0)), gray(image, at(0, -70)));
    QVERIFY(axisPixel < 60);                         // axis x = 0 is black
    QVERIFY(std::min(gray(image, at(70, 0)), gray(image, at(70, 0) - QPoint(0, 1))) < 60);
    QVERIFY(gray(image, at(60, -80)) < 250);         // range ring r = 100
    QCOMPARE(gray(image, at(30, -120)), 255);        // ahead: seen, not shaded
    const int blind = gray(image, at(30, 120));      // model angle -76 degrees: the blind quarter
    QVERIFY2(blind > 150 && blind < 230, qPrintable(QString::number(blind)));
    // The field of view starts at -45 degrees: just above that ray it is clear, just below shaded.
    QCOMPARE(gray(image, at(110, 90)), 255);         // model angle -39 degrees
    QVERIFY(gray(image, at(90, 110)) < 230);         // model angle -51 degrees
}

void TestViewWindow::blindCornersOutsideRange()
{
    QGraphicsScene scene(-6000, -6000, 12000, 12000);
    ViewWindow view;
    int type = 0;
    view.setScene(&scene);
    view.resize(400, 300);
    view.SetDeviceType(type);  // lowest zoom of type 0: 1000 mm grid
    view.show();
    view.centerOn(4500, -4500);
    const QImage image = view.viewport()->grab().toImage();
    const auto at = [&](double x, double y) { return view.mapFromScene(QPointF(x, y)); };
    QVERIFY(image.rect().contains(at(3500, -3500)) && image.rect().contains(at(5500, -5500)));
    QCOMPARE(gray(image, at(3500, -3500)), 255);  // 4950 mm out: inside the range circle
    QVERIFY(gray(image, at(5500, -5500)) < 230);  // 7778 mm out: beyond the 6000 mm circle
}

// The left ruler calls the marks ahead of the sensor +1, +2 m, as the tables and the status bar
// do; the bottom ruler reads X unchanged.
void TestViewWindow::rulerLabelsReadAsTheTables()
{
    Fixture f;
    f.view.ChangeSetupMatrix(100);  // 1000 mm labels
    f.view.centerOn(0, 0);
    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        f.view.render(&painter);
    }
    // The left labels are those drawn furthest left; the bottom ones sit on one line below.
    double left = 0;
    for (const auto &t : recorder.engine.texts)
        left = qMin(left, t.first.x());
    QMap<int, QString> leftLabels, bottomLabels;  // scene Y, scene X -> text
    for (const auto &t : recorder.engine.texts) {
        if (qFuzzyCompare(t.first.x(), left))
            leftLabels.insert(qRound(t.first.y()), t.second);
        else
            bottomLabels.insert(qRound(t.first.x()), t.second);
    }
    QCOMPARE(leftLabels.value(-1000), QString("1"));
    QCOMPARE(leftLabels.value(0), QString("0"));
    QCOMPARE(leftLabels.value(1000), QString("-1"));
    QCOMPARE(bottomLabels.value(-1000), QString("-1"));
    QCOMPARE(bottomLabels.value(1000), QString("1"));
}

// The view as a user would reach a state: shown, painted once (filling the background and label
// caches), then changed. Its picture must equal that of a view brought to the same state directly.
using ViewChange = void (*)(ViewWindow &);
Q_DECLARE_METATYPE(ViewChange)

void TestViewWindow::cachedLayersFollowChanges_data()
{
    QTest::addColumn<ViewChange>("change");
    QTest::newRow("zoom") << ViewChange([](ViewWindow &v) { v.ChangeSetupMatrix(82); });
    QTest::newRow("pan") << ViewChange([](ViewWindow &v) { v.centerOn(3700, -4100); });
    QTest::newRow("resize") << ViewChange([](ViewWindow &v) { v.resize(330, 260); });
    // An area drawn over the cached background; the scene holds it alone.
    QTest::newRow("area edited") << ViewChange([](ViewWindow &v) {
        static_cast<QGraphicsRectItem *>(v.scene()->items().constFirst())->setRect(3500, -4500, 1500, 600);
    });
    // The same zoom and place: only the extent, and with it the blind area's outer edge, changes.
    QTest::newRow("device type") << ViewChange([](ViewWindow &v) {
        v.SetDeviceType(1);
        v.ChangeSetupMatrix(70);
        v.centerOn(4500, -4500);
    });
}

void TestViewWindow::cachedLayersFollowChanges()
{
    QFETCH(ViewChange, change);
    QGraphicsScene scene(-6000, -6000, 12000, 12000);
    scene.addRect(3000, -5000, 1000, 800, QPen(Qt::blue), QBrush(QColor(255, 0, 0, 125)));
    const auto setUp = [&scene](ViewWindow &view) {
        view.setScene(&scene);
        view.resize(400, 300);
        view.SetDeviceType(0);
        view.ChangeSetupMatrix(70);  // 1000 mm grid, the range circle's edge in sight
        view.show();
        view.centerOn(4500, -4500);
    };

    ViewWindow cached;
    setUp(cached);
    const QImage before = cached.viewport()->grab().toImage();
    change(cached);
    const QImage after = cached.viewport()->grab().toImage();

    ViewWindow fresh;
    setUp(fresh);
    change(fresh);
    QCOMPARE(cached.viewportTransform(), fresh.viewportTransform());
    QVERIFY(after != before);  // the change shows at all
    QCOMPARE(after, fresh.viewport()->grab().toImage());
}

// The live view shown, then changed as the program changes it. Only what the change marks is
// repainted, the areas come from their kept pictures: the screen must show what a view brought to
// the same state directly shows.
using LiveChange = void (*)(LiveView &);
Q_DECLARE_METATYPE(LiveChange)

void TestViewWindow::liveViewFollowsChanges_data()
{
    QTest::addColumn<LiveChange>("change");
    QTest::newRow("serial scan arrives") << LiveChange([](LiveView &v) {
        v.setSerialScan(1400, 90);
        v.controller->ScanfDataArrived();
    });
    QTest::newRow("intensities arrive") << LiveChange([](LiveView &v) {
        v.setSerialScan(1800, 0);
        for (uint16_t &value : v.scan->ScanIntensity)
            value = 2600;
        v.controller->IntensityDataArrived();
    });
    // The cloud replaces the serial scan: the old points must go wherever they were.
    QTest::newRow("cloud arrives") << LiveChange([](LiveView &v) {
        v.scan->LinkType = 1;
        v.scan->CloudPointCount = 400;
        for (int i = 0; i < 400; ++i) {
            v.scan->CloudDistanceX[i] = -2000 + 10 * i;
            v.scan->CloudDistanceY[i] = -2500 + (i % 7) * 30;
        }
        v.controller->ScanfDataArrived();
    });
    QTest::newRow("no points any more") << LiveChange([](LiveView &v) {
        v.setSerialScan(0, 0);
        v.controller->ScanfDataArrived();
    });
    QTest::newRow("display style") << LiveChange([](LiveView &v) {
        v.scan->DisplayMode = 0;
        v.controller->UpdataPaintOutline();
    });
    QTest::newRow("area edited") << LiveChange([](LiveView &v) {
        v.model->groups[0].out1Points[3] = QPoint(900, 300);
        v.controller->CoordTableUpdatePointItem();
        v.controller->UpdataPaintOutline();
    });
    QTest::newRow("edited output") << LiveChange([](LiveView &v) {
        v.model->currentOutput = 2;
        v.controller->CoordTableUpdatePointItem();
        v.controller->UpdataPaintOutline();
    });
    QTest::newRow("group chosen") << LiveChange([](LiveView &v) {
        v.model->groups[5].out1Shape = Arc;
        v.model->groups[5].out1Points = {{2500, 0}, {0, 2000}};
        v.model->currentGroup = 5;
        v.controller->CoordTableUpdatePointItem();
        v.controller->UpdataPaintOutline();
    });
    QTest::newRow("zoom") << LiveChange([](LiveView &v) { v.view.ChangeSetupMatrix(140); });
    QTest::newRow("pan") << LiveChange([](LiveView &v) { v.view.centerOn(1500, -2000); });
}

void TestViewWindow::liveViewFollowsChanges()
{
    QFETCH(LiveChange, change);
    LiveView cached;
    const QImage before = cached.shown();
    QVERIFY(!before.isNull());
    change(cached);
    const QImage after = cached.shown();

    LiveView fresh;
    change(fresh);
    QVERIFY(after != before);  // the change shows at all
    QCOMPARE(after, fresh.shown());
}

// Scans come many times a second: the areas are put back from their pictures, a serial scan is
// turned into points once when it arrives, and only the scan's surroundings are repainted.
void TestViewWindow::scansLeaveTheAreasAsDrawn()
{
    LiveView v;
    QVERIFY(!v.shown().isNull());
    const auto drawn = [&v] {
        return QVector<int>{v.controller->paintOut1()->layerDraws(), v.controller->paintOut2()->layerDraws(),
                            v.controller->paintOut3()->layerDraws()};
    };
    const QVector<int> areasBefore = drawn();
    QVERIFY(!areasBefore.contains(0));
    PaintScanItem *outline = v.controller->paintOutline();
    const int projections = outline->serialProjections();
    const int backgroundBefore = v.view.backgroundDraws();
    QVERIFY(backgroundBefore > 0);
    for (int revolution = 1; revolution <= 3; ++revolution) {
        v.setSerialScan(1800 - 100 * revolution, revolution * 10);
        v.controller->ScanfDataArrived();
        QCOMPARE(outline->serialProjections(), projections + revolution);
        v.shown();
        v.view.viewport()->repaint();  // a paint without a new scan takes the same points
        QCOMPARE(outline->serialProjections(), projections + revolution);
    }
    QCOMPARE(drawn(), areasBefore);
    // The areas are in the cached background, which no scan draws anew.
    QCOMPARE(v.view.backgroundDraws(), backgroundBefore);
    // What the last scan drew: all of it, and far less than the scene.
    const QRectF bounds = outline->drawnBounds();
    // Radius 1500, the bump ahead reaching 2100; the scan spares the quarter behind the sensor.
    QVERIFY(bounds.contains(QRectF(-1450, -2050, 2900, 3050)));
    QVERIFY(bounds.width() < 5000 && bounds.height() < 5000);

    // An edit draws the areas anew.
    v.model->groups[0].out1Points[0] = QPoint(-1800, -300);
    v.controller->UpdataPaintOutline();
    v.shown();
    const QVector<int> areasAfter = drawn();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(areasAfter[i], areasBefore[i] + 1);
    QVERIFY(v.view.backgroundDraws() > backgroundBefore);
}

// The viewport is not filled before each paint: the cached background covers all it exposes.
void TestViewWindow::viewportPaintedWithoutFillFirst()
{
    LiveView opaque;
    LiveView filled;
    QVERIFY(opaque.view.viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
    filled.view.viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    QCOMPARE(opaque.shown(), filled.shown());
    for (LiveView *v : {&opaque, &filled}) {
        v->setSerialScan(1400, 90);
        v->controller->ScanfDataArrived();
    }
    QCOMPARE(opaque.shown(), filled.shown());
    for (LiveView *v : {&opaque, &filled}) {
        v->view.centerOn(1500, -2000);
        v->view.ChangeSetupMatrix(140);
    }
    const QImage moved = opaque.shown();
    QCOMPARE(moved, filled.shown());
    QVERIFY(!moved.isNull());
}

// The areas drawn into the cached background look as the scene lays them on as its lowest items,
// after every kind of change.
void TestViewWindow::areasInBackgroundLookAsLaidOn_data() { liveViewFollowsChanges_data(); }

void TestViewWindow::areasInBackgroundLookAsLaidOn()
{
    QFETCH(LiveChange, change);
    LiveView inBackground;
    LiveView laidOn;
    QVERIFY(inBackground.view.areasInBackground());
    laidOn.view.setAreasInBackground(false);
    QCOMPARE(inBackground.shown(), laidOn.shown());
    change(inBackground);
    change(laidOn);
    const QImage after = inBackground.shown();
    QVERIFY(!after.isNull());
    QCOMPARE(after, laidOn.shown());
}

FIELDSMITH_TEST_MAIN(TestViewWindow)
#include "tst_view_window.moc"
