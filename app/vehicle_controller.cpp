/*
 * Connects the vehicle form with the design: a vehicle is loaded, saved, turned into a design, or
 * used to check the current one. Each check stores the design it judged in checkedDesign_ and its
 * results in findings_; checked_ says whether these still stand. Editing the vehicle drops them,
 * while a replaced design is checked again without being asked. Choosing a finding moves the user
 * interface to its group and output and draws the region in the view, until clearShown() takes it
 * away. The form and its dock are built on first use, so code that must not build them tests
 * dialog_ first.
 */
#include "vehicle_controller.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "design_entry.h"
#include "file_commit.h"
#include "last_folder.h"
#include "user_prompts.h"
#include "vehicle_dialog.h"
#include "vehicle_fields.h"
#include "vehicle_region_item.h"
#include "option_scene.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace fieldsmith {

namespace {
// A vehicle file is a few hundred bytes; anything this large is not one.
constexpr qint64 kVehicleFileLimit = 1024 * 1024;

QString fileFilter() { return VehicleController::tr("Vehicle files (*.json)"); }
} // namespace

VehicleController::VehicleController(Ui::MainWindow *form, DesignEntry &entry, AreaEditingController *editing,
                                     QGraphicsScene *scene, QWidget *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , entry_(entry)
    , editing_(editing)
    , scene_(scene)
    , window_(window)
{
    action_ = new QAction(this);
    action_->setObjectName(QStringLiteral("VehicleSetting"));
    ui->Setting->addAction(action_);
    regionItem_ = new VehicleRegionItem;
    regionItem_->hide();
    scene_->addItem(regionItem_);

    connect(action_, &QAction::triggered, this, &VehicleController::openDialog);
    window->installEventFilter(this);
    // A problem of another design is no problem of this one.
    entry_.addReplacedListener([this](DesignSource) { designChanged(); });
    // The user choosing a group or an output edits it: its handles come back.
    const auto userChoice = [this] {
        // showFinding() sends the same signals while it switches group and tab; without the flag
        // they would at once undo the holding back it has just asked for.
        if (!choosing_)
            editing_->optionScene()->holdBackDenseHandles(false);
    };
    connect(editing_->areaTable(), &AREA_TABLE::AreaTableIndexChange, this, userChoice);
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, this, userChoice);
    retranslate();
}

// The form sits in the window's widget tree and can outlive this controller. Its signals are cut
// first, because their handlers use the region item deleted below.
VehicleController::~VehicleController()
{
    window_->removeEventFilter(this);
    if (dialog_)
        disconnect(dialog_, nullptr, this, nullptr);
    if (scene_->items().contains(regionItem_))
        scene_->removeItem(regionItem_);
    delete regionItem_;
}

// Built when first needed: a start shows no vehicle.
VehicleDialog *VehicleController::dialog() const
{
    if (dialog_)
        return dialog_;
    // The getters are const yet may build the form, while the slots connected here change the
    // controller.
    auto *self = const_cast<VehicleController *>(this);
    // A dock beside the view, where the window puts its other panels: the region a problem shows
    // stays in sight, and the dock keeps the place and size the user gives it.
    dock_ = new QDockWidget(window_);
    dock_->setObjectName(QStringLiteral("VehicleDock"));
    auto *scroll = new QScrollArea(dock_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    dialog_ = new VehicleDialog;
    // A QDialog is a window of its own by default; as a plain widget it can sit inside the scroll
    // area.
    dialog_->setWindowFlags(Qt::Widget);
    scroll->setWidget(dialog_);
    dock_->setWidget(scroll);
    dock_->hide();
    if (auto *main = qobject_cast<QMainWindow *>(window_)) {
        main->addDockWidget(Qt::RightDockWidgetArea, dock_);
        main->tabifyDockWidget(ui->SensorSettingDock, dock_);
    }
    connect(dialog_, &VehicleDialog::loadRequested, self, &VehicleController::load);
    connect(dialog_, &VehicleDialog::saveRequested, self, &VehicleController::save);
    connect(dialog_, &VehicleDialog::generateRequested, self, &VehicleController::generate);
    connect(dialog_, &VehicleDialog::checkRequested, self, &VehicleController::check);
    connect(dialog_, &VehicleDialog::findingChosen, self, &VehicleController::showFinding);
    // A result of another vehicle is no result of this one.
    connect(dialog_, &VehicleDialog::profileEdited, self, [self] {
        // Clearing checked_ also keeps designChanged() quiet until the next check. Without a
        // result on show there is nothing to withdraw.
        if (!self->checked_)
            return;
        self->checked_ = false;
        self->findings_.clear();
        self->dialog_->clearFindings();
        self->clearShown();
    });
    // The form's Close (or Escape) closes the dock; the form is there again when it reopens.
    connect(dialog_, &QDialog::finished, self, [self] {
        self->clearShown();
        self->dock_->hide();
        self->dialog_->show();
    });
    // Covers the ways of closing the dock that don't pass through the form, such as its title bar.
    connect(dock_->toggleViewAction(), &QAction::toggled, self, [self](bool shown) {
        if (!shown)
            self->clearShown();
    });
    self->retranslate();
    return dialog_;
}

QDockWidget *VehicleController::dock() const
{
    dialog();
    return dock_;
}

bool VehicleController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void VehicleController::retranslate()
{
    action_->setText(tr("Vehicle..."));
    if (dock_)
        dock_->setWindowTitle(tr("Vehicle"));
    // The stored findings are worded again, not searched for again. A lead sentence isn't stored,
    // so it drops out here.
    if (checked_ && dialog_)
        showCheckResult(QString());
}

// The problems in the language of the moment, after `lead` when one is given.
void VehicleController::showCheckResult(const QString &lead)
{
    // One text per finding in the same order, because showFinding() takes its index straight into
    // findings_.
    QStringList texts;
    for (const VehicleFinding &f : qAsConst(findings_))
        texts << vehicleFindingText(f);
    QString summary = findings_.isEmpty() ? tr("No problems found.") : tr("Problems found: %1.").arg(findings_.size());
    if (!lead.isEmpty())
        summary = lead + QLatin1Char(' ') + summary;
    dialog_->showFindings(texts, summary);
}

// True once a vehicle has been loaded, saved, generated from or checked, and only while the form
// is still complete: a later edit can make it false again. It doesn't build the form just to
// answer.
bool VehicleController::hasVehicle() const
{
    if (!vehicleSet_ || !dialog_)
        return false;
    QString problem;
    dialog_->profile(&problem);
    return problem.isEmpty();
}

// Builds the form if need be and reports no problem with its contents; hasVehicle() tells whether
// they are complete.
VehicleProfile VehicleController::vehicle() const { return dialog()->profile(); }

void VehicleController::openDialog()
{
    VehicleDialog *form = dialog();
    const bool first = !dock_->property("placed").toBool();
    form->show();
    dock_->show();
    dock_->raise();
    if (first) {
        // Wide enough for the form's fields, once the dock has its place in the layout;
        // afterwards the width the user leaves it.
        dock_->setProperty("placed", true);
        if (auto *main = qobject_cast<QMainWindow *>(window_)) {
            QPointer<QDockWidget> dock = dock_;
            QDockWidget *edit = ui->EditionControlDock;
            // Runs from the event loop, after the dock has been laid out, since its width means
            // little before that. The dock may be gone by then, hence the guarded pointer.
            QTimer::singleShot(0, main, [main, dock, form, edit] {
                if (!dock)
                    return;
                const int scrollBar = dock->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                // With a form of 380, a scroll bar of 16 and the margin of 8, 404 are wanted, and
                // a window of 1500 allows up to 500. A dock of 250 then lacks 154.
                const int wanted = std::min(form->minimumSizeHint().width() + scrollBar + 8, main->width() / 3);
                const int missing = wanted - dock->width();
                if (missing <= 0)
                    return;
                // The room comes from the view down to what it needs, then from the edit dock.
                QWidget *central = main->centralWidget();
                const int viewSpare = std::max(0, central->width() - central->minimumSizeHint().width());
                const int editSpare =
                    edit->isVisible() ? std::max(0, edit->width() - edit->minimumSizeHint().width()) : 0;
                // If the view can spare 100 and the edit dock 80 of the missing 154, the edit dock
                // gives 54 and the new dock grows by the full 154. It never grows by more than the
                // two can spare.
                const int fromEdit = std::min(editSpare, std::max(0, missing - viewSpare));
                if (fromEdit > 0)
                    main->resizeDocks({edit}, {edit->width() - fromEdit}, Qt::Horizontal);
                main->resizeDocks({dock}, {dock->width() + std::min(missing, viewSpare + fromEdit)}, Qt::Horizontal);
            });
        }
    }
}

// Reads the form into *profile and warns when it is incomplete. The profile is written even then,
// so callers must stop on false.
bool VehicleController::soundVehicle(VehicleProfile *profile)
{
    QString problem;
    *profile = dialog()->profile(&problem);
    if (problem.isEmpty())
        return true;
    prompts().warning(dialog(), tr("Warning"), tr("The vehicle is not complete:\n%1").arg(problem));
    return false;
}

// The size is tested before anything is read into memory. Opening, size and parsing report through
// the same string, and the form is touched only if it stays empty, so a failed load leaves the
// vehicle as it was.
void VehicleController::load()
{
    const QString path = prompts().openFileName(dialog(), tr("Load Vehicle"), lastFolder(), fileFilter());
    if (path.isEmpty())
        return;
    rememberFolderOf(path);
    QFile file(path);
    QString problem;
    VehicleProfile profile;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > kVehicleFileLimit)
        problem = tr("larger than 1 MB, no vehicle file");
    else
        readVehicleProfile(file.readAll(), &profile, &problem);
    if (!problem.isEmpty()) {
        prompts().warning(dialog(), tr("Warning"), tr("The vehicle file %1 could not be read:\n%2").arg(path, problem));
        return;
    }
    dialog()->setProfile(profile);
    vehicleSet_ = true;
}

void VehicleController::save()
{
    VehicleProfile profile;
    // An incomplete vehicle is refused before the user is asked for a file name.
    if (!soundVehicle(&profile))
        return;
    QString path = prompts().saveFileName(dialog(), tr("Save Vehicle"), lastFolder(), fileFilter());
    if (path.isEmpty())
        return;
    rememberFolderOf(path);
    if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        path += QStringLiteral(".json");
    QString error;
    if (!commitFile(path, vehicleProfileToJson(profile), &error)) {
        prompts().critical(dialog(), tr("Error"), tr("The vehicle file %1 could not be written:\n%2").arg(path, error));
        return;
    }
    vehicleSet_ = true;
}

void VehicleController::generate()
{
    VehicleProfile profile;
    if (!soundVehicle(&profile))
        return;
    const Design current = entry_.current();
    const GeneratedDesign generated = generateFromVehicle(current, profile, current.deviceType);
    // The new design goes in before check(), which reads the current one from the entry. The call
    // is needed because designChanged() does nothing until a first check has been made.
    entry_.replace(generated.design, DesignSource::Generated);
    vehicleSet_ = true;
    check();
    if (!generated.cuts.isEmpty()) {
        QStringList lines;
        // Outputs count from 0 in the data and from 1 for the user: output 0 reads as Out 1.
        for (const OutputCut &cut : generated.cuts)
            lines << tr("Group %1, Out %2: %3 mm asked for").arg(cut.group).arg(cut.output + 1).arg(qRound(cut.neededMm));
        prompts().warning(dialog(), tr("Warning"),
                          tr("These areas reach beyond the model's range and were cut at %1 mm. They do not cover the "
                             "stopping distance:\n%2")
                              .arg(generated.cuts.first().reachMm)
                              .arg(lines.join(QLatin1Char('\n'))));
    }
}

void VehicleController::check()
{
    VehicleProfile profile;
    if (!soundVehicle(&profile))
        return;
    // Kept so that designChanged() can tell a real change from a replacement by an equal design.
    checkedDesign_ = entry_.current();
    findings_ = checkAgainstVehicle(checkedDesign_, profile);
    checked_ = true;
    vehicleSet_ = true;
    clearShown();
    showCheckResult(QString());
}

// An equal design keeps the result and the finding on show. The profile is read directly instead
// of through soundVehicle(), so an incomplete vehicle puts a line in the form, not a warning box
// over the user's work on the design.
void VehicleController::designChanged()
{
    if (!checked_ || !dialog_)
        return;
    const Design now = entry_.current();
    if (now == checkedDesign_)
        return;
    clearShown();
    QString problem;
    const VehicleProfile profile = dialog_->profile(&problem);
    if (!problem.isEmpty()) {
        checked_ = false;
        findings_.clear();
        dialog_->showFindings({}, tr("The design changed; its problems are found once the vehicle is complete."));
        return;
    }
    checkedDesign_ = now;
    findings_ = checkAgainstVehicle(now, profile);
    showCheckResult(tr("The design changed and was checked again."));
}

void VehicleController::showFinding(int index)
{
    if (index < 0 || index >= findings_.size())
        return;
    // A copy, which stays good even if a slot run below refills findings_.
    const VehicleFinding f = findings_[index];
    // What the problem shows is looked at, not edited: an area of many vertices keeps its handles
    // back until the user chooses it.
    editing_->optionScene()->holdBackDenseHandles(true);
    // As the user would: the group's row of the list, then the output's tab.
    choosing_ = true;
    // Qt sends the clicked signals only for real mouse clicks. Setting the cell or the tab from
    // code doesn't, so the click slot is called and the signal emitted by hand.
    ui->AreaTableWidget->setCurrentCell(f.group, 0);
    editing_->areaTable()->AreaTableClickChangeSlots(f.group, 0);
    // A finding without an output leaves the tab as it is and gets no region below.
    if (f.output >= 0 && f.output <= 2) {
        ui->AreaEditTab->setCurrentIndex(f.output);
        emit ui->AreaEditTab->tabBarClicked(f.output);
    }
    choosing_ = false;
    // The region the rule asks of the output, and the problem's reach, in the view.
    QVector<QPolygonF> region;
    const VehicleProfile profile = dialog()->profile();
    for (const VehicleCase &c : profile.cases) {
        if (c.group == f.group && f.output >= 0)
            region = requiredRegion(profile, c, f.output).pieces;
    }
    regionItem_->setRegion(region);
    // These two kinds are drawn as a line from the finding's point to its nearest one. For the
    // others an empty line removes what an earlier finding left.
    const bool hasReach = f.kind == VehicleFindingKind::Shortfall || f.kind == VehicleFindingKind::NotInside;
    regionItem_->setShortfall(hasReach ? QLineF(f.at, f.nearest) : QLineF());
    regionItem_->show();
    regionItem_->update();
    // The scene's Y runs against the model's: a point at (500, 1200) is centred at (500, -1200).
    if (hasReach || f.kind == VehicleFindingKind::BeyondRange)
        ui->graphicsView->centerOn(f.at.x(), -f.at.y());
}

// Undoes what showFinding() set up, including the held-back handles. It is also called when
// nothing is on show, which does no harm.
void VehicleController::clearShown()
{
    regionItem_->setRegion({});
    regionItem_->setShortfall(QLineF());
    regionItem_->hide();
    editing_->optionScene()->holdBackDenseHandles(false);
}

} // namespace fieldsmith
