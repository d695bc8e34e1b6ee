// The scan data table: layout, texts in both languages, and refreshes from the scan record.
#include "data_table.h"
#include "language.h"
#include "scan_buffers.h"
#include "test_main.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <memory>

using namespace fieldsmith;

namespace {
struct Rig {
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QTableWidget table;
    DATA_TABLE controller{scan.get(), &table};
};

QString cell(const QTableWidget &t, int row, int column)
{
    const QTableWidgetItem *item = t.item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QStringList headers(const QTableWidget &t)
{
    QStringList out;
    for (int c = 0; c < t.columnCount(); ++c)
        out << t.horizontalHeaderItem(c)->text();
    return out;
}
} // namespace

class TestDataTable : public QObject {
    Q_OBJECT
private slots:
    void layoutBeforeAnyScan();
    void refreshShowsEveryValue();
    void refreshRewritesBothColumns();
    void refreshRepaintsTheVisibleRows();
    void headersInBothLanguages();
};

void TestDataTable::layoutBeforeAnyScan()
{
    Rig rig;
    const QTableWidget &t = rig.table;
    QCOMPARE(t.rowCount(), 540);
    QCOMPARE(t.columnCount(), 3);
    QVERIFY(!t.verticalHeader()->isVisibleTo(&rig.table));
    QCOMPARE(t.horizontalHeader()->defaultAlignment(), Qt::AlignJustify);
    // 40 and 90 pixels, or the width the header text needs where that is more.
    QCOMPARE(t.columnWidth(0), std::max(40, t.horizontalHeader()->sectionSizeHint(0)));
    QCOMPARE(t.columnWidth(1), std::max(90, t.horizontalHeader()->sectionSizeHint(1)));
    QVERIFY(t.horizontalHeader()->stretchLastSection());
    QCOMPARE(t.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(t.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 540; ++row) {
        QCOMPARE(t.rowHeight(row), 22);
        QCOMPARE(cell(t, row, 0), QString::number(row + 1));
        QCOMPARE(cell(t, row, 1), QString());
        QCOMPARE(cell(t, row, 2), QString());
    }
}

void TestDataTable::refreshShowsEveryValue()
{
    Rig rig;
    for (int i = 0; i < 540; ++i) {
        rig.scan->ScanDistance[i] = static_cast<uint16_t>(i * 97 + 3);
        rig.scan->ScanIntensity[i] = static_cast<uint16_t>(540 - i);
    }
    rig.scan->ScanDistance[0] = 65535;  // unsigned, never negative
    rig.scan->ScanIntensity[539] = 0;
    rig.controller.DataTableWidgetDisplay();
    QCOMPARE(cell(rig.table, 0, 1), QStringLiteral("65535"));
    QCOMPARE(cell(rig.table, 539, 2), QStringLiteral("0"));
    for (int i = 1; i < 540; ++i)
        QCOMPARE(cell(rig.table, i, 1), QString::number(i * 97 + 3));
    for (int i = 0; i < 539; ++i)
        QCOMPARE(cell(rig.table, i, 2), QString::number(540 - i));
    // The step column and the model's own view of the cells agree.
    QCOMPARE(rig.table.model()->index(7, 1).data().toString(), QString::number(7 * 97 + 3));
    QCOMPARE(cell(rig.table, 7, 0), QStringLiteral("8"));
}

void TestDataTable::refreshRewritesBothColumns()
{
    Rig rig;
    rig.scan->ScanDistance[10] = 1500;
    rig.controller.DataTableWidgetDisplay();
    QCOMPARE(cell(rig.table, 10, 1), QStringLiteral("1500"));
    QCOMPARE(cell(rig.table, 10, 2), QStringLiteral("0"));

    // Until the next refresh the table keeps what the buffers held at the last one.
    rig.scan->ScanDistance[10] = 2000;
    rig.scan->ScanIntensity[10] = 77;
    QCOMPARE(cell(rig.table, 10, 1), QStringLiteral("1500"));

    // An intensity scan's refresh rewrites the distances too, from the latest distance scan.
    rig.controller.DataTableWidgetDisplay();
    QCOMPARE(cell(rig.table, 10, 1), QStringLiteral("2000"));
    QCOMPARE(cell(rig.table, 10, 2), QStringLiteral("77"));
}

void TestDataTable::refreshRepaintsTheVisibleRows()
{
    Rig rig;
    QSignalSpy changed(rig.table.model(), &QAbstractItemModel::dataChanged);
    rig.scan->ScanDistance[0] = 4321;
    rig.controller.DataTableWidgetDisplay();
    // One announcement covering both value columns of every row.
    QCOMPARE(changed.count(), 1);
    const auto topLeft = changed.at(0).at(0).value<QModelIndex>();
    const auto bottomRight = changed.at(0).at(1).value<QModelIndex>();
    QCOMPARE(QPoint(topLeft.row(), topLeft.column()), QPoint(0, 1));
    QCOMPARE(QPoint(bottomRight.row(), bottomRight.column()), QPoint(539, 2));

    // What the user sees changes: the first row's distance is drawn.
    rig.table.resize(300, 200);
    rig.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.table));
    const QRect first = rig.table.visualRect(rig.table.model()->index(0, 1));
    auto grab = [&] { return rig.table.viewport()->grab(first).toImage(); };
    const QImage before = grab();
    PaintCounter counter;
    rig.table.viewport()->installEventFilter(&counter);
    rig.scan->ScanDistance[0] = 1;
    rig.controller.DataTableWidgetDisplay();
    QTRY_VERIFY(counter.paints > 0);  // the refresh alone asks for the repaint
    QVERIFY(grab() != before);
}

void TestDataTable::headersInBothLanguages()
{
    Rig rig;
    LanguageSwitch language;
    language.apply(Language::Chinese);
    QCOMPARE(headers(rig.table), QStringList({"角度", "距离[mm]", "反光强度"}));
    language.apply(Language::English);
    QCOMPARE(headers(rig.table), QStringList({"Step", "Distance[mm]", "Intensity"}));
    // A table made while Chinese is on starts in Chinese.
    language.apply(Language::Chinese);
    Rig later;
    QCOMPARE(headers(later.table), QStringList({"角度", "距离[mm]", "反光强度"}));
    language.apply(Language::English);
}

FIELDSMITH_TEST_MAIN(TestDataTable)
#include "tst_data_table.moc"
