/*
 * Times how long the view's background and foreground take to paint into an off-screen image, next
 * to a plain white fill of the same image. Each benchmark builds one Setup before its loop, which
 * shows, zooms and centres the view, and then repeats a single paint step. The scene holds no
 * items and the two drawing hooks are called directly, so the result is the view's own drawing
 * plus the fill.
 */
#include "bench_main.h"
#include "device_type.h"
#include "view_window.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace {

constexpr int ImageWidth = 1203;
constexpr int ImageHeight = 752;

// Opens the protected painting of the view to the benchmark.
class BenchView : public ViewWindow {
public:
    using ViewWindow::drawBackground;
    using ViewWindow::drawForeground;
};

struct Setup {
    QGraphicsScene scene;
    BenchView view;
    int type;
    QImage image{ImageWidth, ImageHeight, QImage::Format_ARGB32_Premultiplied};

    Setup(int deviceType, bool highestZoom)
        : type(deviceType)
    {
        const int extent = fieldsmith::deviceTypeInfo(type).extentMm;
        scene.setSceneRect(-extent / 2, -extent / 2, extent, extent);
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setScene(&scene);
        view.resize(ImageWidth, ImageHeight);
        view.show();
        view.SetDeviceType(type);
        // Without this call the zoom stays as SetDeviceType left it, which the benchmark labels as
        // lowest.
        if (highestZoom)
            view.ChangeSetupMatrix(ViewWindow::HighestZoom);
        view.centerOn(0, 0);
    }

    void paintView()
    {
        QPainter painter(&image);
        // Filled before the transform is set, because image.rect() is in pixels and would
        // otherwise be mapped as scene coordinates.
        painter.fillRect(image.rect(), Qt::white);
        painter.setWorldTransform(view.viewportTransform());
        const QRectF exposed = view.mapToScene(view.viewport()->rect()).boundingRect();
        view.drawBackground(&painter, exposed);
        view.drawForeground(&painter, exposed);
    }

    void fillOnly()
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
    }
};

void BM_ViewBackgroundForeground(benchmark::State &state)
{
    Setup setup(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        setup.paintView();
        benchmark::DoNotOptimize(setup.image.constBits());
    }
    state.SetLabel(state.range(1) ? "highest zoom" : "lowest zoom");
}

// Floor: a plain fill of the same image.
void BM_PlainFill(benchmark::State &state)
{
    Setup setup(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        setup.fillOnly();
        benchmark::DoNotOptimize(setup.image.constBits());
    }
}

} // namespace

// The first argument is the device type, the second asks for the highest zoom when nonzero: type 4
// at the lowest, then type 0 at the highest.
BENCHMARK(BM_ViewBackgroundForeground)->Args({4, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFill)->Args({4, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

FIELDSMITH_BENCH_MAIN()
