// The scan data table: layout, texts in both languages, and refreshes from the scan record.
#include "data_table.h"
#include "language.h"
#include "scan_buffers.h"
#include "test_main.h"

#include <QHeaderView>
#include <QLabel>
#include <QTime>
#include <QtMath>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace fieldsmith;

namespace {
struct Rig {
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    QTableWidget table;
    QLabel arrival;
    DATA_TABLE controller{scan.get(), &table, &arrival};

    // A streamed point at `degrees` with this distance and intensity, as the link stores it.
    void cloudPoint(double degrees, int distance, int intensity)
    {
        const double a = qDegreesToRadians(degrees);
        const int i = scan->CloudPointCount++;
        scan->CloudDistanceX[i] = int(std::lround(distance * std::cos(a)));
        scan->CloudDistanceY[i] = int(std::lround(distance * std::sin(a)));
        scan->CloudIntensityX[i] = int(std::lround(intensity * std::cos(a)));
        scan->CloudIntensityY[i] = int(std::lround(intensity * std::sin(a)));
    }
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
    void ethernetShowsTheCloudInSteps();
    void arrivalTimeOnBothLinks_data();
    void arrivalTimeOnBothLinks();
    void intensityScanRefreshesOnlyOnSerial();
    void valueCellsLookAsTheStyleDrawsThem();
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

// Step i lies at 225 - i / 2 degrees: a streamed revolution fills the steps its points fall in.
void TestDataTable::ethernetShowsTheCloudInSteps()
{
    Rig rig;
    rig.scan->LinkType = 1;
    rig.scan->ScanDistance[270] = 999;  // left from a serial scan: not what the stream shows
    rig.cloudPoint(90.0, 2000, 300);    // straight ahead: step 270
    rig.cloudPoint(90.6, 2100, 310);    // step 269 (90.5), off by 0.1
    rig.cloudPoint(90.3, 2200, 320);    // step 269 too, off by 0.2: farther, it loses
    rig.cloudPoint(89.3, 2300, 330);    // step 271 (89.5), off by 0.2
    rig.cloudPoint(89.55, 2400, 340);   // step 271, off by 0.05: nearer, it wins
    rig.cloudPoint(225.0, 1000, 100);   // the first step
    rig.cloudPoint(-44.5, 1100, 110);   // the last step
    rig.cloudPoint(-90.0, 5000, 500);   // straight behind the sensor: no step
    rig.scan->CloudDistanceX[rig.scan->CloudPointCount] = 0;  // a point that measured nothing
    ++rig.scan->CloudPointCount;
    rig.controller.DataTableWidgetDisplay();

    QCOMPARE(cell(rig.table, 270, 1), QStringLiteral("2000"));
    QCOMPARE(cell(rig.table, 270, 2), QStringLiteral("300"));
    QCOMPARE(cell(rig.table, 269, 1), QStringLiteral("2100"));
    QCOMPARE(cell(rig.table, 271, 1), QStringLiteral("2400"));
    QCOMPARE(cell(rig.table, 271, 2), QStringLiteral("340"));
    QCOMPARE(cell(rig.table, 0, 1), QStringLiteral("1000"));
    QCOMPARE(cell(rig.table, 539, 1), QStringLiteral("1100"));
    QCOMPARE(cell(rig.table, 539, 2), QStringLiteral("110"));
    // Steps no point falls in read 0.
    QCOMPARE(cell(rig.table, 272, 1), QStringLiteral("0"));
    QCOMPARE(cell(rig.table, 100, 2), QStringLiteral("0"));

    // The next revolution replaces the last.
    rig.scan->CloudPointCount = 0;
    rig.cloudPoint(0.0, 700, 70);
    rig.controller.DataTableWidgetDisplay();
    QCOMPARE(cell(rig.table, 270, 1), QStringLiteral("0"));
    QCOMPARE(cell(rig.table, 450, 1), QStringLiteral("700"));
}

void TestDataTable::arrivalTimeOnBothLinks_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("serial") << 0;
    QTest::newRow("Ethernet") << 1;
}

// Beside the static "Timestamp:" label, the time of day the last scan arrived.
void TestDataTable::arrivalTimeOnBothLinks()
{
    QFETCH(int, link);
    Rig rig;
    rig.scan->LinkType = link;
    QCOMPARE(rig.arrival.text(), QString());
    const QTime before = QTime::currentTime();
    rig.controller.DataTableWidgetDisplay();
    const QTime shown = QTime::fromString(rig.arrival.text(), QStringLiteral("HH:mm:ss.zzz"));
    QVERIFY2(shown.isValid(), qPrintable(rig.arrival.text()));
    QVERIFY(qAbs(before.msecsTo(shown)) < 5000);
}

// Over serial the intensities come in a scan of their own and refresh the table; a streamed
// revolution announces both at once and was shown whole at its distances.
void TestDataTable::intensityScanRefreshesOnlyOnSerial()
{
    Rig rig;
    rig.scan->LinkType = 0;
    rig.scan->ScanIntensity[4] = 210;
    rig.controller.intensityArrived();
    QCOMPARE(cell(rig.table, 4, 2), QStringLiteral("210"));

    rig.scan->LinkType = 1;
    rig.cloudPoint(225.0 - 4 * 0.5, 3000, 90);
    rig.controller.DataTableWidgetDisplay();
    QCOMPARE(cell(rig.table, 4, 1), QStringLiteral("3000"));
    QCOMPARE(cell(rig.table, 4, 2), QStringLiteral("90"));
    const QString shownAt = rig.arrival.text();
    // The next revolution's packets are arriving; the table keeps the whole one it showed.
    rig.scan->CloudPointCount = 0;
    rig.cloudPoint(225.0 - 4 * 0.5, 1200, 40);
    rig.controller.intensityArrived();
    QCOMPARE(cell(rig.table, 4, 1), QStringLiteral("3000"));
    QCOMPARE(cell(rig.table, 4, 2), QStringLiteral("90"));
    QCOMPARE(rig.arrival.text(), shownAt);
}

// The number cells are painted without the style's text layout; the picture is the style's own,
// with plain, selected and current rows, and a value too wide for its column.
void TestDataTable::valueCellsLookAsTheStyleDrawsThem()
{
    Rig rig;
    for (int i = 0; i < 540; ++i) {
        rig.scan->ScanDistance[i] = static_cast<uint16_t>((i * 7919) % 65536);
        rig.scan->ScanIntensity[i] = static_cast<uint16_t>(i * 3);
    }
    rig.controller.DataTableWidgetDisplay();
    rig.table.resize(260, 300);
    rig.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.table));
    rig.table.selectRow(3);
    rig.table.setCurrentCell(5, 1);
    const auto pictureAt = [&rig](int width) {
        rig.table.setColumnWidth(1, width);
        // The scroll bars follow the new width in a later pass.
        QCoreApplication::processEvents();
        return rig.table.grab().toImage();
    };
    const auto lastRows = [&] {
        rig.table.scrollToBottom();
        QCoreApplication::processEvents();
        const QImage bottom = rig.table.grab().toImage();
        rig.table.scrollToTop();
        QCoreApplication::processEvents();
        return bottom;
    };
    // Too narrow for five digits: elided by the style. The last rows end the grid.
    const auto pictures = [&] { return QVector<QImage>{pictureAt(90), pictureAt(24), lastRows()}; };
    const QVector<QImage> ours = pictures();

    // The stock delegate with the view's own grid.
    QStyledItemDelegate stock;
    for (int column = 0; column < 3; ++column)
        rig.table.setItemDelegateForColumn(column, &stock);
    rig.table.setGridStyle(Qt::SolidLine);
    const QVector<QImage> styles = pictures();
    QCOMPARE(ours[0], styles[0]);
    QCOMPARE(ours[1], styles[1]);
    QCOMPARE(ours[2], styles[2]);
    QVERIFY(ours[0] != ours[1]);
    QVERIFY(ours[0] != ours[2]);
}

FIELDSMITH_TEST_MAIN(TestDataTable)
#include "tst_data_table.moc"
