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
    // An intensity scan arrived. A streamed revolution announces its distances and its
    // intensities together, and the refresh at its distances has shown both already.
    void intensityArrived();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyHeaderLabels();
    void showArrivalTime();

    const fieldsmith::ScanBuffers *scan_;
    QTableWidget *table_;
    QLabel *arrival_;
    // The values at the last refresh; the value items show them, so a refresh rewrites numbers
    // and announces one change instead of replacing 1080 items.
    std::shared_ptr<fieldsmith::ScanTableValues> values_;
    // The local time's offset from UTC, looked up again once a minute: asking for the local time
    // at every scan reads the time-zone file each time.
    qint64 utcOffsetMs_ = 0;
    qint64 offsetCheckedAt_ = -1;
};
