#pragma once

#include <QTableWidget>

class QTextStream;

namespace fieldsmith {
struct AreaModel;
struct ProjectReadReport;
} // namespace fieldsmith

// Drives the six coordinate tables (XY and polar of Out 1..3) of the edit dock: fills them from
// the current group, turns cell edits into vertex changes and announces each one. Never shown;
// it is a table widget only for the object and slot machinery.
class COORD_TABLE : public QTableWidget {
    Q_OBJECT
public:
    // The tables of each output come with its page (attachOutput); until then there is nothing
    // to show that output's vertices in.
    explicit COORD_TABLE(fieldsmith::AreaModel *model);

    // The XY and polar tables of `output` (0..2): set up, filled with the current group's
    // vertices, and edited from now on. An output is attached once.
    void attachOutput(int output, QTableWidget *xy, QTableWidget *polar);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The coordinate section of a project file ("CoordTableData" to "CoordTableDataEnd"), written
    // from and read into the area model; the tables are not refilled here. What the reader had
    // to forgive goes into `report`.
    void SaveCoordSection(QTextStream &out) const;
    void LoadCoordSection(QTextStream &in);
    void LoadCoordSection(QTextStream &in, fieldsmith::ProjectReadReport &report);

protected:
    // Re-applies the header labels in the language now installed.
    void changeEvent(QEvent *event) override;

signals:
    void CoordTableEditSignal();

public slots:
    void CoordTableWidgeUpdate();
    void CoordTable1EditSlots(QTableWidgetItem *item);
    void CoordTable2EditSlots(QTableWidgetItem *item);
    void CoordTable3EditSlots(QTableWidgetItem *item);
    void PolarTable1EditSlots(QTableWidgetItem *item);
    void PolarTable2EditSlots(QTableWidgetItem *item);
    void PolarTable3EditSlots(QTableWidgetItem *item);

private:
    enum Kind { XY = 0, PolarKind = 1 };
    QTableWidget *table(int kind, int output) const { return tables_[kind * 3 + output]; }
    void setupTable(int kind, int output);
    void applyHeaderLabels();
    void refill(int kind, int output);
    void refillOutput(int output);
    void connectEdits(int kind, int output);
    void editCell(int kind, int output, QTableWidgetItem *item);

    fieldsmith::AreaModel *model_;
    QTableWidget *tables_[6] = {};
    QMetaObject::Connection edits_[6];
};
