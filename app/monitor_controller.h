#pragma once

#include "link_state.h"

#include <QObject>

#include <optional>

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class AreaEditingController;
class DockController;

// What the window shows of the sensor at work, besides the design: the input and output lamps
// with the input LCD, the group the sensor's inputs choose in monitoring mode, and how live the
// scan looks. Everything here follows the link state: while the sensor is not heard, the lamps are
// grey and the last scan is drawn faded, so nothing stale passes for live.
class MonitorController : public QObject {
    Q_OBJECT
public:
    // The form, the editors and the docks are not owned.
    MonitorController(Ui::MainWindow *form, AreaEditingController *areaEditing, DockController *docks,
                      QObject *parent);

    // Opacity of a scan that is not live.
    static constexpr double FadedOpacity = 0.3;

public slots:
    // The input and output states the sensor (or a replay) reports, in this order: the lamps, then
    // the group the inputs choose in monitoring mode.
    void showIo(uint Inport, uint Outport);
    void IOPortDisplayer(uint Inport, uint Outport);
    void MonitorGraphicDisplay(uint Inport, uint Outport);
    void OpenMonitoringMode();
    void setLinkState(const fieldsmith::LinkState &state);
    // A replay draws live as long as it runs, whatever the link.
    void setReplaying(bool replaying);

private:
    void applyLook();

    Ui::MainWindow *ui;
    AreaEditingController *areaEditing_;
    DockController *docks_;
    LinkState link_;
    bool replaying_ = false;
    // The input value that last chose the group in monitoring mode; none right after monitoring
    // was entered, so the inputs' group is shown even when the value has not changed meanwhile.
    std::optional<uint> lastInput_;
};

} // namespace fieldsmith
