// The area editing controller on its own, over the real form: the order in which the views of the
// design react to each signal that reaches more than one of them.
#include "area_editing_controller.h"
#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "area_model.h"
#include "area_table.h"
#include "option_scene.h"
#include "records.h"
#include "test_main.h"

#include <QGraphicsScene>
#include <QMainWindow>

#include <functional>
#include <memory>

using namespace fieldsmith;

namespace {

// The texts the controller passes to its step trace. The tests compare them literally, so renaming
// a step there means changing it here too.
const QString refillTables = QStringLiteral("COORD_TABLE::CoordTableWidgeUpdate");
const QString reloadEditControls = QStringLiteral("EDIT_CONTROL::EditControlUpdateEditData");
const QString snapshot = QStringLiteral("AREA_TABLE::SaveUndoAreaTableData");
const QString markRow = QStringLiteral("AREA_TABLE::SetEditAreaTableDisplay");
const QString repaintThumbnail = QStringLiteral("AREA_TABLE::AreaTableWidgetCurDisplay");
const QString repaintScene = QStringLiteral("OPTION_SCENE::UpdataPaintOutline");
const QString rebuildHandles = QStringLiteral("OPTION_SCENE::CoordTableUpdatePointItem");

// The form in a bare window with Out 1's page, the records and the controller, as the main window
// assembles them.
struct Fixture {
    // The controller is declared after the records, form and scene it is given, so it is destroyed
    // before them.
    Records records;
    QMainWindow host;
    Ui::MainWindow form;
    Ui::OutputPage page;
    QGraphicsScene scene;
    std::unique_ptr<AreaEditingController> controller;
    QStringList steps;

    Fixture()
    {
        form.setupUi(&host);
        form.graphicsView->setScene(&scene);
        controller = std::make_unique<AreaEditingController>(&form, records.areaModel, records.scanBuffers,
                                                             &scene, 0, nullptr);
        page.setupUi(form.PageOut1);
        controller->attachOutputPage(0, page);
        // Set once the page is attached, so the list holds none of the steps taken while the form
        // was put together.
        controller->setStepTrace([this](const QString &step) { steps << step; });
        // Group 2 is the row that the AreaTableIndexChange case clicks, so that click lands on a
        // group with points.
        records.areaModel.groups[2].out1Points = {QPoint(100, 0), QPoint(0, 100)};
    }
};

using Cause = std::function<void(Fixture &)>;

} // namespace

// Data columns travel through QVariant, which needs the type declared.
Q_DECLARE_METATYPE(Cause)

class TestAreaEditing : public QObject {
    Q_OBJECT
private slots:
    void reactionOrder_data();
    void reactionOrder();
    void tabClickSwitchesTheOutputBeforeRedrawing();
    void teardownLeavesTheSceneEmpty();
};

// Each row pairs one user action with the full list of steps it must set off. The action is kept
// as a function because its fixture does not exist until the test runs.
void TestAreaEditing::reactionOrder_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("AreaTableIndexChange")
        << Cause([](Fixture &f) { emit f.form.AreaTableWidget->cellClicked(2, 0); })
        << QStringList{refillTables, reloadEditControls, repaintScene, rebuildHandles};
    QTest::newRow("EditAreaDataSignal")
        << Cause([](Fixture &f) { f.form.Delete->trigger(); })
        << QStringList{refillTables, reloadEditControls, repaintScene, rebuildHandles};
    // An edit made in the coordinate table does not refill that table; it takes the undo snapshot
    // before anything is repainted.
    QTest::newRow("CoordTableEditSignal")
        << Cause([](Fixture &f) { f.page.CoordTableWidget->item(0, 1)->setText("500"); })
        << QStringList{snapshot, markRow, repaintThumbnail, repaintScene, rebuildHandles};
    // Here the tables are refilled first, and the snapshot follows.
    QTest::newRow("EditControlShapeChangeSignal")
        << Cause([](Fixture &f) { f.page.ButtonArc->click(); })
        << QStringList{refillTables, snapshot, repaintThumbnail, repaintScene, rebuildHandles};
    QTest::newRow("tabBarClicked")
        << Cause([](Fixture &f) { emit f.form.AreaEditTab->tabBarClicked(1); })
        << QStringList{repaintScene, rebuildHandles};
}

void TestAreaEditing::reactionOrder()
{
    QFETCH(Cause, cause);
    QFETCH(QStringList, order);
    // A new fixture for each row, so the steps come from this cause alone.
    Fixture f;
    cause(f);
    // Comparing whole lists also catches a step that is missing, extra or repeated.
    QCOMPARE(f.steps, order);
}

void TestAreaEditing::tabClickSwitchesTheOutputBeforeRedrawing()
{
    Fixture f;
    QList<int> outputs;
    // Replaces the fixture's trace: it notes which output is current at the moment of each step,
    // not the step's name.
    f.controller->setStepTrace([&](const QString &) { outputs << f.records.areaModel.currentOutput; });
    emit f.form.AreaEditTab->tabBarClicked(2);
    // Two redraw steps, both with output 2 already current. A redraw ahead of the switch would
    // record the old output first.
    QCOMPARE(outputs, (QList<int>{2, 2}));
}

void TestAreaEditing::teardownLeavesTheSceneEmpty()
{
    Fixture f;
    // Without items at the start, the checks after the teardown would prove nothing.
    QVERIFY(!f.scene.items().isEmpty());
    QVERIFY(!f.form.graphicsView->backgroundItems()->isEmpty());
    // Only the controller goes; the scene and the view live on in the fixture, so anything left
    // behind in them can be seen.
    f.controller.reset();
    QVERIFY(f.scene.items().isEmpty());
    QVERIFY(f.form.graphicsView->backgroundItems()->isEmpty());
}

FIELDSMITH_TEST_MAIN(TestAreaEditing)
#include "tst_area_editing.moc"
