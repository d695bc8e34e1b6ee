#pragma once

#include "design_compare.h"
#include "sensor_parameters.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <optional>

class QAction;
class QLabel;
class QWidget;
class SENSOR_SETTING;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class AreaEditingController;
class ConnectionController;
class DesignDifferencesDialog;
class DeviceTypeSetting;
struct LinkMessage;
struct Records;

// Proof of what a sensor holds: the design's fingerprint in the status bar, the read-back after
// Write All, Compare with Sensor, and the commissioning report. A read for checking goes into the
// records like any read (the link knows no other place) and the user's design is put back as soon
// as it ends, without undo entries and with the modified flag as it was.
class VerificationController : public QObject {
    Q_OBJECT
public:
    VerificationController(Ui::MainWindow *form, Records &records, DeviceTypeSetting &deviceType,
                           ConnectionController *connection, AreaEditingController *areaEditing,
                           SENSOR_SETTING *sensorSetting, QWidget *window, QObject *parent);
    ~VerificationController() override;

    QLabel *fingerprintLabel() const { return fingerprint_; }
    QAction *compareAction() const { return compare_; }
    QAction *exportReportAction() const { return exportReport_; }
    DesignDifferencesDialog *differencesDialog() const { return differences_; }
    // What the last verify or compare found; empty when the sensor held the design.
    const QVector<DesignDifference> &lastDifferences() const { return lastDifferences_; }

public slots:
    // The fingerprint of the design as it stands, in the status bar.
    void showFingerprint();
    void compareWithSensor();
    void exportReport();

signals:
    // A verify or compare ended with the sensor's design; `equal` when nothing differs.
    void checked(bool equal);

private:
    enum class Check { None, Verify, Compare };
    void writeTriggered();
    void linkMessage(const LinkMessage &message);
    void startCheckRead(Check check);
    void checkReadDone();
    void checkReadAbandoned();
    void restoreUserDesign();
    void retranslate();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::MainWindow *ui;
    Records &records_;
    DeviceTypeSetting &deviceType_;
    ConnectionController *connection_;
    AreaEditingController *areaEditing_;
    SENSOR_SETTING *sensorSetting_;
    QWidget *window_;
    QLabel *fingerprint_ = nullptr;
    QAction *compare_ = nullptr;
    QAction *exportReport_ = nullptr;
    DesignDifferencesDialog *differences_ = nullptr;
    QString fingerprintText_;

    // The design sent by the running Write All, kept to compare the read-back with.
    std::optional<QList<AreaGroup>> writtenGroups_;
    SensorParameters writtenParameters_;
    // While a checking read runs: what it checks against, and the user's design to put back.
    Check check_ = Check::None;
    QList<AreaGroup> expectedGroups_;
    SensorParameters expectedParameters_;
    QList<AreaGroup> userGroups_;
    SensorParameters userParameters_;
    bool userModified_ = false;
    QVector<DesignDifference> lastDifferences_;
};

} // namespace fieldsmith
