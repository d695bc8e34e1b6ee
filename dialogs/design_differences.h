#pragma once

#include "design_compare.h"

#include <QDialog>
#include <QVector>

class QEvent;
class QLabel;
class QTableWidget;

namespace fieldsmith {

// The differences between the design that should be on a sensor and what it reported back, one row
// each in the user's terms. Non-modal: the user keeps it open beside the design to mend it.
class DesignDifferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignDifferencesDialog(QWidget *parent = nullptr);

    // `fingerprints`: the design's and the sensor's, shown above the table.
    void showDifferences(const QVector<DesignDifference> &differences, const QString &writtenFingerprint,
                         const QString &readFingerprint);
    QTableWidget *table() const { return table_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void fillTable();

    QLabel *summary_ = nullptr;
    QTableWidget *table_ = nullptr;
    QVector<DesignDifference> differences_;
    QString writtenFingerprint_;
    QString readFingerprint_;
};

} // namespace fieldsmith
