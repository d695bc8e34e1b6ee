#pragma once

#include "design_compare.h"
#include "sensor_job.h"
#include "vehicle_profile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QVector>

#include <functional>

class QAction;
class QLabel;
class QWidget;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class ConnectionController;
class DesignDifferencesDialog;
class DesignEntry;

// Proof of what a sensor holds: the design's fingerprint in the status bar, the result of Write
// All's read-back, Compare with Sensor, and the commissioning report. The checking read is a job
// that leaves the records as it found them; the views, which saw the read go by, are refreshed
// with the user's design through the window's entry, without undo entries and with the modified
// flag as it was.
class VerificationController : public QObject {
    Q_OBJECT
public:
    VerificationController(Ui::MainWindow *form, DesignEntry &entry, ConnectionController *connection,
                           QWidget *window, QObject *parent);
    ~VerificationController() override;

    QLabel *fingerprintLabel() const { return fingerprint_; }
    QAction *compareAction() const { return compare_; }
    QAction *exportReportAction() const { return exportReport_; }
    DesignDifferencesDialog *differencesDialog() const;
    // What the last verify or compare found; empty when the sensor held the design.
    const QVector<DesignDifference> &lastDifferences() const { return lastDifferences_; }
    const QString &sensorFingerprint() const { return sensorFingerprint_; }
    // Where the report finds the vehicle the design is sized for: true and the vehicle when one is set.
    void setVehicleSource(std::function<bool(VehicleProfile *)> source) { vehicleSource_ = std::move(source); }

public slots:
    // The fingerprint of the design as it stands, in the status bar, against the sensor's last
    // known one: "Verified" while they are equal, "Sensor differs" while not.
    void showFingerprint();
    void compareWithSensor();
    void exportReport();

signals:
    // A verify or compare ended with the sensor's design; `equal` when nothing differs.
    void checked(bool equal);

private:
    void jobFinished(SensorJob::Kind kind, const JobResult &result);
    void retranslate();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::MainWindow *ui;
    DesignEntry &entry_;
    ConnectionController *connection_;
    QWidget *window_;
    QLabel *fingerprint_ = nullptr;
    QAction *compare_ = nullptr;
    QAction *exportReport_ = nullptr;
    mutable QPointer<DesignDifferencesDialog> differences_;
    QString fingerprintText_;
    // The fingerprint of what the sensor was last read to hold; empty while unknown (no sensor,
    // a read cut short, a write that did not end in a check).
    QString sensorFingerprint_;
    QTime sensorKnownAt_;  // when it was read

    QVector<DesignDifference> lastDifferences_;
    std::function<bool(VehicleProfile *)> vehicleSource_;
};

} // namespace fieldsmith
