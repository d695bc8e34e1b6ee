// The real window at its first-start size: the right docks show their contents uncut in both
// languages, without the user dragging a splitter.
#include "window_fixture.h"
#include "data_table.h"
#include "ui_mainwindow.h"

#include "test_main.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsView>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <memory>

using fieldsmith::Language;

namespace {

// The width a combo box needs to show its longest item: a fresh box with the same items, font
// and style, so the answer does not depend on the hint the real box cached when first shown.
int neededComboWidth(const QComboBox *combo)
{
    QComboBox probe;
    probe.setFont(combo->font());
    probe.setStyle(combo->style());
    for (int i = 0; i < combo->count(); ++i)
        probe.addItem(combo->itemText(i));
    return probe.sizeHint().width();
}

// The width the table's delegate asks for to show one cell whole.
int cellWidth(const QTableWidget *table, int row, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.font = table->font();
    return table->itemDelegate()->sizeHint(option, table->model()->index(row, column)).width();
}

// True when `w` lies inside the visible part of `viewport` horizontally.
bool horizontallyInside(const QWidget *w, const QWidget *viewport)
{
    const QRect r(w->mapTo(viewport->window(), QPoint(0, 0)), w->size());
    const QRect v(viewport->mapTo(viewport->window(), QPoint(0, 0)), viewport->size());
    return r.left() >= v.left() && r.right() <= v.right();
}

} // namespace

class TestFirstStartLayout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fieldsmith::WindowFixture> w;
    Ui::MainWindow *ui() { return w->form(); }

private slots:
    void initTestCase()
    {
        // The font of an X11 desktop without settings of its own, as the screenshots show it;
        // the offscreen platform's default is larger than a desktop's.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        // The window starts in Chinese, as on a first start; the rows then switch as a user would.
        w = std::make_unique<fieldsmith::WindowFixture>();
        QCOMPARE(w->window->size(), QSize(1203, 752));
        w->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
        // The widest values the table can show.
        std::fill(std::begin(w->records->scanBuffers.ScanDistance), std::end(w->records->scanBuffers.ScanDistance), 65535);
        std::fill(std::begin(w->records->scanBuffers.ScanIntensity), std::end(w->records->scanBuffers.ScanIntensity), 65535);
        w->window->dataTable()->DataTableWidgetDisplay();
    }
    void cleanupTestCase()
    {
        w.reset();
    }

    void rightDocksShowTheirContents_data();
    void rightDocksShowTheirContents();
    void frameKeepsItsPlaces();
    void ioSimulationDockLeavesTheOthersUsable();
    void leavingMonitoringBringsTheDocksBack();
};

void TestFirstStartLayout::rightDocksShowTheirContents_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
    QTest::newRow("Chinese again") << false;
}

void TestFirstStartLayout::rightDocksShowTheirContents()
{
    QFETCH(bool, english);
    w->window->applyTexts(english ? Language::English : Language::Chinese);
    // The docks are widened once the new texts' layout has settled.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(w->window->size(), QSize(1203, 752));

    QTableWidget *table = ui()->DataTableWidget;
    QVERIFY(table->isVisible());
    QHeaderView *header = table->horizontalHeader();
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        const int size = header->sectionSize(column);
        const int needed = std::max(header->sectionSizeHint(column), cellWidth(table, 539, column));
        total += size;
        QVERIFY2(size >= needed, qPrintable(QStringLiteral("column %1 (%2) is %3 wide, needs %4")
                                                .arg(column)
                                                .arg(table->horizontalHeaderItem(column)->text())
                                                .arg(size)
                                                .arg(needed)));
    }
    QVERIFY2(total <= table->viewport()->width(),
             qPrintable(QStringLiteral("the columns take %1 of %2 pixels").arg(total).arg(table->viewport()->width())));
    QVERIFY(!table->horizontalScrollBar()->isVisible());

    QWidget *viewport = ui()->SensorScrollArea->viewport();
    const auto combos = ui()->SensorSettingDock->findChildren<QComboBox *>();
    QCOMPARE(combos.size(), 16);
    for (const QComboBox *combo : combos) {
        const int needed = neededComboWidth(combo);
        QVERIFY2(combo->width() >= needed, qPrintable(QStringLiteral("%1 is %2 wide, needs %3 for its texts")
                                                          .arg(combo->objectName())
                                                          .arg(combo->width())
                                                          .arg(needed)));
        QVERIFY2(horizontallyInside(combo, viewport), qPrintable(combo->objectName() + " is cut by the dock"));
    }
    for (const QLabel *label : ui()->SensorScrollContents->findChildren<QLabel *>()) {
        QVERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 (%2) is %3 wide, needs %4")
                                .arg(label->objectName(), label->text())
                                .arg(label->width())
                                .arg(label->sizeHint().width())));
        QVERIFY2(horizontallyInside(label, viewport), qPrintable(label->objectName() + " is cut by the dock"));
    }

    // Neither the edit dock nor the view paid for it below what their contents need.
    for (QWidget *part : {static_cast<QWidget *>(ui()->EditionControlDock), w->window->centralWidget()}) {
        QVERIFY2(part->width() >= part->minimumSizeHint().width() && part->height() >= part->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 is %2x%3, needs %4x%5")
                                .arg(part->objectName())
                                .arg(part->width())
                                .arg(part->height())
                                .arg(part->minimumSizeHint().width())
                                .arg(part->minimumSizeHint().height())));
    }
}

// The docks stay where the frame puts them, at no less than their minimum sizes, and the bottom
// bar keeps its lamps, LCD and zoom controls at their sizes.
void TestFirstStartLayout::frameKeepsItsPlaces()
{
    QCOMPARE(w->window->dockWidgetArea(ui()->EditionControlDock), Qt::LeftDockWidgetArea);
    struct Dock {
        QDockWidget *dock;
        QSize minimum;
    };
    for (const Dock &d : {Dock{ui()->DataTableDock, QSize(80, 123)}, Dock{ui()->SensorSettingDock, QSize(80, 120)},
                          Dock{ui()->IOSimulationDock, QSize(266, 230)}}) {
        QCOMPARE(w->window->dockWidgetArea(d.dock), Qt::RightDockWidgetArea);
        QVERIFY(d.dock->minimumWidth() >= d.minimum.width());
        QVERIFY(d.dock->minimumHeight() >= d.minimum.height());
    }
    QVERIFY(ui()->DataTableDock->isVisible());
    QVERIFY(ui()->SensorSettingDock->isVisible());
    // In the edit dock, the area list keeps the width it asks for at least, and Out 1's page
    // (built into its tab after the form) has all the width it wants.
    QCOMPARE(ui()->splitter->sizes().value(0), ui()->AreaListContents->minimumSizeHint().width());
    QVERIFY(ui()->RegionsEditContents->width() >= ui()->RegionsEditContents->sizeHint().width());
    for (QWidget *lamp : {static_cast<QWidget *>(ui()->InputPort1), static_cast<QWidget *>(ui()->InputPort6),
                          static_cast<QWidget *>(ui()->OutputPort1), static_cast<QWidget *>(ui()->ZoomIn),
                          static_cast<QWidget *>(ui()->ZoomOut)})
        QCOMPARE(lamp->size(), QSize(28, 28));
    QCOMPARE(ui()->InputlcdNum->size(), QSize(32, 32));
    QCOMPARE(ui()->ZoomSlider->size(), QSize(100, 28));

    // A caption wider than a lamp must not open a gap between two lamps, in either language.
    for (Language language : {Language::English, Language::Chinese}) {
        w->window->applyTexts(language);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QList<QWidget *> inputs{ui()->InputPort6, ui()->InputPort5, ui()->InputPort4,
                                      ui()->InputPort3, ui()->InputPort2, ui()->InputPort1};
        const QList<QWidget *> outputs{ui()->OutputPort3, ui()->OutputPort2, ui()->OutputPort1};
        for (const QList<QWidget *> &lamps : {inputs, outputs}) {
            const int step = lamps[1]->x() - lamps[0]->x();
            QVERIFY(step >= 28);
            for (int i = 2; i < lamps.size(); ++i)
                QCOMPARE(lamps[i]->x() - lamps[i - 1]->x(), step);
        }
        QVERIFY(ui()->label_Inputs->width() >= ui()->label_Inputs->sizeHint().width());
        QVERIFY(ui()->label_Outputs->width() >= ui()->label_Outputs->sizeHint().width());
    }
}

// Opening the IO simulation dock takes no height from the scan table, and the sensor dock keeps a
// height worth showing; both docks get the whole place when their tab is chosen.
void TestFirstStartLayout::ioSimulationDockLeavesTheOthersUsable()
{
    QDockWidget *io = ui()->IOSimulationDock;
    QDockWidget *sensor = ui()->SensorSettingDock;
    QDockWidget *table = ui()->DataTableDock;
    QCoreApplication::processEvents();
    const int tableHeight = table->height();
    const int sensorHeight = sensor->height();
    QVERIFY(sensorHeight >= 250);

    // Connected, as the action is enabled only then.
    ui()->IOSimulation->setEnabled(true);
    ui()->IOSimulation->trigger();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(io->isVisible());
    QVERIFY(w->window->tabifiedDockWidgets(io).contains(sensor));
    QVERIFY2(table->height() >= tableHeight - 2,
             qPrintable(QStringLiteral("the scan table went from %1 to %2").arg(tableHeight).arg(table->height())));
    QVERIFY2(io->height() >= io->minimumSizeHint().height() && io->height() >= sensorHeight - 40,
             qPrintable(QStringLiteral("the IO simulation dock is %1 high").arg(io->height())));
    sensor->raise();
    QCoreApplication::processEvents();
    QVERIFY(sensor->isVisible());
    QVERIFY2(sensor->height() >= sensorHeight - 40,
             qPrintable(QStringLiteral("the sensor dock went from %1 to %2").arg(sensorHeight).arg(sensor->height())));

    ui()->IOSimulation->trigger();
    QCoreApplication::processEvents();
    QVERIFY(io->isHidden());
    QVERIFY(sensor->isVisible());
    ui()->IOSimulation->setEnabled(false);
}

// Monitoring hides the sensor dock; editing again shows every dock shown before, checks their View
// entries, and puts the sensor in the middle of the view wherever the view was scrolled to.
void TestFirstStartLayout::leavingMonitoringBringsTheDocksBack()
{
    QGraphicsView *view = ui()->graphicsView;
    const auto sensorOffCentre = [view] {
        const QPoint sensor = view->mapFromScene(QPointF(0, 0));
        return (sensor - view->viewport()->rect().center()).manhattanLength();
    };
    for (bool viaAction : {true, false}) {
        QVERIFY(ui()->SensorSettingDock->isVisible() && ui()->DataTableDock->isVisible());
        view->centerOn(2500, -2500);
        QVERIFY(sensorOffCentre() > 20);
        if (viaAction)
            ui()->Monitoring->trigger();
        else
            ui()->Edition->trigger();
        QVERIFY(w->window->monitoring());
        if (viaAction)
            QVERIFY(ui()->SensorSettingDock->isHidden());

        ui()->Edition->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!w->window->monitoring());
        for (QDockWidget *dock : {ui()->EditionControlDock, ui()->SensorSettingDock, ui()->DataTableDock})
            QVERIFY2(dock->isVisible(), qPrintable(dock->objectName()));
        for (QAction *action : {ui()->Edition, ui()->SensorSetting, ui()->DataTable})
            QVERIFY2(action->isChecked(), qPrintable(action->objectName()));
        QVERIFY2(sensorOffCentre() <= 2, qPrintable(QString::number(sensorOffCentre())));
    }

    // A dock the user had closed stays closed.
    ui()->SensorSetting->trigger();
    QVERIFY(ui()->SensorSettingDock->isHidden());
    ui()->Monitoring->trigger();
    ui()->Edition->trigger();
    QVERIFY(ui()->SensorSettingDock->isHidden());
    QVERIFY(!ui()->SensorSetting->isChecked());
    ui()->SensorSetting->trigger();
    QVERIFY(!ui()->SensorSettingDock->isHidden());
}

FIELDSMITH_TEST_MAIN(TestFirstStartLayout)
#include "tst_first_start_layout.moc"
