/*
 * Checks the table of 64 area groups together with the model it edits: row selection, clipboard
 * operations, thumbnails and the undo history. A row click sets the model's current group, and the
 * copy, cut, paste, delete, undo and redo calls then act on that group. A group's history is a
 * list of snapshots with a position in it; recording adds the state after an edit, and undo and
 * redo move the position and copy a snapshot back. Most tests work on a fixture with its own
 * model, while the replacement test calls the history functions directly.
 */
#include "area_model.h"
#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "group_history.h"
#include "paint_table.h"
#include "test_main.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace fieldsmith;

namespace {

using Points = QVector<QPoint>;

// The order of the members matters. The area table takes pointers to the model, the list and the
// actions, so they come before it and are destroyed after it; the two signal spies need the
// finished area table and come last.
struct Fixture {
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    QTableWidget list;
    QAction copy{"Copy"}, cut{"Cut"}, paste{"Paste"}, remove{"Delete"};
    AREA_TABLE area{model.get(), &list, &copy, &cut, &paste, &remove};
    QSignalSpy edited{&area, &AREA_TABLE::EditAreaDataSignal};
    QSignalSpy index{&area, &AREA_TABLE::AreaTableIndexChange};

    AreaGroup &group(int g) { return model->groups[g]; }
    // One recorded edit of the current group, as the editors make it.
    void edit(int value)
    {
        // The value is changed first and recorded second, because a snapshot holds the state after
        // the edit. Recording first would store the old value again and leave the new one out of
        // the history.
        model->groups[model->currentGroup].openDelay = value;
        area.SaveUndoAreaTableData();
    }
    // Emits the table's click signal directly for column 2, where the thumbnails are, so no window
    // has to be shown and no mouse position worked out.
    void choose(int row) { emit list.cellClicked(row, 2); }
};

// The values run from 1 upwards and are all different, and the three point lists have 2, 1 and 3
// points. A field that is skipped or swapped in a copy therefore makes the comparison fail.
AreaGroup sampleGroup()
{
    AreaGroup g;
    for (int i = 0; i < AreaGroup::ValueCount; ++i)
        g.value(i) = i + 1;
    g.out1Points = {QPoint(100, 0), QPoint(0, 200)};
    g.out2Points = {QPoint(50, 50)};
    g.out3Points = {QPoint(-1, -1), QPoint(2, 2), QPoint(3, 3)};
    return g;
}

void processDeferredDeletes()
{
    // Objects passed to deleteLater() would otherwise stay alive until control is back in an event
    // loop. Sending these events by hand deletes them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestAreaTable : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void thumbnailsSurviveRepaints();
    void rowClicks();
    void copyPasteGivesIndependentGroups();
    void cutDeleteDeleteAll();
    void historyIsBounded();
    void editAfterUndoDropsRedoTail();
    void groupOperationIsOneUndoStep_data();
    void groupOperationIsOneUndoStep();
    void unrecordedPasteSurvivesDelete();
    void replacementFromOutsideIsOneUndo_data();
    void replacementFromOutsideIsOneUndo();
    void historiesArePerGroup();
    void saveAllRecordsEveryGroup();
    void markerOnlyAfterTableEdit();
    void contextMenuHoldsTheFourActions();
};

void TestAreaTable::layout()
{
    Fixture f;
    QCOMPARE(f.list.rowCount(), 64);
    QCOMPARE(f.list.columnCount(), 3);
    QVERIFY(f.list.horizontalHeader()->isHidden() && f.list.verticalHeader()->isHidden());
    QCOMPARE(f.list.rowHeight(37), 100);
    QCOMPARE(f.list.columnWidth(0), 40);
    QCOMPARE(f.list.columnWidth(1), 10);
    QCOMPARE(f.list.item(0, 0)->text(), QString("0"));
    QCOMPARE(f.list.item(63, 0)->text(), QString("63"));
    QCOMPARE(f.list.item(5, 0)->foreground().color(), QColor(Qt::blue));
    // Column 1 holds the edit marker. Its cell has no item at all until an edit marks the row, so
    // code reading it must expect null.
    QVERIFY(!f.list.item(5, 1));
    QCOMPARE(f.list.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.list.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.list.contextMenuPolicy(), Qt::CustomContextMenu);
    for (int g = 0; g < 64; ++g) {
        // Row and group number must agree in all 64 rows, since a click is turned into a group by
        // its row.
        auto *t = qobject_cast<PAINT_TABLE *>(f.list.cellWidget(g, 2));
        QVERIFY(t);
        QCOMPARE(t->group(), g);
    }
}

void TestAreaTable::thumbnailsSurviveRepaints()
{
    Fixture f;
    // The pointer is kept to check identity: repainting has to reuse the widget, not put a new one
    // in the cell.
    PAINT_TABLE *first = f.area.thumbnail(7);
    f.area.AreaTableWidgetAllDisplay();
    f.model->currentGroup = 7;
    f.area.AreaTableWidgetCurDisplay();
    f.area.DeleteAreaTableData();  // repaints all through its own signal
    // If a repaint had scheduled the old widget for deletion, it would be gone after this, and the
    // cell could not still hold the same pointer.
    processDeferredDeletes();
    QCOMPARE(f.area.thumbnail(7), first);
    QCOMPARE(f.list.cellWidget(7, 2), first);
}

void TestAreaTable::rowClicks()
{
    Fixture f;
    // Group 0 is current from the start, so clicking row 0 is no change and gives no signal. The
    // same holds for the second click on row 5 below.
    f.choose(0);
    QCOMPARE(f.index.count(), 0);
    f.choose(5);
    QCOMPARE(f.model->currentGroup, 5);
    QCOMPARE(f.index.count(), 1);
    f.choose(5);
    QCOMPARE(f.index.count(), 1);
    QCOMPARE(f.edited.count(), 0);
    QVERIFY(!f.model->modified);
}

void TestAreaTable::copyPasteGivesIndependentGroups()
{
    Fixture f;
    f.group(2) = sampleGroup();
    f.choose(2);
    f.area.CopyAreaTableData();
    // Copying changes the clipboard only, so it must neither mark the model as modified nor
    // announce an edit.
    QVERIFY(!f.model->modified);
    QCOMPARE(f.edited.count(), 0);

    f.choose(9);
    f.area.PasteAreaTableData();
    QCOMPARE(f.group(9), sampleGroup());
    QVERIFY(f.model->modified);
    QCOMPARE(f.edited.count(), 1);

    // Editing the copy leaves the original and the clipboard alone, and it pastes again.
    f.group(9).out1Points[0] = QPoint(-7, -7);
    f.group(9).out3Points.clear();
    // The point lists must not be shared between groups. The edits to group 9 change one point and
    // clear another list, and both the source and the clipboard must still equal the sample.
    QCOMPARE(f.group(2), sampleGroup());
    QCOMPARE(f.model->clipboard, sampleGroup());
    f.choose(10);
    f.area.PasteAreaTableData();
    QCOMPARE(f.group(10), sampleGroup());
}

void TestAreaTable::cutDeleteDeleteAll()
{
    Fixture f;
    f.group(4) = sampleGroup();
    f.group(5) = sampleGroup();
    f.group(63) = sampleGroup();
    f.choose(4);
    f.area.CutAreaTableData();
    QCOMPARE(f.group(4), f.model->emptyGroup);
    QCOMPARE(f.model->clipboard, sampleGroup());
    QVERIFY(f.model->modified);

    // The flag is cleared between the operations because it stays set once an edit was made;
    // otherwise the later checks would pass on the strength of the cut.
    f.model->modified = false;
    f.model->currentGroup = 80;  // a stray value is brought back to 63 first
    f.area.DeleteAreaTableData();
    QCOMPARE(f.model->currentGroup, 63);
    QCOMPARE(f.group(63), f.model->emptyGroup);
    // Group 5 was filled as a bystander: deleting the current group must not reach it, while the
    // delete-all below must.
    QCOMPARE(f.group(5), sampleGroup());
    QVERIFY(f.model->modified);

    f.choose(5);
    f.model->modified = false;
    f.area.DeleteAllAreaTableData();
    for (const AreaGroup &g : f.model->groups)
        QCOMPARE(g, f.model->emptyGroup);
    QCOMPARE(f.model->currentGroup, 5);
    QVERIFY(f.model->modified);
    // The three announcements are the cut, the delete and the delete-all. Choosing rows adds none.
    QCOMPARE(f.edited.count(), 3);
}

void TestAreaTable::historyIsBounded()
{
    Fixture f;
    for (int i = 1; i <= 150; ++i)
        f.edit(i);
    // The history begins with one snapshot of the empty group, so 150 edits make 151 states. The
    // limit of 100 drops the oldest 51, which are the empty state and edits 1 to 50.
    QCOMPARE(f.model->undoHistory[0].size(), 100);
    QCOMPARE(f.model->undoPosition[0], 99);
    // The position starts at 99, so 99 undos reach the first kept snapshot at position 0.
    for (int i = 0; i < 99; ++i)
        f.area.UndoAreaTableData();
    // The oldest kept snapshot is the 51st edit.
    QCOMPARE(f.group(0).openDelay, 51);
    QCOMPARE(f.model->undoPosition[0], 0);
    f.model->modified = false;
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(0).openDelay, 51);
    QVERIFY(f.model->modified);
    // The 99 undos and the one at the lower end make 100. The 150 recorded edits do not emit this
    // signal.
    QCOMPARE(f.edited.count(), 100);  // announced even when nothing changed
    f.area.RedoAreaTableData();
    QCOMPARE(f.group(0).openDelay, 52);
}

void TestAreaTable::editAfterUndoDropsRedoTail()
{
    Fixture f;
    f.edit(1);
    f.edit(2);
    f.edit(3);
    // The history is empty, 1, 2, 3 with the position at 3. Two undos bring it to 1, and the next
    // edit must drop 2 and 3 before adding 7.
    f.area.UndoAreaTableData();
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(0).openDelay, 1);
    f.edit(7);
    QCOMPARE(f.model->undoHistory[0].size(), 3);  // empty, 1, 7
    QCOMPARE(f.model->undoHistory[0].last().openDelay, 7);
    // The position is already at the last snapshot, so redo must leave both the group and the
    // position as they are.
    f.area.RedoAreaTableData();
    QCOMPARE(f.group(0).openDelay, 7);
    QCOMPARE(f.model->undoPosition[0], 2);
    f.area.UndoAreaTableData();
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(0), f.model->emptyGroup);
}

void TestAreaTable::groupOperationIsOneUndoStep_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("editedBefore");  // else the group holds only its first snapshot
    // Four operations, with and without redo, on an edited and an untouched group give 16 rows.
    for (const char *op : {"cut", "paste", "delete", "delete all"})
        for (bool redo : {false, true})
            for (bool edited : {false, true})
                QTest::addRow("%s, %s, %s", op, redo ? "undo+redo" : "undo",
                              edited ? "edited before" : "untouched")
                    << QString(op) << redo << edited;
}

// Undo brings back exactly what the group held before the operation, redo applies it again.
void TestAreaTable::groupOperationIsOneUndoStep()
{
    QFETCH(QString, operation);
    QFETCH(bool, redo);
    QFETCH(bool, editedBefore);
    Fixture f;
    // The pasted group differs from the sample and from the empty group, so the result of a paste
    // cannot be mistaken for the state before it or for a deletion.
    AreaGroup pasted;
    pasted.out2Shape = Arc;
    pasted.out2Points = {QPoint(400, 0), QPoint(0, 400)};
    f.model->clipboard = pasted;
    f.group(7) = sampleGroup();  // another group, reached only by delete all
    // The group was filled without recording, so its first snapshot would still be the empty
    // group. Replacing the history makes the recorded state agree with the shown one.
    f.model->undoHistory[7] = {sampleGroup()};
    f.choose(2);
    if (editedBefore) {
        f.group(2) = sampleGroup();
        // This sets the opening delay to 42 and records it, so the state to come back to is the
        // sample with that one change.
        f.edit(42);
    } else {
        // What the window showed from the start is the group's one snapshot.
        f.group(2) = sampleGroup();
        f.model->undoHistory[2] = {sampleGroup()};
    }
    const AreaGroup before = f.group(2);

    if (operation == "cut")
        f.area.CutAreaTableData();
    else if (operation == "paste")
        f.area.PasteAreaTableData();
    else if (operation == "delete")
        f.area.DeleteAreaTableData();
    else
        f.area.DeleteAllAreaTableData();
    const AreaGroup after = f.group(2);
    QCOMPARE(after, operation == "paste" ? pasted : f.model->emptyGroup);

    f.area.UndoAreaTableData();
    QCOMPARE(f.group(2), before);
    if (redo) {
        f.area.RedoAreaTableData();
        QCOMPARE(f.group(2), after);
    }
    if (operation == "delete all") {
        // Undo works on the current group only. After a delete-all each group has its own step to
        // take back, so group 7 has to be chosen before its content can return.
        f.choose(7);
        f.area.UndoAreaTableData();
        QCOMPARE(f.group(7), sampleGroup());
    }
}

// A paste that no edit followed is still one step: a later delete does not lose it.
void TestAreaTable::unrecordedPasteSurvivesDelete()
{
    Fixture f;
    f.model->clipboard = sampleGroup();
    f.edit(1);
    // The states must line up as empty, 1, sample, empty. Two undos from the end pass the sample
    // and reach 1, and two redos lead back to the deleted state.
    f.area.PasteAreaTableData();
    f.area.DeleteAreaTableData();
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(0), sampleGroup());
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(0).openDelay, 1);
    QCOMPARE(f.group(0).out1Points, Points());
    f.area.RedoAreaTableData();
    f.area.RedoAreaTableData();
    QCOMPARE(f.group(0), f.model->emptyGroup);
}

void TestAreaTable::historiesArePerGroup()
{
    Fixture f;
    f.choose(3);
    f.edit(10);
    f.edit(11);
    f.choose(4);
    f.edit(20);
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(4).openDelay, 0);
    QCOMPARE(f.group(3).openDelay, 11);
    f.choose(3);
    f.area.UndoAreaTableData();
    QCOMPARE(f.group(3).openDelay, 10);
    QCOMPARE(f.group(4).openDelay, 0);
    // An undone edit stays in the history for redo: group 4 still has its first snapshot and the
    // one with 20, though it shows 0 again.
    QCOMPARE(f.model->undoHistory[4].size(), 2);
    QCOMPARE(f.model->undoHistory[5].size(), 1);
}

void TestAreaTable::saveAllRecordsEveryGroup()
{
    Fixture f;
    // A different value per group shows whether a snapshot was stored under the wrong group.
    for (int g = 0; g < 64; ++g)
        f.group(g).speedMax = g;
    f.area.SaveAllUndoAreaTableData();
    QVERIFY(f.model->modified);
    for (int g = 0; g < 64; ++g) {
        QCOMPARE(f.model->undoHistory[g].size(), 2);
        QCOMPARE(f.model->undoPosition[g], 1);
        QCOMPARE(f.model->undoHistory[g].last().speedMax, g);
    }
}

void TestAreaTable::markerOnlyAfterTableEdit()
{
    Fixture f;
    // The first three tables and the last three are handed over in pairs, one from each half per
    // output: output 0 gets tables 0 and 3, output 2 gets 2 and 5.
    QTableWidget tables[6];
    COORD_TABLE coord(f.model.get());
    for (int output = 0; output < 3; ++output)
        coord.attachOutput(output, &tables[output], &tables[3 + output]);
    QWidget dock;
    EditControlWidgets w;
    // The controls are children of the dock, which deletes them. The dock is declared before the
    // edit control, so they outlive the object that uses them.
    w.AreaEditTab = new QTabWidget(&dock);
    for (QComboBox **c : {&w.Area_OpenDelay, &w.Area_CloseDelay, &w.Area_Hysteresis,
                          &w.Area_DetectionSize, &w.VehicleOptionMode})
        *c = new QComboBox(&dock);
    for (QSpinBox **s : {&w.SteerMinDgree, &w.SteerMaxDgree, &w.VehicleMinSpeed, &w.VehicleMaxSpeed})
        *s = new QSpinBox(&dock);
    QAbstractButton *buttons[3][6];
    for (auto &output : buttons)
        for (auto &b : output)
            b = new QToolButton(&dock);
    EDIT_CONTROL control(f.model.get(), w);
    for (int output = 0; output < 3; ++output)
        control.attachShapeButtons(output, buttons[output]);
    // Both kinds of edit are recorded, but only the coordinate table's signal is also connected to
    // the marker. A shape change therefore adds a snapshot without colouring the row.
    connect(&coord, &COORD_TABLE::CoordTableEditSignal, &f.area, &AREA_TABLE::SaveUndoAreaTableData);
    connect(&control, &EDIT_CONTROL::EditControlShapeChangeSignal, &f.area,
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(&coord, &COORD_TABLE::CoordTableEditSignal, &f.area, &AREA_TABLE::SetEditAreaTableDisplay);
    connect(&f.area, &AREA_TABLE::AreaTableIndexChange, &coord, &COORD_TABLE::CoordTableWidgeUpdate);

    // Choosing the row also updates the coordinate tables through the connection above, so the
    // later change of a cell goes to group 2.
    f.choose(2);
    control.ArcOut1ClickedChange();
    QVERIFY(!f.list.item(2, 1));
    // The first snapshot and the shape change make 2; the cell edit below brings it to 3.
    QCOMPARE(f.model->undoHistory[2].size(), 2);

    tables[0].item(0, 1)->setText("300");
    QCOMPARE(f.list.item(2, 1)->background().color(), QColor(Qt::green));
    QCOMPARE(f.model->undoHistory[2].size(), 3);
    // The marker belongs to the row that was edited. Moving to another group neither carries it
    // along nor clears it.
    f.choose(6);
    QVERIFY(!f.list.item(6, 1));
    QCOMPARE(f.list.item(2, 1)->background().color(), QColor(Qt::green));
}

void TestAreaTable::contextMenuHoldsTheFourActions()
{
    Fixture f;
    // The menu is requested twice to show that a second opening does not add the actions again.
    for (int i = 0; i < 2; ++i) {
        // The close is queued before the request, so that a menu running its own event loop is
        // closed from within it and the test goes on.
        QTimer::singleShot(0, f.area.contextMenu(), &QMenu::close);
        emit f.list.customContextMenuRequested(QPoint(5, 5));
    }
    const QList<QAction *> expected = {&f.copy, &f.cut, &f.paste, &f.remove};
    QCOMPARE(f.area.contextMenu()->actions(), expected);
}

void TestAreaTable::replacementFromOutsideIsOneUndo_data()
{
    QTest::addColumn<bool>("recordedBefore");  // the group's state before was its last snapshot
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("pushed");
    // A replacement of a recorded state adds one snapshot, the new content. An unrecorded state
    // has to be saved first, which makes two, and an unchanged group adds none, so undo gets no
    // empty step.
    QTest::newRow("recorded state replaced") << true << true << 1;
    QTest::newRow("unrecorded state replaced") << false << true << 2;
    QTest::newRow("group unchanged") << true << false << 0;
}

// A read from the sensor replaces groups behind the editors' back: one undo must bring back what
// the group held, even when that state (a paste) was never recorded.
void TestAreaTable::replacementFromOutsideIsOneUndo()
{
    QFETCH(bool, recordedBefore);
    QFETCH(bool, replaced);
    QFETCH(int, pushed);
    AreaModel model;
    model.currentGroup = 4;
    model.groups[4].openDelay = 3;
    // The history now holds the first snapshot and the delay of 3, two in all. The points set
    // below are left out of it on purpose, to play the part of the unrecorded paste.
    saveUndoSnapshot(model, 4);
    if (!recordedBefore)
        model.groups[4].out1Points = {QPoint(10, 20), QPoint(30, 40)};
    // The old content must be copied before the group is overwritten, since recordReplacement() is
    // called afterwards and can learn it only from this argument.
    const AreaGroup before = model.groups[4];
    const int historyBefore = model.undoHistory[4].size();
    AreaGroup read;
    read.out2Shape = Arc;
    read.out2Points = {QPoint(500, 0), QPoint(0, 500)};
    if (replaced)
        model.groups[4] = read;
    model.modified = false;

    recordReplacement(model, 4, before);
    QCOMPARE(model.undoHistory[4].size(), historyBefore + pushed);
    // The snapshot at the current position must equal the group as it stands. Undo and redo step
    // from that position, so a mismatch would lose a state.
    QCOMPARE(model.undoHistory[4][model.undoPosition[4]], model.groups[4]);
    QCOMPARE(model.undoHistory[5].size(), 1);  // no other group's history is touched
    // With nothing replaced there is no step to take back; an undo here would revert the earlier
    // edit instead.
    if (!replaced)
        return;
    QVERIFY(undoCurrentGroup(model));
    QCOMPARE(model.groups[4], before);
    QVERIFY(redoCurrentGroup(model));
    QCOMPARE(model.groups[4], read);
}

FIELDSMITH_TEST_MAIN(TestAreaTable)
#include "tst_area_table.moc"
