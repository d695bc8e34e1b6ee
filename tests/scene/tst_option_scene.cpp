#include "area_model.h"
#include "option_scene.h"
#include "paint_out.h"
#include "paint_scan.h"
#include "point_items.h"
#include "polar.h"
#include "scan_buffers.h"
#include "test_main.h"
#include "view_window.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <memory>

using namespace fieldsmith;

namespace {

using Points = QVector<QPoint>;

// The view, the scene and the controller wired as the main window wires them.
struct Fixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QGraphicsScene scene;
    ViewWindow view;
    int type = 0;
    std::unique_ptr<OPTION_SCENE> controller;

    explicit Fixture(int zoomLevel = 250, int deviceType = 0)
        : type(deviceType)
    {
        view.setScene(&scene);
        view.SetDeviceType(type);
        controller = std::make_unique<OPTION_SCENE>(type, &scene, model.get(), scan.get(), view.backgroundItems());
        QObject::connect(&view, &ViewWindow::AddCenterPointItem, controller.get(), &OPTION_SCENE::AddCenterPointItemSlots);
        QObject::connect(&view, &ViewWindow::MovePointItem, controller.get(), &OPTION_SCENE::MovePointItemSlots);
        QObject::connect(&view, qOverload<double>(&ViewWindow::ChangeSetupMatrix), controller.get(),
                         &OPTION_SCENE::ChangeScaleSize);
        QObject::connect(&view, &ViewWindow::DeletePointItem, controller.get(), &OPTION_SCENE::DeletePointItemSlots);
        view.resize(400, 300);
        view.show();
        view.ChangeSetupMatrix(zoomLevel);
        view.centerOn(0, 0);
    }
    AreaGroup &group() { return model->groups[0]; }

    void edit(int output, int shape, const Points &points)
    {
        model->currentOutput = output;
        group().shape(output) = shape;
        group().points(output) = points;
        controller->CoordTableUpdatePointItem();
    }

    QPoint at(QPointF scenePos) { return view.mapFromScene(scenePos); }

    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent ev(type, pos, view.viewport()->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(view.viewport(), &ev);
    }
    // A left-button drag through `steps` moves, by the given pixels.
    void drag(QPoint from, QPoint by, int steps = 4, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int i = 1; i <= steps; ++i)
            mouse(QEvent::MouseMove, from + by * i / steps, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void rightClick(QPoint pos)
    {
        mouse(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
    }
    QList<QPointF> handlePositions() const
    {
        QList<QPointF> out;
        for (QGraphicsItem *h : controller->handles())
            out << h->pos();
        return out;
    }
};

} // namespace

class TestOptionScene : public QObject {
    Q_OBJECT
private slots:
    void constructionAndDeviceType();
    void handlesFollowTheEditedOutput();
    void centreHandleDragAddsVertex();
    void arcDragKeepsTheOtherAngle();
    void rectangleDragKeepsAxes();
    void rightClickDeletesPolygonVerticesOnly();
    void ratioBarMovesOnlyAlongTheForwardAxis();
    void shiftHoldsAHandle();
    void handleSizeFollowsTheScale();
    void dragsStayOnTheWire();
    void noCentreHandleAtAHundredVertices();
};

void TestOptionScene::constructionAndDeviceType()
{
    Fixture f;
    QCOMPARE(f.scene.sceneRect(), QRectF(-6000, -6000, 12000, 12000));
    QCOMPARE(f.model->sceneWidth, 12000.0);
    const QList<QGraphicsItem *> fixed{f.controller->paintOut1(), f.controller->paintOut2(),
                                       f.controller->paintOut3(), f.controller->paintOutline(),
                                       f.controller->paintStrength()};
    QCOMPARE(*f.view.backgroundItems(), fixed);
    QCOMPARE(f.controller->paintOutline()->zValue(), 6.0);
    QCOMPARE(f.controller->paintStrength()->zValue(), 5.0);
    // An empty Polygon gets the centre handle at construction.
    QCOMPARE(f.controller->handles().size(), 1);
    QCOMPARE(f.controller->handles().at(0)->pos(), QPointF(0, 0));

    f.type = 4;
    f.controller->SetDeviceType(f.type);
    const QRectF big(-60000, -60000, 120000, 120000);
    QCOMPARE(f.scene.sceneRect(), big);
    for (QGraphicsItem *item : fixed)
        QCOMPARE(item->boundingRect(), big);
    QCOMPARE(f.model->sceneWidth, 120000.0);
    QCOMPARE(f.model->sceneHeight, 120000.0);
    f.type = 9;  // unknown: unchanged
    f.controller->SetDeviceType(f.type);
    QCOMPARE(f.scene.sceneRect(), big);
}

void TestOptionScene::handlesFollowTheEditedOutput()
{
    Fixture f;
    f.group().out1Points = {{1000, 500}, {-300, 200}};
    f.edit(0, Polygon, f.group().out1Points);
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{1000, -500}, {-300, -200}, {0, 0}}));
    QCOMPARE(f.controller->paintOut1()->zValue(), 3.0);

    // Out 2 with a Fan: one bar, no centre handle, Out 2 on top.
    f.edit(1, Fan, {{0, 1500}});
    QCOMPARE(f.controller->handles().size(), 1);
    QCOMPARE(f.controller->handles().at(0)->type(), int(POINT_RATIO::Type));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{0, -1500}}));
    QCOMPARE(f.controller->paintOut2()->zValue(), 3.0);
    QCOMPARE(f.controller->paintOut1()->zValue(), 2.0);
    QCOMPARE(f.controller->paintOut3()->zValue(), 1.0);

    // Out 3 with an Arc: square handles on both vertices, Out 3 on top.
    f.edit(2, Arc, {{1000, 0}, {0, 1000}});
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{1000, 0}, {0, -1000}}));
    QCOMPARE(f.controller->handles().at(0)->type(), int(POINT_POINT::Type));
    QCOMPARE(f.controller->paintOut3()->zValue(), 3.0);
    QCOMPARE(f.controller->paintOut1()->zValue(), 1.0);
    // The items left behind by a rebuild are gone from the scene.
    QCOMPARE(f.scene.items().size(), 5 + 2);
}

void TestOptionScene::centreHandleDragAddsVertex()
{
    Fixture f(350);  // a quarter millimetre per pixel
    f.edit(0, Polygon, {{1000, 500}});
    QSignalSpy refills(f.controller.get(), &OPTION_SCENE::PointItemChannelSignal);
    const QPoint origin = f.at({0, 0});
    QCOMPARE(f.view.mapToScene(origin), QPointF(0, 0));

    // To scene (1500.75, -800.25): the vertex truncates toward zero.
    f.drag(origin, QPoint(6003, -3201));
    QCOMPARE(f.group().out1Points, (Points{{1000, 500}, {1500, 800}}));
    QVERIFY(refills.count() >= 2);
    // On release a new centre handle appears at the sensor.
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{1000, -500}, {1500.75, -800.25}, {0, 0}}));

    // An ordinary handle dropped onto the sensor leaves the list, and no second centre handle comes.
    f.drag(f.at({1000, -500}), origin - f.at({1000, -500}));
    QCOMPARE(f.group().out1Points, (Points{{1500, 800}}));
    QCOMPARE(f.controller->handles().size(), 3);
}

void TestOptionScene::arcDragKeepsTheOtherAngle()
{
    Fixture f;
    f.edit(0, Arc, {{1000, 0}, {0, 2000}});
    QCOMPARE(f.controller->handles().size(), 2);  // no centre handle for an Arc
    f.drag(f.at({1000, 0}), QPoint(500, 0));
    const Points v = f.group().out1Points;
    QCOMPARE(v.at(0), QPoint(1500, 0));
    // Vertex 1 slid along its ray to the new radius, truncated toward zero.
    QCOMPARE(v.at(1).x(), 0);
    QVERIFY2(v.at(1).y() == 1499 || v.at(1).y() == 1500, qPrintable(QString::number(v.at(1).y())));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{1500, 0}, {0, double(-v.at(1).y())}}));

    // Dragging handle 1 instead sets the radius from it; vertex 0 keeps its angle (0 degrees).
    f.drag(f.at({0, double(-v.at(1).y())}), QPoint(0, -300));
    const Points w = f.group().out1Points;
    const int radius = qRound(XYToPolar(w.at(1)).radius);
    QCOMPARE(w.at(0).y(), 0);
    QVERIFY(qAbs(w.at(0).x() - radius) <= 1);
    QVERIFY(qAbs(radius - (v.at(1).y() + 300)) <= 1);
}

void TestOptionScene::rectangleDragKeepsAxes()
{
    Fixture f(200);  // half a pixel per millimetre
    f.edit(0, Rectangle, {{0, 0}, {0, 1000}, {2000, 1000}, {2000, 0}});
    f.drag(f.at({2000, -1000}), QPoint(250, -100));  // to scene (2500, -1200)
    QCOMPARE(f.group().out1Points, (Points{{0, 0}, {0, 1200}, {2500, 1200}, {2500, 0}}));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{0, 0}, {0, -1200}, {2500, -1200}, {2500, 0}}));
}

void TestOptionScene::rightClickDeletesPolygonVerticesOnly()
{
    Fixture f;
    const Points rect{{0, 0}, {0, 1000}, {2000, 1000}, {2000, 0}};
    f.edit(0, Rectangle, rect);
    f.view.ChangeSetupMatrix(200);
    f.rightClick(f.at({2000, -1000}));
    QCOMPARE(f.group().out1Points, rect);
    QCOMPARE(f.controller->handles().size(), 4);

    f.view.ChangeSetupMatrix(250);
    f.edit(0, Polygon, {{100, 50}, {-80, 120}});
    f.rightClick(f.at({100, -50}));
    QCOMPARE(f.group().out1Points, (Points{{-80, 120}}));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{-80, -120}, {0, 0}}));
    f.rightClick(f.at({-80, -120}));
    QVERIFY(f.group().out1Points.isEmpty());
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{0, 0}}));

    // A dependent shape keeps its one vertex.
    f.edit(1, Straight, {{0, 120}});
    f.rightClick(f.at({0, -120}));
    QCOMPARE(f.group().out2Points, (Points{{0, 120}}));
}

void TestOptionScene::ratioBarMovesOnlyAlongTheForwardAxis()
{
    Fixture f;
    f.edit(1, Ratio, {{0, 100}});
    QGraphicsItem *bar = f.controller->handles().at(0);
    const QPoint start = f.at({0, -100});

    // Up and sideways: only the forward movement counts.
    f.drag(start, QPoint(60, -40));
    QCOMPARE(bar->pos(), QPointF(0, -140));
    QCOMPARE(f.group().out2Points, (Points{{0, 140}}));

    // Down past the sensor: the bar stops at the sensor, never below it, and the vertex stays.
    f.drag(f.at({0, -140}), QPoint(-30, 200));
    QCOMPARE(bar->pos(), QPointF(0, 0));
    QCOMPARE(f.group().out2Points, (Points{{0, 0}}));
    QCOMPARE(f.controller->handles().size(), 1);
}

void TestOptionScene::shiftHoldsAHandle()
{
    Fixture f;
    f.edit(0, Polygon, {{100, 50}});
    QSignalSpy refills(f.controller.get(), &OPTION_SCENE::PointItemChannelSignal);
    f.drag(f.at({100, -50}), QPoint(40, 40), 4, Qt::ShiftModifier);
    QCOMPARE(f.handlePositions().at(0), QPointF(100, -50));
    QCOMPARE(f.group().out1Points, (Points{{100, 50}}));
    QVERIFY(refills.count() >= 1);  // the release still rewrites the unchanged vertex
}

void TestOptionScene::handleSizeFollowsTheScale()
{
    Fixture f;
    double scale = 1.0;
    POINT_POINT square(Qt::blue, 0, 0, &scale);
    POINT_RATIO bar(Qt::blue, 0, 0, &scale);
    QCOMPARE(square.boundingRect(), QRectF(-7.5, -7.5, 15, 15));
    QCOMPARE(bar.boundingRect(), QRectF(-25, -2.5, 50, 5));
    scale = 0.1;
    QCOMPARE(square.boundingRect(), QRectF(-75, -75, 150, 150));

    // After zooming out, a press at the edge of a handle's on-screen square still grabs it.
    f.edit(0, Polygon, {{1000, 500}});
    f.view.ChangeSetupMatrix(100);  // scale 0.125: the handle spans 120 mm
    QCOMPARE(f.controller->handleScale(), f.view.viewScale());
    const QPoint edge = f.at({1000, -500}) + QPoint(6, 6);
    QCOMPARE(f.view.itemAt(edge), f.controller->handles().at(0));
}

void TestOptionScene::dragsStayOnTheWire()
{
    Fixture f(0, 4);  // the largest model; 32 mm a pixel
    // 64 pixels to the right are 2048 mm: a Polygon vertex stops at 32767 mm, and so does its handle.
    f.edit(0, Polygon, {{32000, 1000}});
    f.view.centerOn(32000, -1000);
    f.drag(f.at({32000, -1000}), QPoint(64, 0));
    QCOMPARE(f.group().out1Points, (Points{{32767, 1000}}));
    QCOMPARE(f.handlePositions().at(0), QPointF(32767, -1000));

    // A Rectangle corner: the clamped X goes to its neighbour, the free Y moves as dragged.
    f.edit(0, Rectangle, {{0, 0}, {0, 1000}, {32000, 1000}, {32000, 0}});
    f.drag(f.at({32000, -1000}), QPoint(64, -32));
    QCOMPARE(f.group().out1Points, (Points{{0, 0}, {0, 2024}, {32767, 2024}, {32767, 0}}));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{0, 0}, {0, -2024}, {32767, -2024}, {32767, 0}}));

    // An Arc dragged 8000 mm out from 59000 mm stops on the 65535 mm radius; the other vertex follows
    // along its ray, which lies a hair below 90 degrees.
    f.edit(0, Arc, {{59000, 0}, {0, 59000}});
    f.view.centerOn(59000, 0);
    f.drag(f.at({59000, 0}), QPoint(250, 0));
    QCOMPARE(f.group().out1Points, (Points{{65535, 0}, {0, 65534}}));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{65535, 0}, {0, -65534}}));

    // A distance bar pulled 8000 mm past 59000 mm stops at 65535 mm.
    f.edit(1, Straight, {{0, 59000}});
    f.view.centerOn(0, -59000);
    f.drag(f.at({0, -59000}), QPoint(0, -250));
    QCOMPARE(f.group().out2Points, (Points{{0, 65535}}));
    QCOMPARE(f.handlePositions(), (QList<QPointF>{{0, -65535}}));
}

void TestOptionScene::noCentreHandleAtAHundredVertices()
{
    Fixture f;
    Points points;
    for (int i = 0; i < 99; ++i)
        points << QPoint(1000 + 10 * i, 2000);
    f.edit(0, Polygon, points);
    QCOMPARE(f.controller->handles().size(), 100);
    QCOMPARE(f.handlePositions().last(), QPointF(0, 0));

    // Dragging the centre handle out makes the hundredth vertex; no new centre handle follows.
    const QPoint origin = f.at({0, 0});
    f.drag(origin, QPoint(100, -50));
    QCOMPARE(f.group().out1Points.size(), 100);
    QCOMPARE(f.group().out1Points.last(), QPoint(100, 50));
    QCOMPARE(f.controller->handles().size(), 100);
    QVERIFY(!f.handlePositions().contains(QPointF(0, 0)));
    f.controller->CoordTableUpdatePointItem();
    QCOMPARE(f.controller->handles().size(), 100);

    // One vertex removed: the centre handle is offered again.
    f.rightClick(f.at({100, -50}));
    QCOMPARE(f.group().out1Points.size(), 99);
    f.controller->CoordTableUpdatePointItem();
    QCOMPARE(f.handlePositions().last(), QPointF(0, 0));
}

FIELDSMITH_TEST_MAIN(TestOptionScene)
#include "tst_option_scene.moc"
