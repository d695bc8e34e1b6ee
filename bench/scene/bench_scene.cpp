#include "area_geometry.h"
#include "area_model.h"
#include "polar.h"
#include "bench_main.h"
#include "option_scene.h"
#include "scan_buffers.h"
#include "view_window.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <memory>

using namespace fieldsmith;

namespace {

constexpr int ImageWidth = 1203;
constexpr int ImageHeight = 752;

// The main window's scene: view, scene and controller, device type 0 at its lowest zoom.
struct Workbench {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QGraphicsScene scene;
    ViewWindow view;
    int type = 0;
    std::unique_ptr<OPTION_SCENE> controller;
    QImage image{ImageWidth, ImageHeight, QImage::Format_ARGB32_Premultiplied};

    Workbench()
    {
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setScene(&scene);
        view.resize(ImageWidth, ImageHeight);
        view.show();
        view.SetDeviceType(type);
        controller = std::make_unique<OPTION_SCENE>(type, &scene, model.get(), scan.get(), view.backgroundItems());
        QObject::connect(&view, qOverload<double>(&ViewWindow::ChangeSetupMatrix), controller.get(),
                         &OPTION_SCENE::ChangeScaleSize);
        view.ApplyZoom();
        view.centerOn(0, 0);
    }

    // One repaint of the whole view (background, items, labels) into the image.
    void repaintView()
    {
        image.fill(Qt::white);
        view.viewport()->render(&image);
    }

    // A painter set up as the view's: scene coordinates, antialiasing on (the background leaves it on).
    std::unique_ptr<QPainter> scenePainter()
    {
        image.fill(Qt::white);
        auto painter = std::make_unique<QPainter>(&image);
        painter->setWorldTransform(view.viewportTransform());
        painter->setRenderHint(QPainter::Antialiasing, true);
        return painter;
    }
};

// 30000 points of a noisy room outline in the sensor's field, scene orientation.
QPolygon cloudPoints(ScanBuffers &scan)
{
    QPolygon points;
    points << QPoint(0, 0);
    for (int i = 0; i < ScanBuffers::CloudCapacity; ++i) {
        const double a = degreesToRadians(135 + 270.0 * i / ScanBuffers::CloudCapacity);
        const double r = 3000 + 1500 * std::sin(i * 0.01) + (i * 7919 % 41) - 20;  // +-20 mm of noise
        scan.CloudDistanceX[i] = static_cast<int>(r * std::cos(a));
        scan.CloudDistanceY[i] = static_cast<int>(r * std::sin(a));
        points << QPoint(scan.CloudDistanceX[i], scan.CloudDistanceY[i]);
    }
    scan.CloudPointCount = ScanBuffers::CloudCapacity;
    scan.LinkType = 1;
    return points;
}

void BM_ViewRepaintCloud(benchmark::State &state)
{
    Workbench w;
    w.model->groups[0].out1Shape = Arc;  // no area, only the scan over the background
    cloudPoints(*w.scan);
    w.scan->DisplayMode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        w.repaintView();
        benchmark::DoNotOptimize(w.image.constBits());
    }
}

// Floor: the same points drawn with one bare call, same pen and brush, into the same image.
void BM_BareCloudDraw(benchmark::State &state)
{
    Workbench w;
    const QPolygon points = cloudPoints(*w.scan);
    const int style = static_cast<int>(state.range(0));
    const double scale = w.view.viewScale();
    for (auto _ : state) {
        auto painter = w.scenePainter();
        if (style == 0) {
            painter->setPen(QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
            painter->setBrush(QColor(0, 255, 0, 80));
            painter->drawPolygon(points, Qt::WindingFill);
        } else {
            painter->setPen(QPen(QBrush(Qt::green), 2 / scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            if (style == 1)
                painter->drawPoints(points);
            else
                painter->drawPolygon(points, Qt::OddEvenFill);
        }
        painter.reset();
        benchmark::DoNotOptimize(w.image.constBits());
    }
}

// A wavy 100-vertex Polygon for Out 1; Out 2 a Straight, Out 3 a Fan derived from it.
void setUpAreas(Workbench &w)
{
    AreaGroup &g = w.model->groups[0];
    for (int i = 0; i < 100; ++i) {
        const double a = degreesToRadians(-40 + 260.0 * i / 99);
        const double r = 4000 + 800 * std::sin(i * 0.7);
        g.out1Points << QPoint(static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a)));
    }
    g.out2Shape = Straight;
    g.out2Points = {{0, 3000}};
    g.out3Shape = Fan;
    g.out3Points = {{0, 2500}};
}

void BM_SceneRepaintAreas(benchmark::State &state)
{
    Workbench w;
    setUpAreas(w);
    const QRectF visible = w.view.mapToScene(w.view.viewport()->rect()).boundingRect();
    for (auto _ : state) {
        w.image.fill(Qt::white);
        QPainter painter(&w.image);
        w.scene.render(&painter, QRectF(w.image.rect()), visible);
        benchmark::DoNotOptimize(w.image.constBits());
    }
}

// Floor: the three finished outlines filled directly.
void BM_BareAreaFill(benchmark::State &state)
{
    Workbench w;
    setUpAreas(w);
    const AreaGroup &g = w.model->groups[0];
    const GroupOutlines outlines = groupOutlines(g, 12000, 12000);
    const QPainterPath &out1 = outlines.outputs[0].area;
    const QPainterPath &out2 = outlines.outputs[1].area;
    const QPainterPath &out3 = outlines.outputs[2].area;
    const QRectF visible = w.view.mapToScene(w.view.viewport()->rect()).boundingRect();
    for (auto _ : state) {
        w.image.fill(Qt::white);
        QPainter painter(&w.image);
        painter.setWindow(visible.toRect());
        painter.fillPath(out1, QColor(255, 255, 128, 200));
        painter.fillPath(out2, QColor(255, 128, 0, 125));
        painter.fillPath(out3, QColor(255, 0, 0, 125));
        benchmark::DoNotOptimize(w.image.constBits());
    }
}

void BM_RebuildHandles100(benchmark::State &state)
{
    Workbench w;
    setUpAreas(w);
    for (auto _ : state)
        w.controller->CoordTableUpdatePointItem();
    benchmark::DoNotOptimize(w.controller->handles().size());
}

// Floor: adding and deleting the same number of bare rectangle items in the same scene.
void BM_BareItems100(benchmark::State &state)
{
    Workbench w;
    setUpAreas(w);
    QList<QGraphicsItem *> items;
    for (auto _ : state) {
        qDeleteAll(items);
        items.clear();
        for (const QPoint &v : w.model->groups[0].out1Points) {
            items << w.scene.addRect(-7.5, -7.5, 15, 15);
            items.last()->setPos(v.x(), -v.y());
        }
        items << w.scene.addRect(-7.5, -7.5, 15, 15);
    }
    qDeleteAll(items);
}

} // namespace

BENCHMARK(BM_ViewRepaintCloud)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCloudDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRepaintAreas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAreaFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildHandles100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareItems100)->Unit(benchmark::kMicrosecond);

FIELDSMITH_BENCH_MAIN()
