/*
 * Turns reported input and output bits into lamp pictures, the LCD number and, in monitoring mode,
 * the selected area group. It also dims the scan while neither a live link nor a replay feeds it.
 * The link state and the replay flag are stored before the look is reapplied, since the opacity is
 * worked out from both. The last input value is remembered so that repeated reports do not select
 * the same group again.
 */
#include "monitor_controller.h"

#include "ui_mainwindow.h"

#include "area_editing_controller.h"
#include "area_model.h"
#include "area_table.h"
#include "dock_controller.h"
#include "option_scene.h"
#include "paint_scan.h"

#include <QPixmap>

#include <algorithm>

namespace fieldsmith {

MonitorController::MonitorController(Ui::MainWindow *form, AreaEditingController *areaEditing,
                                     DockController *docks, QObject *parent)
    : QObject(parent)
    , ui(form)
    , areaEditing_(areaEditing)
    , docks_(docks)
{
    connect(docks_, &DockController::monitoringEntered, this, [this] { lastInput_.reset(); });
}

void MonitorController::showIo(uint Inport, uint Outport)
{
    IOPortDisplayer(Inport, Outport);
    MonitorGraphicDisplay(Inport, Outport);
}

void MonitorController::IOPortDisplayer(uint Inport, uint Outport)
{
    ui->InputlcdNum->display(static_cast<int>(Inport));
    QLabel *const inputs[6] = {ui->InputPort1, ui->InputPort2, ui->InputPort3,
                               ui->InputPort4, ui->InputPort5, ui->InputPort6};
    for (int n = 1; n <= 6; ++n) {
        // Bit 0 is input 1: an Inport of 5 (binary 101) lights lamps 1 and 3 and greys the other
        // four.
        const bool on = Inport & (1u << (n - 1));
        inputs[n - 1]->setPixmap(QPixmap(QStringLiteral(":/images/%1%2.png").arg(on ? QLatin1String("Green") : QLatin1String("Gray")).arg(n)));
    }
    const struct {
        QLabel *label;
        const char *on;
        const char *off;
    } outputs[3] = {{ui->OutputPort1, ":/images/Yellow1.png", ":/images/Gray1.png"},
                    {ui->OutputPort2, ":/images/Orange2.png", ":/images/Gray2.png"},
                    {ui->OutputPort3, ":/images/Red3.png", ":/images/Gray3.png"}};
    for (int n = 0; n < 3; ++n)
        outputs[n].label->setPixmap(QPixmap(QLatin1String(Outport & (1u << n) ? outputs[n].on : outputs[n].off)));
}

void MonitorController::MonitorGraphicDisplay(uint Inport, uint Outport)
{
    Q_UNUSED(Outport);
    // An empty lastInput_ equals no value, not even 0, so the first report after entering
    // monitoring gets through. Reports outside monitoring return before being remembered.
    if (!docks_->monitoring() || lastInput_ == Inport)
        return;
    lastInput_ = Inport;
    // Clamped while still unsigned, so a huge value cannot turn negative in the cast; inputs of
    // GroupCount or more choose the last group.
    const int group = static_cast<int>(std::min<uint>(Inport, AreaModel::GroupCount - 1));
    // As a click in the area list: the tables, edit controls, handles and picture all follow, so
    // an edit cannot land in a group other than the one shown.
    ui->AreaTableWidget->selectRow(group);
    areaEditing_->areaTable()->AreaTableClickChangeSlots(group, 0);
}

void MonitorController::OpenMonitoringMode() { docks_->enterMonitoring(); }

// While a replay runs, a lost link leaves the lamps as they are, because the replay drives them.
void MonitorController::setLinkState(const LinkState &state)
{
    link_ = state;
    // Grey the moment the sensor is no longer heard; a live sensor relights them at its next report.
    if (!link_.isLive() && !replaying_)
        IOPortDisplayer(0, 0);
    applyLook();
}

void MonitorController::setReplaying(bool replaying)
{
    replaying_ = replaying;
    applyLook();
}

// Either a replay or a live link is enough for full opacity; with neither, outline and strength
// are both drawn at 0.3.
void MonitorController::applyLook()
{
    OPTION_SCENE *scene = areaEditing_->optionScene();
    const double opacity = replaying_ || link_.isLive() ? 1.0 : FadedOpacity;
    scene->paintOutline()->setOpacity(opacity);
    scene->paintStrength()->setOpacity(opacity);
}

} // namespace fieldsmith
