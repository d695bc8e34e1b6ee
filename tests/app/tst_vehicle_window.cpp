// Setting > Vehicle... in the real window: Generate as one undo step per group, the vehicle file
// through the file dialogs, and a check whose problems lead to their group, output and place.
#include "area_editing_controller.h"
#include "area_model.h"
#include "area_table.h"
#include "test_main.h"
#include "vehicle_controller.h"
#include "verification_controller.h"
#include "vehicle_dialog.h"
#include "vehicle_region_item.h"
#include "design_entry.h"
#include "option_scene.h"
#include "paint_out.h"
#include "window_fixture.h"

#include "ui_mainwindow.h"

#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using namespace fieldsmith;

namespace {

struct Window : WindowFixture {
    VehicleController *vehicle = window->vehicle();
    VehicleDialog *dialog = vehicle->dialog();
    AreaModel &model = records->areaModel;

    Window() { window->applyTexts(Language::English); }
};

} // namespace

class TestVehicleWindow : public QObject {
    Q_OBJECT
private slots:
    void menuOpensTheDialogWithItsTable()
    {
        Window w;
        QCOMPARE(w.vehicle->action()->text(), QStringLiteral("Vehicle..."));
        QVERIFY(w.form()->Setting->actions().contains(w.vehicle->action()));
        w.vehicle->action()->trigger();
        QVERIFY(w.vehicle->dock()->isVisibleTo(w.window.get()));
        QVERIFY(w.dialog->isVisibleTo(w.window.get()));
        // The example's fast case, worked out by hand: 480, 696, 946, 1546, 2146 mm.
        const QTableWidget *t = w.dialog->casesTable();
        QCOMPARE(t->rowCount(), 2);
        QStringList row;
        for (int col = VehicleDialog::Channel; col < VehicleDialog::ColumnCount; ++col)
            row << t->item(1, col)->text();
        QCOMPARE(row, QStringList({QStringLiteral("30 – 120"), "480", "696", "946", "1546", "2146"}));
        // A vehicle that makes no sense can be neither generated from nor checked against.
        w.dialog->field(QStringLiteral("vehicle.deceleration"))->setValue(0);
        QCOMPARE(w.dialog->problemLabel()->text(), QStringLiteral("vehicle.deceleration must be greater than 0 and at most 100000"));
        QVERIFY(!w.dialog->generateButton()->isEnabled());
        QVERIFY(!w.dialog->checkButton()->isEnabled());
        QVERIFY(!w.vehicle->hasVehicle());
    }

    // Generate replaces the whole design as one step of its history: one Undo, from any group,
    // brings back the whole design before it, one Redo the generated one.
    void generateIsOneUndoStep()
    {
        Window w;
        w.model.groups[1].openDelay = 4;
        w.model.groups[1].out1Points = {QPoint(0, 500), QPoint(100, 500)};
        w.model.groups[5].out1Points = {QPoint(0, 700), QPoint(100, 700)};
        const QList<AreaGroup> before = w.model.groups;

        w.dialog->generateButton()->click();
        QVERIFY(w.model.modified);
        for (int g : {0, 1}) {
            QCOMPARE(w.model.groups[g].out1Points.size(), 100);
            QCOMPARE(w.model.groups[g].out3Shape, int(Polygon));
        }
        QCOMPARE(w.model.groups[1].openDelay, 4);
        QCOMPARE(w.model.groups[1].speedMax, 120);
        QCOMPARE(w.model.groups[5], before[5]);
        QCOMPARE(w.dialog->summaryLabel()->text(), QStringLiteral("No problems found."));
        QVERIFY(w.vehicle->hasVehicle());
        const QList<AreaGroup> generated = w.model.groups;

        w.window->areaEditing()->areaTable()->AreaTableClickChangeSlots(1, 0);
        w.form()->Undo->trigger();
        QCOMPARE(w.model.groups, before);
        w.form()->Redo->trigger();
        QCOMPARE(w.model.groups, generated);
    }

    // The problems listed are those of the design in view: a design opened or edited after the
    // check is checked again, and the region of a problem that went is no longer shown.
    void problemsFollowTheDesign()
    {
        Window w;
        w.vehicle->openDialog();
        w.dialog->generateButton()->click();
        QCOMPARE(w.dialog->findingsList()->count(), 0);

        Design bare = w.window->designEntry().current();
        bare.groups[1].out1Points = {QPoint(-100, 300), QPoint(100, 300)};
        w.window->designEntry().replace(bare, DesignSource::File, QStringLiteral("bare.RQ05"));
        QVERIFY(w.dialog->findingsList()->count() >= 1);
        for (int row = 0; row < w.dialog->findingsList()->count(); ++row)
            QVERIFY2(w.dialog->findingsList()->item(row)->text().startsWith(QStringLiteral("Group 1, Out 1:")),
                     qPrintable(w.dialog->findingsList()->item(row)->text()));
        QVERIFY2(w.dialog->summaryLabel()->text().startsWith(QStringLiteral("The design changed and was checked again.")),
                 qPrintable(w.dialog->summaryLabel()->text()));
        w.dialog->findingsList()->setCurrentRow(0);
        QVERIFY(w.vehicle->regionItem()->isVisible());

        // Undo brings the generated design back, and with it no problem and no region.
        w.form()->Undo->trigger();
        QCOMPARE(w.dialog->findingsList()->count(), 0);
        QVERIFY(!w.vehicle->regionItem()->isVisible());

        // An edit in the window is noticed once the loop has run.
        w.window->areaEditing()->areaTable()->AreaTableClickChangeSlots(1, 0);
        w.window->areaEditing()->replaceWithPolygon(0, {QPoint(-100, 300), QPoint(100, 300)});
        QTRY_VERIFY(w.dialog->findingsList()->count() >= 1);
    }

    // In a window of 1205 x 759 the form is a dock beside the view: a problem's region is drawn
    // over the area and its handles, and an area of a hundred vertices keeps its handles back
    // until the user chooses it.
    void theViewStaysInSight()
    {
        Window w;
        w.window->resize(1205, 759);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.vehicle->openDialog();
        QDockWidget *dock = w.vehicle->dock();
        QTRY_VERIFY(dock->isVisible());
        QVERIFY(!dock->isFloating());
        QWidget *view = w.form()->graphicsView;
        const QRect viewOnScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
        const QRect dockOnScreen(dock->mapToGlobal(QPoint(0, 0)), dock->size());
        QVERIFY2(!viewOnScreen.intersects(dockOnScreen), qPrintable(QStringLiteral("view %1,%2 %3x%4, dock %5,%6 %7x%8")
                                                                      .arg(viewOnScreen.x()).arg(viewOnScreen.y())
                                                                      .arg(viewOnScreen.width()).arg(viewOnScreen.height())
                                                                      .arg(dockOnScreen.x()).arg(dockOnScreen.y())
                                                                      .arg(dockOnScreen.width()).arg(dockOnScreen.height())));
        QVERIFY2(view->width() >= 300, qPrintable(QString::number(view->width())));

        w.dialog->generateButton()->click();
        w.dialog->field(QStringLiteral("vehicle.deceleration"))->setValue(1000);
        w.dialog->checkButton()->click();
        QListWidget *list = w.dialog->findingsList();
        QVERIFY(list->count() >= 2);
        list->setCurrentRow(1);  // group 1, Out 1: a hundred generated vertices
        OPTION_SCENE *scene = w.window->areaEditing()->optionScene();
        QCOMPARE(w.model.groups[1].out1Points.size(), 100);
        QVERIFY(scene->handles().isEmpty());
        VehicleRegionItem *region = w.vehicle->regionItem();
        QVERIFY(region->isVisible());
        QVERIFY(region->zValue() > scene->paintOut1()->zValue());

        // A press on the region goes to what lies under it.
        const QPointF inside = region->region().first().boundingRect().center();
        for (QGraphicsItem *item : region->scene()->items(inside))
            QVERIFY(item != region);

        // The user chooses the output: its handles are back, the region still over them.
        emit w.form()->AreaEditTab->tabBarClicked(0);
        QCOMPARE(scene->handles().size(), 100);
        for (QGraphicsItem *handle : scene->handles())
            QVERIFY(handle->zValue() < region->zValue());
        QVERIFY(region->isVisible());
    }

    void vehicleFileThroughTheFileDialogs()
    {
        Window w;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("truck"));
        w.dialog->field(QStringLiteral("supplements.side"))->setValue(250);
        w.prompts.fileNames.enqueue(path);
        w.dialog->saveButton()->click();
        QCOMPARE(w.prompts.filters.last(), QStringLiteral("Vehicle files (*.json)"));
        QFile saved(path + QStringLiteral(".json"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        VehicleProfile profile;
        QString error;
        QVERIFY2(readVehicleProfile(saved.readAll(), &profile, &error), qPrintable(error));
        QCOMPARE(profile.side, 250.0);

        // A file with a key too many is refused with the key named, and the form is left as it was.
        QByteArray bad = vehicleProfileToJson(exampleVehicleProfile());
        bad.replace("\"front\"", "\"rear\": 7, \"front\"");
        QFile badFile(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        badFile.write(bad);
        badFile.close();
        w.prompts.clear();
        w.prompts.fileNames.enqueue(badFile.fileName());
        w.dialog->loadButton()->click();
        QCOMPARE(w.prompts.log().size(), 2);  // the file dialog, then the warning
        QCOMPARE(w.prompts.log().last(), QStringLiteral("warning|Warning|The vehicle file %1 could not be read:\n"
                                                        "vehicle.rear is not a key of the vehicle file")
                                             .arg(badFile.fileName()));
        QCOMPARE(w.dialog->field(QStringLiteral("supplements.side"))->value(), 250.0);

        profile.side = 50;
        profile.cases = {{9, 0, 500, 0, 0, 2}};
        QFile good(dir.filePath(QStringLiteral("good.json")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write(vehicleProfileToJson(profile));
        good.close();
        w.prompts.fileNames.enqueue(good.fileName());
        w.dialog->loadButton()->click();
        QCOMPARE(w.dialog->profile(), profile);
        QCOMPARE(w.dialog->casesTable()->rowCount(), 1);
    }

    void reportShowsTheVehicleOnceOneIsSet()
    {
        Window w;
        QTemporaryDir dir;
        const auto reportText = [&](const QString &name) {
            w.prompts.fileNames.enqueue(dir.filePath(name));
            w.window->verification()->exportReport();
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {dir.filePath(name), QStringLiteral("-")});
            text.waitForFinished(20000);
            return QString::fromUtf8(text.readAllStandardOutput());
        };
        // The dialog's example alone is no vehicle the user chose.
        QVERIFY(!reportText(QStringLiteral("none.pdf")).contains(QStringLiteral("Stopping distances")));
        w.dialog->generateButton()->click();
        const QString text = reportText(QStringLiteral("vehicle.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Stopping distances (mm)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("946")));
        QVERIFY(text.contains(QStringLiteral("No problems found")));
    }

    void problemsLeadToTheirGroupOutputAndPlace()
    {
        Window w;
        w.vehicle->openDialog();
        w.dialog->generateButton()->click();
        // A KZ-05XX reaches 6000 mm: Out 3 of group 7 beyond it.
        w.model.groups[7].out3Points = {QPoint(-100, 7000), QPoint(100, 7000)};
        // Softer brakes: the fast case needs 240 mm more, 720 - 480, in each of its outputs; the
        // slow one 15 mm, 45 - 30.
        w.dialog->field(QStringLiteral("vehicle.deceleration"))->setValue(1000);
        QCOMPARE(w.dialog->findingsList()->count(), 0);  // the old result went with the old vehicle
        w.dialog->checkButton()->click();
        QListWidget *list = w.dialog->findingsList();
        QCOMPARE(list->count(), 7);
        QVERIFY2(list->item(3)->text().startsWith(QStringLiteral("Group 1, Out 1: falls short of the stopping distance by ")),
                 qPrintable(list->item(3)->text()));
        QVERIFY2(list->item(5)->text().startsWith(QStringLiteral("Group 1, Out 3: falls short of the stopping distance and its lead "
                                                                 "time by 240 mm")),
                 qPrintable(list->item(5)->text()));

        list->setCurrentRow(3);
        QCOMPARE(w.model.currentGroup, 1);
        QCOMPARE(w.model.currentOutput, 0);
        QCOMPARE(w.form()->AreaTableWidget->currentRow(), 1);
        VehicleRegionItem *item = w.vehicle->regionItem();
        QVERIFY(item->isVisible());
        QVERIFY(!item->region().isEmpty());
        // The line from the point left out to the area: about 240 mm, less the area's slack.
        QVERIFY2(item->shortfall().length() > 230 && item->shortfall().length() < 241,
                 qPrintable(QString::number(item->shortfall().length())));

        list->setCurrentRow(6);
        QCOMPARE(list->item(6)->text(), QStringLiteral("Group 7, Out 3: reaches 1001 mm beyond the model's range at 89° (100, 7000)"));
        QCOMPARE(w.model.currentGroup, 7);
        QCOMPARE(w.model.currentOutput, 2);
        QCOMPARE(w.form()->AreaEditTab->currentIndex(), 2);
        QVERIFY(item->shortfall().isNull());

        // The form's Close closes the dock and what it showed.
        w.dialog->reject();
        QVERIFY(!item->isVisible());
        QVERIFY(!w.vehicle->dock()->isVisibleTo(w.window.get()));
    }
};

FIELDSMITH_TEST_MAIN(TestVehicleWindow)
#include "tst_vehicle_window.moc"
