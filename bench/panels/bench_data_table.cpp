// One refresh of the scan data table with new values, repaint of the visible rows included,
// beside the floor: a bare QTableView over a table model that announces one change for the two
// value columns. The Ethernet run puts a streamed revolution into the steps first. A last run
// rebuilds the 1080 items per refresh, for comparison.
#include "data_table.h"
#include "scan_buffers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using fieldsmith::ScanBuffers;

namespace {
constexpr int kRows = ScanBuffers::ScanValueCount;
constexpr int kWidth = 260;
constexpr int kHeight = 600;

// New values for every refresh, as a new scan brings them.
void fillScan(ScanBuffers &scan, int round)
{
    for (int i = 0; i < kRows; ++i) {
        scan.ScanDistance[i] = static_cast<uint16_t>((i * 37 + round * 11) % 60000);
        scan.ScanIntensity[i] = static_cast<uint16_t>((i * 13 + round * 7) % 4096);
    }
}

// The same view settings for every contender, so each paints the same rows and cells.
void shapeView(QTableView &view)
{
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(22);
    view.verticalHeader()->hide();
    view.horizontalHeader()->setStretchLastSection(true);
    view.setColumnWidth(0, 40);
    view.setColumnWidth(1, 90);
    view.resize(kWidth, kHeight);
    view.show();
    QApplication::processEvents();
}

class FloorModel : public QAbstractTableModel {
public:
    const ScanBuffers *scan = nullptr;
    uint16_t values[2][kRows] = {};

    int rowCount(const QModelIndex &) const override { return kRows; }
    int columnCount(const QModelIndex &) const override { return 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        return QString::number(values[index.column() - 1][index.row()]);
    }
    void refresh()
    {
        std::copy(std::begin(scan->ScanDistance), std::end(scan->ScanDistance), values[0]);
        std::copy(std::begin(scan->ScanIntensity), std::end(scan->ScanIntensity), values[1]);
        emit dataChanged(index(0, 1), index(kRows - 1, 2), {Qt::DisplayRole});
    }
};

void BM_DataTableRefresh(benchmark::State &state)
{
    auto scan = std::make_unique<ScanBuffers>();
    QTableWidget table;
    DATA_TABLE controller(scan.get(), &table);
    shapeView(table);
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        fillScan(*scan, ++round);
        controller.DataTableWidgetDisplay();
        table.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A streamed revolution at 0.1 degree from -45 to 225 degrees, new distances every round; the
// table puts it into its 540 steps on every refresh.
void fillCloud(ScanBuffers &scan, int round)
{
    constexpr int points = 2700;
    for (int i = 0; i < points; ++i) {
        const double a = (-45.0 + 0.1 * i) * 3.14159265358979 / 180.0;
        const double r = 500 + (i * 37 + round * 11) % 20000;
        scan.CloudDistanceX[i] = static_cast<int32_t>(r * std::cos(a));
        scan.CloudDistanceY[i] = static_cast<int32_t>(r * std::sin(a));
        scan.CloudIntensityX[i] = static_cast<int32_t>(300 * std::cos(a));
        scan.CloudIntensityY[i] = static_cast<int32_t>(300 * std::sin(a));
    }
    scan.CloudPointCount = points;
}

void BM_DataTableRefreshEthernet(benchmark::State &state)
{
    auto scan = std::make_unique<ScanBuffers>();
    scan->LinkType = 1;
    QTableWidget table;
    DATA_TABLE controller(scan.get(), &table);
    shapeView(table);
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillCloud(*scan, ++round);
        fillScan(*scan, round);  // what the floor shows
        state.ResumeTiming();
        controller.DataTableWidgetDisplay();
        table.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FloorTableView(benchmark::State &state)
{
    auto scan = std::make_unique<ScanBuffers>();
    FloorModel model;
    model.scan = scan.get();
    QTableView view;
    view.setModel(&model);
    shapeView(view);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        fillScan(*scan, ++round);
        model.refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// 1080 new items per refresh, for comparison only.
void BM_NewItemsPerRefresh(benchmark::State &state)
{
    auto scan = std::make_unique<ScanBuffers>();
    QTableWidget table(kRows, 3);
    for (int row = 0; row < kRows; ++row)
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    shapeView(table);
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        fillScan(*scan, ++round);
        for (int row = 0; row < kRows; ++row) {
            table.setItem(row, 1, new QTableWidgetItem(QString::number(scan->ScanDistance[row])));
            table.setItem(row, 2, new QTableWidgetItem(QString::number(scan->ScanIntensity[row])));
        }
        table.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
} // namespace

BENCHMARK(BM_DataTableRefresh)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DataTableRefreshEthernet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorTableView)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NewItemsPerRefresh)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
