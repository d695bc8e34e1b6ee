#include "dock_controller.h"

#include "ui_mainwindow.h"

#include <QDockWidget>
#include <QEvent>

namespace fieldsmith {

IoSimulationWidgets ioSimulationWidgets(const Ui::MainWindow &form)
{
    IoSimulationWidgets w;
    w.inportBox = form.InportGrouptBox;
    w.outportBox = form.OutportGrouptBox;
    w.faultBox = form.FaultGroupBox;
    w.inputButtons[0] = form.InputButton1;
    w.inputButtons[1] = form.InputButton2;
    w.inputButtons[2] = form.InputButton3;
    w.inputButtons[3] = form.InputButton4;
    w.inputButtons[4] = form.InputButton5;
    w.inputButtons[5] = form.InputButton6;
    w.outputButtons[0] = form.OutputButton1;
    w.outputButtons[1] = form.OutputButton2;
    w.outputButtons[2] = form.OutputButton3;
    w.faultButton = form.FaultSimuButton;
    w.inputSpin = form.InputspinBox;
    w.outputSpin = form.OutputspinBox;
    w.caseBox = form.CaseSimulationBox;
    w.degreeSpin = form.SimDgreeSpinBox;
    w.degreeSlider = form.SimDgreeSlider;
    w.speedSpin = form.SimSpeedSpinBox;
    w.speedSlider = form.SimSpeedSlider;
    w.operationMode = form.SimOptionMode;
    return w;
}

DockController::DockController(Ui::MainWindow *form, IO_SIMULATION *ioSimulation, QObject *parent)
    : QObject(parent)
    , ui(form)
    , ioSimulation_(ioSimulation)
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
    // Closing the dock ends every simulation: the unchecked boxes reach the state that the
    // next "WSimu" carries.
    for (QGroupBox *box : {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox, ui->CaseSimulationBox})
        box->setChecked(false);
    ioSimulation_->SimulationSignalSlots();
    ioSimulation_->SimulationCaseSlots();
    ui->IOSimulationDock->hide();
}

void DockController::enterMonitoring()
{
    monitoring_ = true;
    ui->DataTableDock->show();
    ui->SensorSettingDock->hide();
    ui->EditionControlDock->hide();
    ui->DataTable->setChecked(true);
    ui->Edition->setChecked(false);
    ui->SensorSetting->setChecked(false);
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
