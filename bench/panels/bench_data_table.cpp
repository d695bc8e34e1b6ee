// One refresh of the scan data table with new values, repaint of the visible rows included,
// beside the floor: a bare QTableView over a table model that announces one change for the two
// value columns. A third run rebuilds the 1080 items per refresh, for comparison.
#include "data_table.h"
#include "scan_buffers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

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
