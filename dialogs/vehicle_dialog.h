#pragma once

#include "vehicle_profile.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class QDoubleSpinBox;
class QEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace fieldsmith {

// The vehicle a design is sized for: its outline, brakes, reaction times, supplements and cases,
// with the stopping distance of each case worked out as it is typed, and the problems a check
// found. Non-modal; what the buttons do is the vehicle controller's business.
class VehicleDialog : public QDialog {
    Q_OBJECT
public:
    // Columns of the cases table: the case as typed, then what the rule makes of it.
    enum Column { Group, SpeedMin, SpeedMax, SteerMin, SteerMax, Mode, Channel, Braking, Stopping, Out1, Out2, Out3, ColumnCount };
    static constexpr int EditableColumns = Channel;

    explicit VehicleDialog(QWidget *parent = nullptr);

    void setProfile(const VehicleProfile &profile);
    // The profile as the form holds it; `problem` gets what makes it unsound (empty when sound).
    VehicleProfile profile(QString *problem = nullptr) const;

    // The check's result: one line per problem, or the summary alone.
    void showFindings(const QStringList &findings, const QString &summary);
    void clearFindings();

    // The spin box of a key of the vehicle file ("vehicle.front", "caseChannel.speedUnit" ...).
    QDoubleSpinBox *field(const QString &key) const { return fields_.value(key); }
    QTableWidget *casesTable() const { return cases_; }
    QListWidget *findingsList() const { return findings_; }
    QLabel *problemLabel() const { return problem_; }
    QLabel *summaryLabel() const { return summary_; }
    QPushButton *loadButton() const { return load_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *addCaseButton() const { return addCase_; }
    QPushButton *removeCaseButton() const { return removeCase_; }
    QPushButton *generateButton() const { return generate_; }
    QPushButton *checkButton() const { return check_; }

signals:
    void loadRequested();
    void saveRequested();
    void generateRequested();
    void checkRequested();
    // A row of the problems list was chosen.
    void findingChosen(int row);
    // The vehicle in the form changed.
    void profileEdited();

protected:
    void changeEvent(QEvent *event) override;

private:
    QDoubleSpinBox *addField(QGroupBox *box, const QString &key, double low, double high, int decimals);
    void addCaseRow(const VehicleCase &c);
    void refresh();
    void retranslateUi();

    QMap<QString, QDoubleSpinBox *> fields_;
    QMap<QString, QLabel *> labels_;
    QGroupBox *vehicleBox_ = nullptr;
    QGroupBox *scannerBox_ = nullptr;
    QGroupBox *supplementsBox_ = nullptr;
    QGroupBox *warningBox_ = nullptr;
    QGroupBox *casesBox_ = nullptr;
    QGroupBox *findingsBox_ = nullptr;
    QTableWidget *cases_ = nullptr;
    QListWidget *findings_ = nullptr;
    QLabel *problem_ = nullptr;
    QLabel *summary_ = nullptr;
    QLabel *disclaimer_ = nullptr;
    QPushButton *load_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *addCase_ = nullptr;
    QPushButton *removeCase_ = nullptr;
    QPushButton *generate_ = nullptr;
    QPushButton *check_ = nullptr;
    QPushButton *close_ = nullptr;
    bool filling_ = false;
};

} // namespace fieldsmith
