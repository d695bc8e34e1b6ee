#include "verification_controller.h"

#include "area_editing_controller.h"
#include "commissioning_report.h"
#include "connection_controller.h"
#include "design_differences.h"
#include "design_fingerprint.h"
#include "device_type_setting.h"
#include "link_presenter.h"
#include "link_reports.h"
#include "records.h"
#include "sensor_setting.h"
#include "serial_comm.h"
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

VerificationController::VerificationController(Ui::MainWindow *form, Records &records, DeviceTypeSetting &deviceType,
                                               ConnectionController *connection, AreaEditingController *areaEditing,
                                               SENSOR_SETTING *sensorSetting, QWidget *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , records_(records)
    , deviceType_(deviceType)
    , connection_(connection)
    , areaEditing_(areaEditing)
    , sensorSetting_(sensorSetting)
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
    differences_ = new DesignDifferencesDialog(window);

    SERIAL_COMM *link = connection_->link();
    connect(compare_, &QAction::triggered, this, &VerificationController::compareWithSensor);
    connect(exportReport_, &QAction::triggered, this, &VerificationController::exportReport);
    connect(ui->WriteAllSetting, &QAction::triggered, this, &VerificationController::writeTriggered);
    connect(link->reports(), &LinkReports::message, this, &VerificationController::linkMessage);
    connect(link, &SERIAL_COMM::ReceiveParameters, this, [this] {
        if (check_ != Check::None)
            checkReadDone();
        else
            showFingerprint();
    });
    connect(link->reports(), &LinkReports::progressClosed, this, [this] {
        if (check_ != Check::None)
            checkReadAbandoned();
    });
    connect(connection_, &ConnectionController::stateChanged, this, [this] {
        compare_->setEnabled(connection_->state() == ConnectionController::State::Connected);
    });
    window->installEventFilter(this);
    retranslate();
}

VerificationController::~VerificationController()
{
    window_->removeEventFilter(this);
    disconnect(connection_->link()->reports(), nullptr, this, nullptr);
    disconnect(connection_->link(), nullptr, this, nullptr);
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
    fingerprintText_ = designFingerprint(records_.areaModel.groups, records_.sensorParameters);
    fingerprint_->setText(tr("Fingerprint %1").arg(fingerprintText_));
}

void VerificationController::writeTriggered()
{
    // A design refused before sending starts no transfer, and nothing is to be verified.
    if (!connection_->link()->transferRunning()) {
        writtenGroups_.reset();
        return;
    }
    writtenGroups_ = records_.areaModel.groups;
    writtenParameters_ = records_.sensorParameters;
}

void VerificationController::linkMessage(const LinkMessage &message)
{
    if (!writtenGroups_)
        return;
    switch (message.id) {
    case LinkMessage::ParametersWriteComplete:
        showFingerprint();
        // After the box that says so: by then the link has also finished handling the reply.
        connection_->presenter()->afterMessages([self = QPointer<VerificationController>(this)] {
            if (!self || !self->writtenGroups_)
                return;
            self->expectedGroups_ = std::move(*self->writtenGroups_);
            self->expectedParameters_ = self->writtenParameters_;
            self->writtenGroups_.reset();
            self->startCheckRead(Check::Verify);
        });
        break;
    case LinkMessage::ParametersSettingError:
    case LinkMessage::FlashWriteError:
    case LinkMessage::AreaWriteUnknownStatus:
    case LinkMessage::CaseWriteUnknownStatus:
    case LinkMessage::ConnectTimeout:
    case LinkMessage::DesignRefused:
        writtenGroups_.reset();
        break;
    default:
        break;
    }
}

void VerificationController::compareWithSensor()
{
    expectedGroups_ = records_.areaModel.groups;
    expectedParameters_ = records_.sensorParameters;
    startCheckRead(Check::Compare);
}

void VerificationController::startCheckRead(Check check)
{
    SERIAL_COMM *link = connection_->link();
    if (check_ != Check::None || link->transferRunning()
        || connection_->state() != ConnectionController::State::Connected)
        return;
    userGroups_ = records_.areaModel.groups;
    userParameters_ = records_.sensorParameters;
    userModified_ = records_.areaModel.modified;
    check_ = check;
    // Straight to the link: the connection's Read All would record undo entries for the read.
    link->ReadSensorAllDataSlots();
}

void VerificationController::restoreUserDesign()
{
    records_.areaModel.groups = userGroups_;
    records_.sensorParameters = userParameters_;
    records_.areaModel.modified = userModified_;
    check_ = Check::None;
    sensorSetting_->UpdateParametersToDock();
    areaEditing_->showReplacedDesign();
}

void VerificationController::checkReadDone()
{
    const QList<AreaGroup> readGroups = records_.areaModel.groups;
    const SensorParameters readParameters = records_.sensorParameters;
    const Check check = check_;
    restoreUserDesign();

    lastDifferences_ = compareDesigns(expectedGroups_, expectedParameters_, readGroups, readParameters);
    const QString written = designFingerprint(expectedGroups_, expectedParameters_);
    const QString read = designFingerprint(readGroups, readParameters);
    const bool equal = lastDifferences_.isEmpty();
    if (equal) {
        fingerprintText_ = written;
        fingerprint_->setText(tr("Verified, fingerprint %1").arg(written));
        differences_->hide();
    } else {
        fingerprint_->setText(tr("Sensor differs, fingerprint %1").arg(read));
        differences_->showDifferences(lastDifferences_, written, read);
    }
    // This runs inside the link's receive pass, and the link's own box about the read comes first.
    connection_->presenter()->afterMessages([self = QPointer<VerificationController>(this), check, equal, written] {
        if (!self)
            return;
        if (equal)
            prompts().information(self->window_, tr("Verified"),
                                  check == Check::Verify
                                      ? tr("Verified: the sensor holds the design written, fingerprint %1.").arg(written)
                                      : tr("Verified: the sensor holds this design, fingerprint %1.").arg(written));
        emit self->checked(equal);
    });
}

void VerificationController::checkReadAbandoned()
{
    restoreUserDesign();
    prompts().warning(window_, tr("Warning"), tr("The sensor's design could not be read completely; nothing was compared."));
}

void VerificationController::exportReport()
{
    QString path = prompts().saveFileName(window_, tr("Export Report"), QString(), tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    ReportInput input;
    input.deviceType = deviceType_.type();
    input.groups = records_.areaModel.groups;
    input.parameters = records_.sensorParameters;
    input.fileName = window_->windowFilePath().isEmpty() ? tr("Unsaved design")
                                                         : QFileInfo(window_->windowFilePath()).fileName();
    input.created = QDateTime::currentDateTime();
    input.programVersion = QCoreApplication::applicationVersion();
    QString error;
    if (!writeCommissioningReport(path, input, &error)) {
        prompts().critical(window_, tr("Error"), tr("The report could not be written:\n%1").arg(error));
        return;
    }
    if (auto *main = qobject_cast<QMainWindow *>(window_))
        main->statusBar()->showMessage(tr("Report written to %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace fieldsmith
