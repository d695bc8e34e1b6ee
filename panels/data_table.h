#pragma once

#include <QTableWidget>

#include <memory>

class QLabel;

namespace fieldsmith {
struct ScanBuffers;
struct ScanTableValues;
} // namespace fieldsmith

// The latest scan as numbers in the data-table dock: step, distance and intensity of each of the
// 540 half-degree steps, a streamed cloud put into those steps, and the time the scan arrived.
// Never shown; it is a table widget only for the object and slot machinery.
class DATA_TABLE : public QTableWidget {
    Q_OBJECT
public:
    // `arrival`, when given, shows the time of each refresh.
    DATA_TABLE(const fieldsmith::ScanBuffers *scan, QTableWidget *table, QLabel *arrival = nullptr);
    ~DATA_TABLE() override;

public slots:
    // Both value columns from the current buffers.
    void DataTableWidgetDisplay();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyHeaderLabels();

    const fieldsmith::ScanBuffers *scan_;
    QTableWidget *table_;
    QLabel *arrival_;
    // The values at the last refresh; the value items show them, so a refresh rewrites numbers
    // and announces one change instead of replacing 1080 items.
    std::shared_ptr<fieldsmith::ScanTableValues> values_;
};
