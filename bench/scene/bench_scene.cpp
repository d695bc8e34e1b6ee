#include "area_geometry.h"
#include "area_model.h"
#include "polar.h"
#include "bench_main.h"
#include "option_scene.h"
#include "scan_buffers.h"
#include "view_window.h"

#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <vector>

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

// The scene with its three areas rendered into the view-sized image.
struct AreaScene {
    Workbench w;
    QRectF visible;
    AreaScene()
    {
        setUpAreas(w);
        visible = w.view.mapToScene(w.view.viewport()->rect()).boundingRect();
    }
    void draw()
    {
        w.image.fill(Qt::white);
        QPainter painter(&w.image);
        w.scene.render(&painter, QRectF(w.image.rect()), visible);
        painter.end();
        benchmark::DoNotOptimize(w.image.constBits());
    }
};

// Floor: the three finished outlines filled directly.
struct AreaFill {
    GroupOutlines outlines;
    QRectF visible;
    QImage image;
    explicit AreaFill(const AreaScene &scene)
        : outlines(groupOutlines(scene.w.model->groups[0], 12000, 12000))
        , visible(scene.visible)
        , image(scene.w.image.size(), scene.w.image.format())
    {
    }
    void draw()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setWindow(visible.toRect());
        painter.fillPath(outlines.outputs[0].area, QColor(255, 255, 128, 200));
        painter.fillPath(outlines.outputs[1].area, QColor(255, 128, 0, 125));
        painter.fillPath(outlines.outputs[2].area, QColor(255, 0, 0, 125));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
};

void BM_SceneRepaintAreas(benchmark::State &state)
{
    AreaScene scene;
    for (auto _ : state)
        scene.draw();
}

void BM_BareAreaFill(benchmark::State &state)
{
    AreaScene scene;
    AreaFill floor(scene);
    for (auto _ : state)
        floor.draw();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The two in turns within one run, so that a machine whose speed drifts weighs on both alike:
// the medians, their ratio, and the median of each repaint's ratio to the fill right after it.
void BM_SceneAreasBesideFloor(benchmark::State &state)
{
    AreaScene scene;
    AreaFill floor(scene);
    std::vector<double> programUs, floorUs, pairRatios;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        scene.draw();
        const double program = clock.nsecsElapsed() / 1e3;
        clock.start();
        floor.draw();
        const double bare = clock.nsecsElapsed() / 1e3;
        programUs.push_back(program);
        floorUs.push_back(bare);
        pairRatios.push_back(program / bare);
        state.SetIterationTime(program / 1e6);
    }
    state.counters["program_us"] = median(programUs);
    state.counters["floor_us"] = median(floorUs);
    state.counters["ratio"] = median(programUs) / median(floorUs);
    state.counters["pair_ratio"] = median(pairRatios);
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
BENCHMARK(BM_SceneAreasBesideFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildHandles100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareItems100)->Unit(benchmark::kMicrosecond);

FIELDSMITH_BENCH_MAIN()
