/*
 * Shows the vertices of the current group's three outputs in six tables, an XY and a polar one for
 * each output, and writes edits back to the model. attachOutput stores each pair at index kind * 3
 * + output, the numbering the edit connections and the key filter also use. A cell edit runs
 * through its slot into editCell, which changes the model, refills both tables of that output and
 * emits CoordTableEditSignal. The model is the only source: tables are rebuilt from it, and saving
 * and loading work on it directly.
 */
#include "coord_table.h"

#include "area_model.h"
#include "coord_edit.h"
#include "polar.h"
#include "project_file.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace fieldsmith;

namespace {
// Indexed by table kind, then column. The macro only marks the texts for translation; tr() looks
// them up later, so the context must stay the class name.
const char *const kHeaders[2][3] = {
    {QT_TRANSLATE_NOOP("COORD_TABLE", "Point"), QT_TRANSLATE_NOOP("COORD_TABLE", "X [mm]"),
     QT_TRANSLATE_NOOP("COORD_TABLE", "Y [mm]")},
    {QT_TRANSLATE_NOOP("COORD_TABLE", "Point"), QT_TRANSLATE_NOOP("COORD_TABLE", "R [mm]"),
     QT_TRANSLATE_NOOP("COORD_TABLE", "Th [deg]")},
};

void fillRow(QTableWidget *t, int row, const QString &a, const QString &b, const QString &c)
{
    // The table owns its items and deletes the one being replaced, so pointers to old items go
    // stale. The row must already exist.
    t->setItem(row, 0, new QTableWidgetItem(a));
    t->setItem(row, 1, new QTableWidgetItem(b));
    t->setItem(row, 2, new QTableWidgetItem(c));
}
} // namespace

COORD_TABLE::COORD_TABLE(AreaModel *model)
    : model_(model)
{
}

void COORD_TABLE::attachOutput(int output, QTableWidget *xy, QTableWidget *polar)
{
    // An output can be attached once, and only with both tables present, so one kind never exists
    // without the other.
    if (output < 0 || output > 2 || table(XY, output) || !xy || !polar)
        return;
    // Stored before the setup below, which finds the tables through table().
    tables_[XY * 3 + output] = xy;
    tables_[PolarKind * 3 + output] = polar;
    for (int kind = XY; kind <= PolarKind; ++kind) {
        setupTable(kind, output);
        table(kind, output)->installEventFilter(this);
    }
    applyHeaderLabels();
    // Comes last because the refill also makes the first edit connection; the placeholder row
    // written during setup therefore triggers no slot.
    refillOutput(output);
}

void COORD_TABLE::setupTable(int kind, int output)
{
    QTableWidget *t = table(kind, output);
    t->setColumnCount(3);
    t->setColumnWidth(0, 40);
    t->setColumnWidth(1, 80);
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    t->verticalHeader()->setVisible(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This row only stands until attachOutput refills the table from the model.
    t->setRowCount(1);
    fillRow(t, 0, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
}

void COORD_TABLE::applyHeaderLabels()
{
    for (int kind = XY; kind <= PolarKind; ++kind) {
        QStringList labels;
        for (const char *source : kHeaders[kind])
            labels << tr(source);
        // Outputs not attached yet have no table and are skipped; those already attached simply
        // get the same labels again.
        for (int output = 0; output < 3; ++output)
            if (QTableWidget *t = table(kind, output))
                t->setHorizontalHeaderLabels(labels);
    }
}

void COORD_TABLE::changeEvent(QEvent *event)
{
    // The headers hold text that was already translated, so they need setting again when the
    // language changes.
    if (event->type() == QEvent::LanguageChange)
        applyHeaderLabels();
    QTableWidget::changeEvent(event);
}

void COORD_TABLE::connectEdits(int kind, int output)
{
    using Slot = void (COORD_TABLE::*)(QTableWidgetItem *);
    // itemChanged passes only the item, so each table has its own slot to tell editCell the kind
    // and output.
    static const Slot editSlots[2][3] = {
        {&COORD_TABLE::CoordTable1EditSlots, &COORD_TABLE::CoordTable2EditSlots,
         &COORD_TABLE::CoordTable3EditSlots},
        {&COORD_TABLE::PolarTable1EditSlots, &COORD_TABLE::PolarTable2EditSlots,
         &COORD_TABLE::PolarTable3EditSlots},
    };
    // The handle is kept so that refill can cut exactly this connection.
    edits_[kind * 3 + output] =
        connect(table(kind, output), &QTableWidget::itemChanged, this, editSlots[kind][output]);
}

void COORD_TABLE::refill(int kind, int output)
{
    QTableWidget *t = table(kind, output);
    if (!t)
        return;
    // Filling cells must never come back as edits.
    disconnect(edits_[kind * 3 + output]);
    const AreaGroup &g = model_->currentGroupRef();
    const QVector<QPoint> &points = g.points(output);
    const int n = points.size();
    t->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        if (kind == XY) {
            fillRow(t, i, QString::number(i + 1), QString::number(points[i].x()),
                    QString::number(points[i].y()));
        } else {
            // Radius and angle are worked out from the stored point at each fill, the angle shown
            // in degrees.
            const Polar p = XYToPolar(points[i]);
            fillRow(t, i, QString::number(i + 1), polarCellText(p.radius),
                    polarCellText(radiansToDegrees(p.angle)));
        }
    }
    if (hasAppendRow(g, output)) {
        t->setRowCount(n + 1);
        // A Polygon with 3 vertices gets a fourth row reading 4, 0, 0. Its index equals the vertex
        // count, which the edit functions treat as an append.
        fillRow(t, n, QString::number(n + 1), QStringLiteral("0"), QStringLiteral("0"));
    }
    // Restored after the last cell is written, and once per refill: without it edits would go
    // unnoticed, and a second connection would apply each edit twice.
    connectEdits(kind, output);
}

void COORD_TABLE::refillOutput(int output)
{
    refill(XY, output);
    refill(PolarKind, output);
}

void COORD_TABLE::CoordTableWidgeUpdate()
{
    // Needed when the model changes outside this class, for instance when another group becomes
    // current.
    for (int kind = XY; kind <= PolarKind; ++kind)
        for (int output = 0; output < 3; ++output)
            refill(kind, output);
}

void COORD_TABLE::editCell(int kind, int output, QTableWidgetItem *item)
{
    if (!item)
        return;
    AreaGroup &g = model_->currentGroupRef();
    if (kind == XY)
        applyXYCellEdit(g, output, item->row(), item->column(), item->text());
    else
        applyPolarCellEdit(g, output, item->row(), item->column(), item->text());
    // `item` dies in the refill.
    refillOutput(output);
    // Sent once both tables match the model, and also when the edit left the vertices as they
    // were, such as a 0 in the append row.
    emit CoordTableEditSignal();
}

void COORD_TABLE::CoordTable1EditSlots(QTableWidgetItem *item) { editCell(XY, 0, item); }
void COORD_TABLE::CoordTable2EditSlots(QTableWidgetItem *item) { editCell(XY, 1, item); }
void COORD_TABLE::CoordTable3EditSlots(QTableWidgetItem *item) { editCell(XY, 2, item); }
void COORD_TABLE::PolarTable1EditSlots(QTableWidgetItem *item) { editCell(PolarKind, 0, item); }
void COORD_TABLE::PolarTable2EditSlots(QTableWidgetItem *item) { editCell(PolarKind, 1, item); }
void COORD_TABLE::PolarTable3EditSlots(QTableWidgetItem *item) { editCell(PolarKind, 2, item); }

bool COORD_TABLE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QTableWidget::eventFilter(watched, event);
    int index = -1;
    for (int i = 0; i < 6; ++i)
        if (watched == tables_[i])
            index = i;
    if (index < 0)
        return QTableWidget::eventFilter(watched, event);
    // Keys never move the current cell or start an edit in these tables; editing starts with
    // the mouse, so a stray key cannot change a vertex.
    if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Index 4, for example, is the polar table of output 1.
        const int output = index % 3;
        // Without a current cell the row is -1, and on the append row it equals the vertex count;
        // deleteVertex refuses both, so nothing is refilled or signalled.
        if (deleteVertex(model_->currentGroupRef(), output, tables_[index]->currentRow())) {
            refillOutput(output);
            emit CoordTableEditSignal();
        }
    }
    // Consumes the key press for the table itself. An open cell editor is a separate widget and
    // still receives its typing.
    return true;
}

void COORD_TABLE::SaveCoordSection(QTextStream &out) const
{
    // Written from the model, so the rounding of the polar cells does not reach the stream.
    fieldsmith::writeCoordSection(out, *model_);
}

void COORD_TABLE::LoadCoordSection(QTextStream &in)
{
    // For callers that do not need the report; it is dropped on return.
    fieldsmith::ProjectReadReport report;
    LoadCoordSection(in, report);
}

void COORD_TABLE::LoadCoordSection(QTextStream &in, fieldsmith::ProjectReadReport &report)
{
    // Reads into the model only. No table is refilled here, so the caller has to follow with
    // CoordTableWidgeUpdate to show the loaded vertices.
    fieldsmith::readCoordSection(in, *model_, report);
}
