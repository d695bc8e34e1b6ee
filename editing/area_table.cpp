/*
 * Fills a three-column table with one row per area group (number, edit marker, thumbnail) and
 * turns row clicks and group commands into changes of the shared model. A click moves the model's
 * current group and emits AreaTableIndexChange. The commands that change groups hand the model to
 * the group history functions and then emit EditAreaDataSignal, whose first receiver repaints the
 * thumbnails here. Copying and saving undo snapshots emit nothing.
 */
#include "area_table.h"

#include "area_model.h"
#include "group_history.h"
#include "paint_table.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

using namespace fieldsmith;

AREA_TABLE::AREA_TABLE(AreaModel *model, QTableWidget *areaTable, QAction *copy, QAction *cut,
                       QAction *paste, QAction *remove)
    : model_(model), table_(areaTable), menu_(nullptr), actions_{copy, cut, paste, remove}
{
    // Sets the row and column counts, so it must run before a thumbnail is put into a cell.
    layoutTable();
    menu_ = new QMenu(this);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &AREA_TABLE::AreaTableMenuEvent);
    // thumbnails_ has 64 slots, so GroupCount must not grow past that without enlarging the array.
    for (int i = 0; i < AreaModel::GroupCount; ++i)
        thumbnails_[i] = new PAINT_TABLE(i, model_);
    // Before any connection of the main window, so the list is repainted first.
    connect(this, &AREA_TABLE::EditAreaDataSignal, this, &AREA_TABLE::AreaTableWidgetAllDisplay);
    AreaTableWidgetAllDisplay();
}

void AREA_TABLE::layoutTable()
{
    table_->setRowCount(AreaModel::GroupCount);
    table_->setColumnCount(3);
    table_->horizontalHeader()->setVisible(false);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(100);
    // The marker column is narrower than the style's default minimum section.
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->setColumnWidth(0, 40);
    table_->setColumnWidth(1, 10);
    table_->horizontalHeader()->setStretchLastSection(true);
    const QFont font(QStringLiteral("times"), 18, 10);
    for (int row = 0; row < AreaModel::GroupCount; ++row) {
        table_->setRowHeight(row, 100);
        auto *number = new QTableWidgetItem(QString::number(row));
        number->setForeground(QBrush(Qt::blue));
        number->setFont(font);
        table_->setItem(row, 0, number);
    }
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // cellClicked comes from the mouse only; moving the selection with the keys leaves the current
    // group as it is.
    connect(table_, &QTableWidget::cellClicked, this, &AREA_TABLE::AreaTableClickChangeSlots);
}

PAINT_TABLE *AREA_TABLE::thumbnail(int group) const
{
    // Null for an index out of range, and also for a thumbnail that has been destroyed, because
    // the QPointer clears itself.
    return group >= 0 && group < AreaModel::GroupCount ? thumbnails_[group].data() : nullptr;
}

void AREA_TABLE::showThumbnail(int group)
{
    PAINT_TABLE *t = thumbnails_[group];
    if (!t)
        return;
    t->update();
    table_->setCellWidget(group, 2, t);
}

void AREA_TABLE::AreaTableWidgetAllDisplay()
{
    for (int i = 0; i < AreaModel::GroupCount; ++i)
        showThumbnail(i);
}

void AREA_TABLE::AreaTableWidgetCurDisplay()
{
    // showThumbnail indexes its array unchecked, so the group is clamped first.
    showThumbnail(model_->clampCurrentGroup());
}

void AREA_TABLE::SetEditAreaTableDisplay()
{
    auto *marker = new QTableWidgetItem;
    marker->setBackground(QBrush(Qt::green));
    // setItem takes ownership and deletes the marker it replaces. Markers on other rows stay, so
    // several groups can be green at once.
    table_->setItem(model_->clampCurrentGroup(), 1, marker);
}

void AREA_TABLE::AreaTableClickChangeSlots(int Row, int Column)
{
    Q_UNUSED(Column);
    // A click on the row already current neither repaints nor signals.
    if (Row == model_->currentGroup)
        return;
    // The model changes before the signal goes out, so receivers already read the new group.
    model_->currentGroup = Row;
    model_->clampCurrentGroup();
    AreaTableWidgetAllDisplay();
    emit AreaTableIndexChange();
}

void AREA_TABLE::AreaTableMenuEvent(QPoint pos)
{
    Q_UNUSED(pos);
    // Adding an action the menu already holds only moves it to the end, so reopening the menu
    // creates no duplicates.
    for (QAction *a : actions_)
        if (a)
            menu_->addAction(a);
    // The cursor gives the global position that exec needs; `pos` is relative to the table.
    menu_->exec(QCursor::pos());
}

void AREA_TABLE::CopyAreaTableData()
{
    copyCurrentGroup(*model_);
}

void AREA_TABLE::CutAreaTableData()
{
    cutCurrentGroup(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::PasteAreaTableData()
{
    pasteIntoCurrentGroup(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::DeleteAreaTableData()
{
    deleteCurrentGroup(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::DeleteAllAreaTableData()
{
    deleteAllGroups(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::UndoAreaTableData()
{
    undoCurrentGroup(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::RedoAreaTableData()
{
    redoCurrentGroup(*model_);
    emit EditAreaDataSignal();
}

void AREA_TABLE::SaveUndoAreaTableData()
{
    saveUndoSnapshot(*model_, model_->clampCurrentGroup());
}

void AREA_TABLE::SaveAllUndoAreaTableData()
{
    // The loop visits each group whatever the current one is; this call only brings the model's
    // own index into range.
    model_->clampCurrentGroup();
    for (int g = 0; g < AreaModel::GroupCount; ++g)
        saveUndoSnapshot(*model_, g);
}
