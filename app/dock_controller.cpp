/*
 * Shows and hides the editing, data table, sensor and IO simulation docks and keeps their menu
 * actions checked to match. A hidden editing dock means monitoring: on entry the state of the data
 * table and sensor docks is remembered, and on leaving those that were open come back and the view
 * is centred again. Closing a dock by its title bar is turned into the same signal as its menu
 * action, so both ways run the same slot. A separate part measures the right docks and widens them
 * when their contents need more room.
 */
#include "dock_controller.h"

#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>

#include "view_window.h"

#include <algorithm>

namespace fieldsmith {

// Collects pointers only; the form keeps the widgets. The arrays count from 0 and the form's names
// from 1, so inputButtons[5] is InputButton6.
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

DockController::DockController(QMainWindow *window, Ui::MainWindow *form, IO_SIMULATION *ioSimulation,
                               QObject *parent)
    : QObject(parent)
    , window_(window)
    , ui(form)
    , ioSimulation_(ioSimulation)
{
    // triggered() comes from the user's activation and not from setChecked(), so the setChecked()
    // calls in this class do not run these slots again.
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
    // Only a real change counts: a second call with false finds monitoring_ already set, so it
    // neither overwrites the remembered docks nor emits monitoringEntered() again.
    const bool entered = !shown && !monitoring_;
    const bool left = shown && monitoring_;
    if (entered)
        rememberDocksBeforeMonitoring();
    // Set before either signal goes out, so a slot that calls back into this class meets the new
    // state.
    monitoring_ = !shown;
    ui->EditionControlDock->setVisible(shown);
    if (entered)
        emit monitoringEntered();
    if (left)
        leaveMonitoring();
}

void DockController::rememberDocksBeforeMonitoring()
{
    // isHidden() asks about the dock itself; isVisible() would also be false while the main window
    // is not on screen.
    dataTableBefore_ = !ui->DataTableDock->isHidden();
    sensorBefore_ = !ui->SensorSettingDock->isHidden();
}

void DockController::leaveMonitoring()
{
    // Docks are only brought back here, not closed: a data table that enterMonitoring() opened
    // stays open even if it was hidden before.
    if (dataTableBefore_) {
        ui->DataTableDock->show();
        ui->DataTable->setChecked(true);
    }
    if (sensorBefore_) {
        ui->SensorSettingDock->show();
        ui->SensorSetting->setChecked(true);
    }
    centreViewOnSensor();
    emit monitoringLeft();
}

void DockController::centreViewOnSensor()
{
    // The docks coming back narrow the view only once the window's layout has run; centring
    // before that would leave the sensor off the middle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ui->graphicsView->centerOn(0, 0);
    // Centres once more from the event loop, after layout work that was posted in the meantime.
    // With `this` as context, the call is dropped if the controller is gone by then.
    QMetaObject::invokeMethod(
        this, [this] { ui->graphicsView->centerOn(0, 0); }, Qt::QueuedConnection);
}

void DockController::showIOSimulationDock(bool shown)
{
    if (shown) {
        QDockWidget *io = ui->IOSimulationDock;
        QDockWidget *sensor = ui->SensorSettingDock;
        // Stacked under the sensor dock, the IO simulation would leave both docks, and the scan
        // table, a few rows each; as a tab of the sensor dock's place it only adds a tab bar. It is
        // put there once: afterwards it stays where the user moves it, and the stored layout
        // keeps that place.
        if (!ioPlaced_ && !io->isFloating() && !sensor->isFloating() && window_->tabifiedDockWidgets(io).isEmpty())
            window_->tabifyDockWidget(sensor, io);
        // Set even when the dock was not tabbed just now, for instance because it floats, so a
        // later opening leaves its place alone.
        ioPlaced_ = true;
        io->show();
        // As a tab the dock could open behind the sensor dock; raising it brings its tab to the
        // front.
        io->raise();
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
    // The docks must be remembered before the sensor dock is hidden below, or it would be noted as
    // closed and not return. A repeated call applies the layout again but keeps the first memory
    // and emits nothing.
    const bool entered = !monitoring_;
    if (entered)
        rememberDocksBeforeMonitoring();
    monitoring_ = true;
    ui->DataTableDock->show();
    ui->SensorSettingDock->hide();
    ui->EditionControlDock->hide();
    ui->DataTable->setChecked(true);
    ui->Edition->setChecked(false);
    ui->SensorSetting->setChecked(false);
    if (entered)
        emit monitoringEntered();
}

// Adds up what each dock's contents take and returns the larger sum. With columns of 60 and 60, a
// last column of 50, a scroll bar of 16, frames of 1 and margins of 4 on either side, the table
// needs 196; a sensor form needing 230 decides the result.
int DockController::rightDockWidthNeeded() const
{
    QTableWidget *table = ui->DataTableWidget;
    QStyle *style = table->style();
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // A cell's text is drawn inside a margin on either side; the widest value is five digits.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QHeaderView *header = table->horizontalHeader();
    const int lastColumn =
        std::max(header->sectionSizeHint(2), table->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + cellMargin);
    const QMargins tableMargins = ui->DataTableLayout->contentsMargins();
    const int dataTable = header->sectionSize(0) + header->sectionSize(1) + lastColumn + scrollBar +
                          2 * table->frameWidth() + tableMargins.left() + tableMargins.right();

    QScrollArea *scroll = ui->SensorScrollArea;
    const QMargins sensorMargins = ui->SensorSettingLayout->contentsMargins();
    // The vertical scroll bar is counted whether or not it shows, so its appearance does not cover
    // the fields.
    const int sensor = ui->SensorScrollContents->minimumSizeHint().width() +
                       style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll) + 2 * scroll->frameWidth() +
                       sensorMargins.left() + sensorMargins.right();
    return std::max(dataTable, sensor);
}

void DockController::fitRightDocks(QMainWindow *window)
{
    // New texts resize the layouts from the inside out, one posted request per level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int needed = rightDockWidthNeeded();
    // The largest shortfall among the visible docks; hidden ones do not count, and docks that are
    // wide enough are left as they are.
    int missing = 0;
    for (QDockWidget *dock : {ui->DataTableDock, ui->SensorSettingDock})
        if (dock->isVisible())
            missing = std::max(missing, needed - dock->width());
    if (missing <= 0)
        return;
    QWidget *central = window->centralWidget();
    const int viewSpare = std::max(0, central->width() - central->minimumSizeHint().width());
    QDockWidget *edit = ui->EditionControlDock;
    const int editSpare = edit->isVisible() ? std::max(0, edit->width() - edit->minimumSizeHint().width()) : 0;
    // The view gives its spare width first and the editing dock only the rest. With 60 missing, 40
    // spare in the view and 50 in the editing dock, that dock gives 20 and docks 240 wide become
    // 300; with only 10 spare there, they stop at 290.
    const int fromEdit = std::min(editSpare, std::max(0, missing - viewSpare));
    const int widened = std::max(ui->DataTableDock->width(), ui->SensorSettingDock->width()) +
                        std::min(missing, viewSpare + fromEdit);
    if (fromEdit > 0)
        window->resizeDocks({edit}, {edit->width() - fromEdit}, Qt::Horizontal);
    window->resizeDocks({ui->DataTableDock, ui->SensorSettingDock}, {widened, widened}, Qt::Horizontal);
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
            // An action already unchecked is skipped, so its slot does not run for a dock the menu
            // has already closed.
            if (watched == t.dock && t.action->isChecked()) {
                t.action->setChecked(false);
                // setChecked() does not emit triggered(), so it is sent by hand. For the editing
                // dock this leads to showEditionDock(false), and so into monitoring.
                emit t.action->triggered(false);
            }
        }
    }
    // The base implementation returns false, so the close event goes on to the dock.
    return QObject::eventFilter(watched, event);
}

} // namespace fieldsmith
