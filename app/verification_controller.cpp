#include "verification_controller.h"

#include "commissioning_report.h"
#include "connection_controller.h"
#include "design_differences.h"
#include "design_entry.h"
#include "design_fingerprint.h"
#include "link_presenter.h"
#include "status_text.h"
#include "user_prompts.h"

#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTime>

namespace fieldsmith {

namespace {
// The entry after `action` in `menu`, or null for the end: where an action goes to sit after it.
QAction *actionAfter(QMenu *menu, QAction *action)
{
    const QList<QAction *> actions = menu->actions();
    const int i = actions.indexOf(action);
    return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
}
} // namespace

VerificationController::VerificationController(Ui::MainWindow *form, DesignEntry &entry,
                                               ConnectionController *connection, QWidget *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , entry_(entry)
    , connection_(connection)
    , window_(window)
{
    // A label of its own, so the connection texts of the status bar never overwrite it.
    fingerprint_ = new QLabel(window);
    fingerprint_->setObjectName(QStringLiteral("FingerprintLabel"));
    fingerprint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->statusBar()->addPermanentWidget(fingerprint_);

    compare_ = new QAction(this);
    compare_->setObjectName(QStringLiteral("CompareWithSensor"));
    compare_->setEnabled(false);
    ui->Connections->insertAction(actionAfter(ui->Connections, ui->WriteAllSetting), compare_);
    exportReport_ = new QAction(this);
    exportReport_->setObjectName(QStringLiteral("ExportReport"));
    // With the file actions, before the separator that sets Quit apart.
    ui->File->insertAction(actionAfter(ui->File, ui->SaveAs), exportReport_);

    connect(compare_, &QAction::triggered, this, &VerificationController::compareWithSensor);
    connect(exportReport_, &QAction::triggered, this, &VerificationController::exportReport);
    connect(connection_, &ConnectionController::jobFinished, this, &VerificationController::jobFinished);
    connect(connection_, &ConnectionController::linkStateChanged, this, [this](const LinkState &state) {
        compare_->setEnabled(state.isOpen());
        // Closed by the user: another sensor, or this one changed by someone else, may answer next
        // time. A sensor lost or silent keeps what it was last known to hold, marked as of then.
        if (state.health == LinkHealth::Closed)
            sensorFingerprint_.clear();
        showFingerprint();
    });
    window->installEventFilter(this);
    retranslate();
}

DesignDifferencesDialog *VerificationController::differencesDialog() const
{
    // Built the first time a read-back differs from the design, or when asked for.
    if (!differences_)
        differences_ = new DesignDifferencesDialog(window_);
    return differences_;
}

VerificationController::~VerificationController()
{
    window_->removeEventFilter(this);
    disconnect(connection_, nullptr, this, nullptr);
}

bool VerificationController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void VerificationController::retranslate()
{
    compare_->setText(tr("Compare with Sensor"));
    exportReport_->setText(tr("Export Report..."));
    if (!fingerprintText_.isEmpty())
        showFingerprint();
}

void VerificationController::showFingerprint()
{
    fingerprintText_ = designFingerprint(entry_.current());
    // Only a sensor heard just now is verified; otherwise the last check is only history.
    const bool live = connection_->linkState().isLive();
    const QString when = sensorKnownAt_.toString(QStringLiteral("HH:mm"));
    if (sensorFingerprint_.isEmpty())
        fingerprint_->setText(tr("Fingerprint %1").arg(fingerprintText_));
    else if (sensorFingerprint_ == fingerprintText_ && live)
        fingerprint_->setText(tr("Verified, fingerprint %1").arg(fingerprintText_));
    else if (sensorFingerprint_ == fingerprintText_)
        fingerprint_->setText(tr("Fingerprint %1, last verified %2").arg(fingerprintText_, when));
    else if (live)
        fingerprint_->setText(tr("Sensor differs: design %1, sensor %2").arg(fingerprintText_, sensorFingerprint_));
    else
        fingerprint_->setText(
            tr("Fingerprint %1; the sensor held %2 at %3").arg(fingerprintText_, sensorFingerprint_, when));
}

void VerificationController::compareWithSensor()
{
    connection_->startJob(SensorJob::Compare, entry_.current());
}

void VerificationController::jobFinished(SensorJob::Kind kind, const JobResult &result)
{
    if (kind == SensorJob::ReadAll || kind == SensorJob::WriteAll) {
        // The window now shows what was read; a read cut short or a write leaves the sensor's
        // design unknown.
        const bool readWhole = kind == SensorJob::ReadAll && result.hasDesign && result.outcome == JobResult::Done;
        sensorFingerprint_ = readWhole ? designFingerprint(result.design) : QString();
        sensorKnownAt_ = QTime::currentTime();
        showFingerprint();
        return;
    }
    if (kind != SensorJob::Verify && kind != SensorJob::Compare)
        return;
    if (result.outcome == JobResult::Unchecked) {
        // Written, but not proven: say both, after the link's own box about why.
        sensorFingerprint_.clear();
        showFingerprint();
        entry_.replace(entry_.current(), DesignSource::Restore);
        connection_->presenter()->afterMessages(
            [self = QPointer<VerificationController>(this), reason = result.message] {
                if (self)
                    prompts().warning(self->window_, tr("Warning"), uncheckedWriteText(reason));
            });
        return;
    }
    if (!result.hasDesign) {
        // Refused or cut short before anything was read back: the link has said why. A write
        // may have changed part of the sensor, so what it holds is no longer known.
        if (kind == SensorJob::Verify)
            sensorFingerprint_.clear();
        showFingerprint();
        return;
    }
    // The views saw the sensor's design go by (the parameter dock follows every read); the user's
    // design, which the job left in the records, is shown again.
    entry_.replace(entry_.current(), DesignSource::Restore);
    if (result.outcome != JobResult::Done && result.outcome != JobResult::Different) {
        sensorFingerprint_.clear();
        showFingerprint();
        prompts().warning(window_, tr("Warning"), tr("The sensor's design could not be read completely; nothing was compared."));
        return;
    }
    lastDifferences_ = result.differences;
    const QString written = designFingerprint(entry_.current());
    const QString read = designFingerprint(result.design);
    sensorFingerprint_ = read;
    sensorKnownAt_ = QTime::currentTime();
    const bool equal = lastDifferences_.isEmpty();
    showFingerprint();
    if (equal) {
        if (differences_)
            differences_->hide();
    } else {
        differencesDialog()->showDifferences(lastDifferences_, written, read);
    }
    // The link's own box about the read comes first, one box at a time.
    connection_->presenter()->afterMessages([self = QPointer<VerificationController>(this), kind, equal, written] {
        if (!self)
            return;
        if (equal)
            prompts().information(self->window_, tr("Verified"),
                                  kind == SensorJob::Verify
                                      ? tr("Verified: the sensor holds the design written, fingerprint %1.").arg(written)
                                      : tr("Verified: the sensor holds this design, fingerprint %1.").arg(written));
        emit self->checked(equal);
    });
}

void VerificationController::exportReport()
{
    QString path = prompts().saveFileName(window_, tr("Export Report"), QString(), tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    ReportInput input;
    input.design = entry_.current();
    input.fileName = window_->windowFilePath().isEmpty() ? tr("Unsaved design")
                                                         : QFileInfo(window_->windowFilePath()).fileName();
    input.created = QDateTime::currentDateTime();
    input.programVersion = QCoreApplication::applicationVersion();
    if (vehicleSource_)
        input.hasVehicle = vehicleSource_(&input.vehicle);
    QString error;
    if (!writeCommissioningReport(path, input, &error)) {
        prompts().critical(window_, tr("Error"), tr("The report could not be written:\n%1").arg(error));
        return;
    }
    if (auto *status = window_->findChild<StatusText *>())
        status->showMessage([path] { return tr("Report written to %1").arg(QDir::toNativeSeparators(path)); });
}

} // namespace fieldsmith
