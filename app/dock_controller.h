#pragma once

#include "io_simulation.h"

#include <QObject>

class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

// The IO simulation dock's widgets of the form, for IO_SIMULATION.
IoSimulationWidgets ioSimulationWidgets(const Ui::MainWindow &form);

// The docks shown or hidden from the View menu, and monitoring mode, which the user enters by
// hiding the edit dock. A dock closed with its own title-bar button unchecks its menu entry.
// The IO simulation dock shares a tabbed place with the sensor dock, so opening it takes no
// height from the docks beside it; leaving monitoring shows again the docks that monitoring hid
// and brings the sensor back to the middle of the view.
class DockController : public QObject {
    Q_OBJECT
public:
    // The window, the form's docks, actions and group boxes are not owned, nor is the IO simulation.
    DockController(QMainWindow *window, Ui::MainWindow *form, IO_SIMULATION *ioSimulation, QObject *parent);

    // True in monitoring mode, false while editing.
    bool monitoring() const { return monitoring_; }
    // The dock layout came from the store: the IO simulation dock has the place it had then.
    void setLayoutRestored(bool restored) { ioPlaced_ = ioPlaced_ || restored; }

    // The width the right docks need to show the scan table's three columns and the parameter
    // dock's fields (a field under its label where the dock is narrow), scroll bars included.
    int rightDockWidthNeeded() const;
    // Widens the right docks to that width when they are narrower, taking the room from the view
    // down to its minimum and then from the edit dock down to what its contents need.
    void fitRightDocks(QMainWindow *window);

public slots:
    void showSensorDock(bool shown);
    void showDataTableDock(bool shown);
    void showEditionDock(bool shown);
    void showIOSimulationDock(bool shown);
    // Monitoring as the Monitoring action enters it: the scan table shown, the edit and sensor
    // docks hidden, their View entries following.
    void enterMonitoring();

signals:
    // Monitoring began, by the Monitoring action or by hiding the edit dock.
    void monitoringEntered();
    // Editing again: the edit dock and the docks shown before monitoring are back.
    void monitoringLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rememberDocksBeforeMonitoring();
    void leaveMonitoring();
    void centreViewOnSensor();

    QMainWindow *window_;
    Ui::MainWindow *ui;
    IO_SIMULATION *ioSimulation_;
    bool monitoring_ = false;
    // Whether the scan table and the sensor dock were shown when monitoring began.
    bool dataTableBefore_ = true;
    bool sensorBefore_ = true;
    // The IO simulation dock has its place: the user's, or the one its first showing gave it.
    bool ioPlaced_ = false;
};

} // namespace fieldsmith
