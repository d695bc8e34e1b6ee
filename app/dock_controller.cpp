#include "dock_controller.h"

#include "ui_mainwindow.h"

#include <QDockWidget>
#include <QEvent>

namespace fieldsmith {

DockController::DockController(Ui::MainWindow *form, QObject *parent)
    : QObject(parent)
    , ui(form)
{
    connect(ui->DataTable, &QAction::triggered, this, &DockController::showDataTableDock);
    connect(ui->Edition, &QAction::triggered, this, &DockController::showEditionDock);
    connect(ui->SensorSetting, &QAction::triggered, this, &DockController::showSensorDock);
    connect(ui->IOSimulation, &QAction::triggered, this, &DockController::showIOSimulationDock);
    for (QDockWidget *dock : {ui->EditionControlDock, ui->DataTableDock, ui->SensorSettingDock,
                              ui->IOSimulationDock})
        dock->installEventFilter(this);
}

void DockController::showSensorDock(bool shown)
{
    ui->SensorSettingDock->setVisible(shown);
}

void DockController::showDataTableDock(bool shown)
{
    ui->DataTableDock->setVisible(shown);
}

void DockController::showEditionDock(bool shown)
{
    monitoring_ = !shown;
    ui->EditionControlDock->setVisible(shown);
}

void DockController::showIOSimulationDock(bool shown)
{
    if (shown) {
        ui->IOSimulationDock->show();
        return;
    }
    // Closing the dock ends every simulation; IO_SIMULATION's SimulationSignalSlots() and
    // SimulationCaseSlots() pass the unchecked state on to the sensor once it exists.
    for (QGroupBox *box : {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox, ui->CaseSimulationBox})
        box->setChecked(false);
    ui->IOSimulationDock->hide();
}

bool DockController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        const struct {
            QDockWidget *dock;
            QAction *action;
        } toggles[] = {{ui->EditionControlDock, ui->Edition},
                       {ui->DataTableDock, ui->DataTable},
                       {ui->SensorSettingDock, ui->SensorSetting},
                       {ui->IOSimulationDock, ui->IOSimulation}};
        for (const auto &t : toggles) {
            if (watched == t.dock && t.action->isChecked()) {
                t.action->setChecked(false);
                emit t.action->triggered(false);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fieldsmith
