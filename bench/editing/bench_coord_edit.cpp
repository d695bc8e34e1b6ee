// One typed coordinate on a 100-vertex Polygon, end to end through the real main window: the cell
// edit, the signal chain (undo snapshot, marker, thumbnail, scene) and the repaints it causes,
// beside a floor that repaints the same widgets without an edit.
#include "area_model.h"
#include "polar.h"
#include "main_window.h"
#include "records.h"
#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtMath>

#include <benchmark/benchmark.h>

#include <memory>

using namespace fieldsmith;

namespace {

struct WindowFixture {
    std::unique_ptr<Records> records = std::make_unique<Records>();
    std::unique_ptr<MainWindow> window;
    Ui::MainWindow *ui = nullptr;

    WindowFixture()
    {
        AreaModel &model = records->areaModel;
        model.currentGroup = 0;  // so that the click below changes the group and refills
        QVector<QPoint> &points = model.groups[1].out1Points;
        points.clear();
        for (int i = 0; i < 100; ++i) {
            const double a = degreesToRadians(-45.0 + 270.0 * i / 99);
            const double r = i % 2 ? 3000.0 : 2500.0;
            points.append(QPoint(int(r * qCos(a)), int(r * qSin(a))));
        }
        window = std::make_unique<MainWindow>(*records);
        ui = window->form();
        window->show();
        QCoreApplication::processEvents();
        emit ui->AreaTableWidget->cellClicked(1, 0);  // group 1 becomes current
        QCoreApplication::processEvents();
    }
};

void BM_CoordTableEdit(benchmark::State &state)
{
    WindowFixture f;
    QTableWidget *xy = f.window->outputPage(0)->CoordTableWidget;
    if (!xy->item(50, 1)) {
        state.SkipWithError("the tables do not show the 100-vertex group");
        return;
    }
    int x = f.records->areaModel.groups[1].out1Points[50].x();
    for (auto _ : state) {
        x = x == 10 ? 11 : 10;
        xy->item(50, 1)->setText(QString::number(x));
        QCoreApplication::processEvents();  // the repaints the edit scheduled
    }
    if (f.records->areaModel.groups[1].out1Points[50].x() != x)
        state.SkipWithError("the edit did not reach the model");
}

void BM_RepaintWithoutEditFloor(benchmark::State &state)
{
    WindowFixture f;
    for (auto _ : state) {
        f.window->outputPage(0)->CoordTableWidget->viewport()->update();
        f.window->outputPage(0)->PolarTableWidge->viewport()->update();
        f.ui->AreaTableWidget->viewport()->update();
        f.ui->AreaTableWidget->cellWidget(1, 2)->update();
        f.ui->graphicsView->scene()->update();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_CoordTableEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RepaintWithoutEditFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window restores and saves its layout and preferences: a throw-away settings folder keeps
    // the user's own out of it, and every run starts from the same default layout.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
