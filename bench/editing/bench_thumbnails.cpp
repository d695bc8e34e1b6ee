// Repainting the 64 thumbnails of the area list, each group holding three 100-vertex areas,
// beside a bare QPainter drawing the same polygons into the same images.
#include "area_model.h"
#include "polar.h"
#include "area_table.h"
#include "paint_table.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <benchmark/benchmark.h>

#include <memory>

using namespace fieldsmith;

namespace {

constexpr int kWidth = 250, kHeight = 100;

// Three star-like outlines of 100 vertices per group, a different size in every group.
void fillDesign(AreaModel &model)
{
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        for (int k = 0; k < 3; ++k) {
            QVector<QPoint> &points = model.groups[g].points(k);
            points.clear();
            for (int i = 0; i < 100; ++i) {
                // Dividing by 99 puts the last vertex exactly on the end angle: i = 0 gives -45
                // degrees, i = 99 gives 225.
                const double a = degreesToRadians(-45.0 + 270.0 * i / 99);
                // Even vertices are pulled in to 80 percent, which makes the spikes. For k = 0 and
                // g = 63 the radii alternate between 3030 and 3630, the largest in the design.
                const double r = (3000.0 - 800.0 * k) * (i % 2 ? 1.0 : 0.8) + 10.0 * g;
                points.append(QPoint(int(r * qCos(a)), int(r * qSin(a))));
            }
        }
    }
}

// Members are destroyed in reverse order, so area goes first, while the model, list and actions
// whose addresses it was given still exist.
struct ThumbnailFixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    QTableWidget list;
    QAction copy, cut, paste, remove;
    std::unique_ptr<AREA_TABLE> area;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    ThumbnailFixture()
    {
        model->sceneWidth = model->sceneHeight = 12000;
        fillDesign(*model);
        area = std::make_unique<AREA_TABLE>(model.get(), &list, &copy, &cut, &paste, &remove);
        for (int g = 0; g < AreaModel::GroupCount; ++g)
            area->thumbnail(g)->resize(kWidth, kHeight);
    }
};

void BM_AreaTableWidgetAllDisplay(benchmark::State &state)
{
    ThumbnailFixture f;
    for (auto _ : state) {
        f.area->AreaTableWidgetAllDisplay();
        for (int g = 0; g < AreaModel::GroupCount; ++g) {
            // DrawChildren leaves out the widget's own window background, so without this clearing
            // the previous group's picture could remain underneath.
            f.image.fill(Qt::transparent);
            f.area->thumbnail(g)->render(&f.image, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// Floor: the same 192 polygons, already in pixel coordinates, drawn with a bare painter.
void BM_BarePolygonsFloor(benchmark::State &state)
{
    ThumbnailFixture f;
    QVector<QPolygonF> polygons[AreaModel::GroupCount];
    const QColor fills[3] = {QColor(255, 255, 128, 200), QColor(255, 128, 0, 200),
                             QColor(255, 0, 0, 200)};
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        for (int k = 0; k < 3; ++k) {
            QPolygonF poly;
            // Model y grows upwards and image y downwards, hence the minus. At 50 pixels for 3640
            // units the point (0, 3640) lands at (125, 0), so the largest radius of 3630 stays
            // just inside the image height.
            for (const QPoint &p : f.model->groups[g].points(k))
                poly << QPointF(kWidth / 2 + p.x() * 50.0 / 3640, kHeight / 2 - p.y() * 50.0 / 3640);
            polygons[g].append(poly);
        }
    // The conversion to pixels is finished before this loop, so the timing covers only clearing,
    // painter setup and drawing.
    for (auto _ : state) {
        for (int g = 0; g < AreaModel::GroupCount; ++g) {
            f.image.fill(Qt::transparent);
            QPainter p(&f.image);
            p.setPen(Qt::white);
            for (int k = 0; k < 3; ++k) {
                p.setBrush(fills[k]);
                p.drawPolygon(polygons[g][k], Qt::WindingFill);
            }
        }
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

} // namespace

BENCHMARK(BM_AreaTableWidgetAllDisplay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePolygonsFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is constructed, so this must come first; a
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
