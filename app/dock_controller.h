#pragma once

#include <QObject>

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

// The docks shown or hidden from the View menu, and monitoring mode, which the user enters by
// hiding the edit dock. A dock closed with its own title-bar button unchecks its menu entry.
class DockController : public QObject {
    Q_OBJECT
public:
    // The form's docks, actions and group boxes are not owned.
    DockController(Ui::MainWindow *form, QObject *parent);

    // True in monitoring mode, false while editing.
    bool monitoring() const { return monitoring_; }

public slots:
    void showSensorDock(bool shown);
    void showDataTableDock(bool shown);
    void showEditionDock(bool shown);
    void showIOSimulationDock(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::MainWindow *ui;
    bool monitoring_ = false;
};

} // namespace fieldsmith
