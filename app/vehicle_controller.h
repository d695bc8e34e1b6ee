#pragma once

#include "design.h"
#include "vehicle_check.h"
#include "vehicle_profile.h"

#include <QObject>
#include <QVector>

class QAction;
class QDockWidget;
class QGraphicsScene;
class QWidget;
class VehicleRegionItem;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class AreaEditingController;
class DesignEntry;
class VehicleDialog;

// Setting > Vehicle...: the vehicle the design is sized for, its file, Generate (the areas and case
// channels of its cases as one replacement of the design, one step of its history) and Check (the
// problems listed; choosing one selects its group and output and shows it in the view). The form
// is a dock beside the view, so what a problem shows stays in sight; the problems are those of
// the design in view, checked again whenever it changes.
class VehicleController : public QObject {
    Q_OBJECT
public:
    // The form, the entry, the editing controller, the scene and the window are not owned.
    VehicleController(Ui::MainWindow *form, DesignEntry &entry, AreaEditingController *editing, QGraphicsScene *scene,
                      QWidget *window, QObject *parent);
    ~VehicleController() override;

    QAction *action() const { return action_; }
    VehicleDialog *dialog() const;
    // The dock that holds the form; built with it.
    QDockWidget *dock() const;
    VehicleRegionItem *regionItem() const { return regionItem_; }
    // A vehicle is set once one was loaded, saved, generated from or checked against, and its
    // form is still sound; the report then shows it.
    bool hasVehicle() const;
    VehicleProfile vehicle() const;
    const QVector<VehicleFinding> &findings() const { return findings_; }

public slots:
    void openDialog();
    void load();
    void save();
    void generate();
    void check();
    // Selects the group and output of finding `index` and shows it in the view.
    void showFinding(int index);
    // The design in view may have changed: a check's problems are found again for it.
    void designChanged();

private:
    bool soundVehicle(VehicleProfile *profile);
    void retranslate();
    void clearShown();
    void showCheckResult(const QString &lead);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::MainWindow *ui;
    DesignEntry &entry_;
    AreaEditingController *editing_;
    QGraphicsScene *scene_;
    QWidget *window_;
    QAction *action_ = nullptr;
    mutable VehicleDialog *dialog_ = nullptr;
    mutable QDockWidget *dock_ = nullptr;
    // The design the problems were found in.
    Design checkedDesign_;
    // True while a finding chooses its group and output, which is not the user editing them.
    bool choosing_ = false;
    VehicleRegionItem *regionItem_ = nullptr;
    bool vehicleSet_ = false;
    bool checked_ = false;
    QVector<VehicleFinding> findings_;
};

} // namespace fieldsmith
