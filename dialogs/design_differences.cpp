/*
 * Shows a list of design differences as a table under a summary line with both fingerprints.
 * showDifferences() keeps copies of what it is given and lets retranslateUi() build every text
 * from them, so a language change can redraw the whole table without asking the caller again. The
 * table holds no data of its own: fillTable() writes it anew each time.
 */
#include "design_differences.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fieldsmith {

namespace {

QString pointText(bool has, const QPoint &p)
{
    // A point that one side lacks shows as "-", so it can't be mistaken for (0, 0).
    return has ? QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()) : QStringLiteral("-");
}

// The comparison names its items in English; their translations live with the comparison.
QString shownName(const QString &english)
{
    // Looks the name up under the comparison's own context, not this dialog's; a name without a
    // translation comes back in English.
    return QCoreApplication::translate("DesignCompare", english.toUtf8().constData());
}

} // namespace

DesignDifferencesDialog::DesignDifferencesDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_ = new QTableWidget(0, 6, this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(760, 420);
    // Gives the dialog its texts before the first result; with no differences stored the table
    // stays empty.
    retranslateUi();
}

void DesignDifferencesDialog::showDifferences(const QVector<DesignDifference> &differences,
                                              const QString &writtenFingerprint, const QString &readFingerprint)
{
    differences_ = differences;
    writtenFingerprint_ = writtenFingerprint;
    readFingerprint_ = readFingerprint;
    retranslateUi();
    show();
    raise();
}

void DesignDifferencesDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DesignDifferencesDialog::retranslateUi()
{
    setWindowTitle(tr("Differences from the Sensor"));
    // The fingerprints go in together in one call, so a percent sign in the first can't be taken
    // for the place of the second.
    summary_->setText(tr("Differences: %1. Design fingerprint %2, sensor fingerprint %3.")
                          .arg(differences_.size())
                          .arg(writtenFingerprint_, readFingerprint_));
    table_->setHorizontalHeaderLabels(
        {tr("Group"), tr("Output"), tr("Item"), tr("Written"), tr("Read"), tr("Deviation (mm)")});
    fillTable();
}

void DesignDifferencesDialog::fillTable()
{
    // Rows left over from a longer earlier list go here; setItem() below replaces the cells of
    // those that stay.
    table_->setRowCount(differences_.size());
    for (int row = 0; row < differences_.size(); ++row) {
        const DesignDifference &d = differences_[row];
        QString item;
        // The plain numbers stand for the parameter kinds; shapes and vertices overwrite them
        // below.
        QString written = QString::number(d.written);
        QString read = QString::number(d.read);
        QString deviation;
        switch (d.kind) {
        case DesignDifference::SensorParameter:
        case DesignDifference::AreaParameter:
        case DesignDifference::CaseChannel:
            item = shownName(d.name);
            break;
        case DesignDifference::Shape:
            item = tr("Shape");
            // For a shape the number is an index, so its name is shown in place of it.
            written = shownName(shapeName(static_cast<int>(d.written)));
            read = shownName(shapeName(static_cast<int>(d.read)));
            break;
        case DesignDifference::Vertex:
            // Vertices count from 0 in the data and from 1 on screen: vertex 0 reads "Vertex 1".
            item = tr("Vertex %1").arg(d.vertex + 1);
            written = pointText(d.hasWrittenPoint, d.writtenPoint);
            read = pointText(d.hasReadPoint, d.readPoint);
            // A distance needs both points; with one missing the cell stays empty.
            if (d.hasWrittenPoint && d.hasReadPoint)
                deviation = QString::number(d.deviationMm, 'f', 1);
            break;
        }
        // The order must match the header labels. A negative group or output means none and leaves
        // its cell empty. Output 0 shows as "Out 1", while the group number is shown unchanged.
        const QStringList cells{d.group >= 0 ? QString::number(d.group) : QString(),
                                d.output >= 0 ? tr("Out %1").arg(d.output + 1) : QString(),
                                item, written, read, deviation};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
}

} // namespace fieldsmith
