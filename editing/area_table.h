#pragma once

#include <QPointer>
#include <QTableWidget>

class PAINT_TABLE;
class QAction;
class QMenu;

namespace fieldsmith {
struct AreaModel;
}

// The list of the 64 area groups: row clicks choose the current group, and the group-level
// operations (copy, cut, paste, delete, delete all, per-group undo/redo) live here. Never shown;
// it is a table widget only for the object and slot machinery.
class AREA_TABLE : public QTableWidget {
    Q_OBJECT
public:
    AREA_TABLE(fieldsmith::AreaModel *model, QTableWidget *areaTable, QAction *copy, QAction *cut,
               QAction *paste, QAction *remove);

    PAINT_TABLE *thumbnail(int group) const;
    QMenu *contextMenu() const { return menu_; }

signals:
    void EditAreaDataSignal();
    void AreaTableIndexChange();

public slots:
    void SetEditAreaTableDisplay();
    void AreaTableWidgetAllDisplay();
    void AreaTableWidgetCurDisplay();
    void CopyAreaTableData();
    void CutAreaTableData();
    void PasteAreaTableData();
    void DeleteAreaTableData();
    void DeleteAllAreaTableData();
    void UndoAreaTableData();
    void RedoAreaTableData();
    void SaveUndoAreaTableData();
    void SaveAllUndoAreaTableData();
    void AreaTableMenuEvent(QPoint pos);
    void AreaTableClickChangeSlots(int Row, int Column);

private:
    void layoutTable();
    void showThumbnail(int group);

    fieldsmith::AreaModel *model_;
    QTableWidget *table_;
    QMenu *menu_;
    QAction *actions_[4];
    // The table owns the thumbnails once they sit in their cells.
    QPointer<PAINT_TABLE> thumbnails_[64];
};
