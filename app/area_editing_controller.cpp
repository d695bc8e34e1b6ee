/*
 * Builds the parts that show and edit the current area group and wires them to each other, to the
 * graphics view and to the edit actions. All parts work on one shared model: an edit changes the
 * model, a signal announces it, and the views are brought up to date from there. Reactions where
 * order matters are lists of named steps that run() executes one after another; the rest are plain
 * connections from a signal to one slot. Output pages are attached separately after construction,
 * and a polygon supplied by code enters the same reaction as a typed vertex.
 */
#include "area_editing_controller.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "area_model.h"
#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "option_scene.h"
#include "scan_buffers.h"

#include <QToolButton>

namespace fieldsmith {

namespace {

// Copies pointers only; the widgets stay with the form, which must outlive whatever uses them.
EditControlWidgets editControlWidgets(Ui::MainWindow *ui)
{
    EditControlWidgets w;
    w.AreaEditTab = ui->AreaEditTab;
    w.Area_OpenDelay = ui->Area_OpenDelay;
    w.Area_CloseDelay = ui->Area_CloseDelay;
    w.Area_Hysteresis = ui->Area_Hysteresis;
    w.Area_DetectionSize = ui->Area_DetectionSize;
    w.SteerMinDgree = ui->SteerMinDgree;
    w.SteerMaxDgree = ui->SteerMaxDgree;
    w.VehicleMinSpeed = ui->VehicleMinSpeed;
    w.VehicleMaxSpeed = ui->VehicleMaxSpeed;
    w.VehicleOptionMode = ui->VehicleOptionMode;
    return w;
}

} // namespace

AreaEditingController::AreaEditingController(Ui::MainWindow *form, AreaModel &model, ScanBuffers &scan,
                                             QGraphicsScene *scene, int deviceType, QObject *parent)
    : QObject(parent)
    , form_(form)
    , model_(&model)
{
    ViewWindow *view = form->graphicsView;
    optionScene_ = new OPTION_SCENE(deviceType, scene, &model, &scan, view->backgroundItems(), this);
    areaTable_ = std::make_unique<AREA_TABLE>(&model, form->AreaTableWidget, form->Copy, form->Cut, form->Paste,
                                              form->Delete);
    coordTable_ = std::make_unique<COORD_TABLE>(&model);
    editControl_ = std::make_unique<EDIT_CONTROL>(&model, editControlWidgets(form));
    // Both calls copy raw pointers out of the members into their connections, so all four parts
    // must exist by now.
    connectReactions();
    connectEditActions(form);
}

AreaEditingController::~AreaEditingController()
{
    // No reaction may run on parts already gone; the scene controller goes first, while the scene
    // and the view it draws into are still there.
    for (QObject *sender : std::initializer_list<QObject *>{areaTable_.get(), coordTable_.get(), editControl_.get(),
                                                            form_->AreaEditTab})
        sender->disconnect(this);
    // Deleting the child here also takes it off this controller's list of children, so QObject
    // does not delete it a second time. The unique_ptr members go only after this body, in reverse
    // order of declaration: edit controls, coordinate tables, area table.
    delete optionScene_;
}

void AreaEditingController::run(const Steps &steps)
{
    for (const Step &step : steps) {
        // The trace is optional, and calling an empty std::function would throw. The name is
        // reported before the step runs, so signals raised inside the step come after it.
        if (trace_)
            trace_(step.name);
        step.run();
    }
}

// The steps hold raw pointers to the parts, and each lambda keeps its own copy of its list, so the
// locals here may go when the function returns.
void AreaEditingController::connectReactions()
{
    QTabWidget *tabs = form_->AreaEditTab;
    ViewWindow *viewWindow = form_->graphicsView;
    AREA_TABLE *areas = areaTable_.get();
    COORD_TABLE *coords = coordTable_.get();
    EDIT_CONTROL *edits = editControl_.get();
    OPTION_SCENE *scene = optionScene_;

    const Step refillTables{QStringLiteral("COORD_TABLE::CoordTableWidgeUpdate"), [coords] { coords->CoordTableWidgeUpdate(); }};
    const Step reloadEditControls{QStringLiteral("EDIT_CONTROL::EditControlUpdateEditData"),
                                  [edits] { edits->EditControlUpdateEditData(); }};
    const Step snapshotForUndo{QStringLiteral("AREA_TABLE::SaveUndoAreaTableData"), [areas] { areas->SaveUndoAreaTableData(); }};
    const Step markRowEdited{QStringLiteral("AREA_TABLE::SetEditAreaTableDisplay"), [areas] { areas->SetEditAreaTableDisplay(); }};
    const Step repaintThumbnail{QStringLiteral("AREA_TABLE::AreaTableWidgetCurDisplay"),
                                [areas] { areas->AreaTableWidgetCurDisplay(); }};
    const Step repaintScene{QStringLiteral("OPTION_SCENE::UpdataPaintOutline"), [scene] { scene->UpdataPaintOutline(); }};
    const Step rebuildHandles{QStringLiteral("OPTION_SCENE::CoordTableUpdatePointItem"),
                              [scene] { scene->CoordTableUpdatePointItem(); }};

    // The whole reaction to each signal, in the order it runs. The handles always come last: they
    // are rebuilt from what the model holds once everything before has run.
    // Another group chosen in the list:
    const Steps groupChosen{refillTables, reloadEditControls, repaintScene, rebuildHandles};
    // The current group replaced (paste, cut, delete, undo, redo):
    const Steps groupReplaced{refillTables, reloadEditControls, repaintScene, rebuildHandles};
    // A vertex typed into a coordinate table: the snapshot before the list's marker and thumbnail.
    const Steps vertexTyped{snapshotForUndo, markRowEdited, repaintThumbnail, repaintScene, rebuildHandles};
    // Another shape chosen for an output: the tables show it before the snapshot is taken, and
    // the list's thumbnail the new shape.
    const Steps shapeChanged{refillTables, snapshotForUndo, repaintThumbnail, repaintScene, rebuildHandles};
    // Another output's tab clicked (the edit controls have already switched the edited output):
    const Steps outputTabClicked{repaintScene, rebuildHandles};

    // With this controller as the context object, the destructor's disconnect(this) finds and
    // removes these five connections.
    connect(areas, &AREA_TABLE::AreaTableIndexChange, this, [this, groupChosen] { run(groupChosen); });
    connect(areas, &AREA_TABLE::EditAreaDataSignal, this, [this, groupReplaced] { run(groupReplaced); });
    connect(coords, &COORD_TABLE::CoordTableEditSignal, this, [this, vertexTyped] { run(vertexTyped); });
    connect(edits, &EDIT_CONTROL::EditControlShapeChangeSignal, this, [this, shapeChanged] { run(shapeChanged); });
    // Reacts to clicks only: changing the tab from code does not emit tabBarClicked. Slots on one
    // signal run in the order they were connected, so this connection has to stay after the edit
    // controls are built.
    connect(tabs, &QTabWidget::tabBarClicked, this, [this, outputTabClicked] { run(outputTabClicked); });

    // Signals with one receiver each.
    connect(edits, &EDIT_CONTROL::EditControlParaChangeSignal, areas, &AREA_TABLE::SaveUndoAreaTableData);
    connect(viewWindow, &ViewWindow::AddCenterPointItem, scene, &OPTION_SCENE::AddCenterPointItemSlots);
    connect(viewWindow, &ViewWindow::MovePointItem, scene, &OPTION_SCENE::MovePointItemSlots);
    // Refills the tables alone: the handles are not rebuilt and no snapshot is taken on this path.
    connect(scene, &OPTION_SCENE::PointItemChannelSignal, coords, &COORD_TABLE::CoordTableWidgeUpdate);
    connect(viewWindow, &ViewWindow::MouseReleaseSignal, areas, &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(viewWindow, qOverload<double>(&ViewWindow::ChangeSetupMatrix), scene, &OPTION_SCENE::ChangeScaleSize);
    connect(viewWindow, &ViewWindow::DeletePointItem, scene, &OPTION_SCENE::DeletePointItemSlots);
    // The snapshot hangs on the release and not on MovePointItem, so the positions passed during a
    // drag add no undo entries through this wiring.
    connect(viewWindow, &ViewWindow::ReleasePointItem, areas, &AREA_TABLE::SaveUndoAreaTableData);
}

void AreaEditingController::attachOutputPage(int output, const Ui::OutputPage &page)
{
    // The buttons are handed over by position, from Polygon at 0 to Ratio at 5, so this order must
    // match what attachShapeButtons expects.
    QAbstractButton *const shapeButtons[6] = {page.ButtonPolygon,  page.ButtonArc, page.ButtonRectangle,
                                              page.ButtonStraight, page.ButtonFan, page.ButtonRatio};
    editControl_->attachShapeButtons(output, shapeButtons);
    coordTable_->attachOutput(output, page.CoordTableWidget, page.PolarTableWidge);
}

void AreaEditingController::connectEditActions(Ui::MainWindow *form)
{
    AREA_TABLE *areas = areaTable_.get();
    connect(form->Undo, &QAction::triggered, this, [this, areas] {
        // The group's own undo runs when no replacement step is set or when it returns false. If
        // it returns true, a whole design was undone and the group's history is left alone, so one
        // click never undoes both.
        if (!undoReplacement_ || !undoReplacement_())
            areas->UndoAreaTableData();
    });
    connect(form->Redo, &QAction::triggered, this, [this, areas] {
        if (!redoReplacement_ || !redoReplacement_())
            areas->RedoAreaTableData();
    });
    connect(form->Copy, &QAction::triggered, areas, &AREA_TABLE::CopyAreaTableData);
    connect(form->Cut, &QAction::triggered, areas, &AREA_TABLE::CutAreaTableData);
    connect(form->Paste, &QAction::triggered, areas, &AREA_TABLE::PasteAreaTableData);
    connect(form->Delete, &QAction::triggered, areas, &AREA_TABLE::DeleteAreaTableData);
    connect(form->DeleteAll, &QAction::triggered, areas, &AREA_TABLE::DeleteAllAreaTableData);
}

// Writes the model first, since every view refreshed afterwards reads from it.
void AreaEditingController::replaceWithPolygon(int output, const QVector<QPoint> &vertices)
{
    // An output outside 0 to 2, such as 3, leaves the model untouched and emits nothing.
    if (output < 0 || output > 2)
        return;
    AreaGroup &group = model_->currentGroupRef();
    group.shape(output) = Polygon;
    group.points(output) = vertices;
    // The reaction to a typed vertex refills neither the tables nor the edit controls, so both are
    // done here before it starts.
    coordTable_->CoordTableWidgeUpdate();
    editControl_->EditControlUpdateEditData();
    // Emitted on the table's behalf to start that reaction: snapshot, row marker, thumbnail,
    // scene, handles. The snapshot is therefore taken with the new polygon already in the model.
    emit coordTable_->CoordTableEditSignal();
}

} // namespace fieldsmith
