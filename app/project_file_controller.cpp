#include "project_file_controller.h"

#include "area_editing_controller.h"
#include "area_model.h"
#include "area_table.h"
#include "coord_table.h"
#include "device_type_setting.h"
#include "edit_control.h"
#include "option_scene.h"
#include "project_file.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "user_prompts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextStream>

namespace fieldsmith {

namespace {
// Titles the program shows in the same words in both languages.
const char *const kSaveTitle = "\xe4\xbf\x9d\xe5\xad\x98\xe9\x85\x8d\xe7\xbd\xae\xe6\x96\x87\xe4\xbb\xb6";  // 保存配置文件
const char *const kDocumentTitle = "Document";
const char *const kNoDocument = "No document";
} // namespace

// The time-out would otherwise run out while the user is still choosing a file, and a reply
// lost meanwhile must still time out afterwards.
class ProjectFileController::LinkPause {
public:
    explicit LinkPause(SERIAL_COMM *link)
        : link_(link)
    {
        if (link_)
            link_->StopResponseTimer();
    }
    ~LinkPause()
    {
        if (link_)
            link_->ResumeResponseTimer();
    }
    LinkPause(const LinkPause &) = delete;
    LinkPause &operator=(const LinkPause &) = delete;

private:
    QPointer<SERIAL_COMM> link_;
};

ProjectFileController::ProjectFileController(QWidget *window, AreaModel &model, SENSOR_SETTING *sensorSetting,
                                             AreaEditingController *areaEditing, DeviceTypeSetting &deviceType,
                                             QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , window_(window)
    , model_(model)
    , sensorSetting_(sensorSetting)
    , areaEditing_(areaEditing)
    , deviceType_(deviceType)
    , statusBar_(statusBar)
{
}

void ProjectFileController::setLink(SERIAL_COMM *link)
{
    link_ = link;
}

bool ProjectFileController::save()
{
    LinkPause pause(link_);
    const int type = deviceType_.type();
    const QString chosen =
        prompts().saveFileName(window_, QString::fromUtf8(kSaveTitle), QString(), projectFileFilter(type));
    if (chosen.isEmpty())
        return false;
    const QString fileName = projectFileName(chosen, type);

    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec("UTF-8");
        out << projectTag(type) << "\r\n";
        sensorSetting_->SaveSensorSection(out);
        areaEditing_->coordTable()->SaveCoordSection(out);
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reportSaveFailure(fileName, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        reportSaveFailure(fileName, reason);
        return false;
    }
    if (!file.commit()) {
        reportSaveFailure(fileName, file.errorString());
        return false;
    }
    model_.modified = false;
    emit designFileChanged(fileName);
    return true;
}

void ProjectFileController::reportSaveFailure(const QString &fileName, const QString &reason)
{
    prompts().critical(window_, tr("Error"),
                       tr("The design could not be saved to %1:\n%2\nIt is still unsaved.")
                           .arg(QDir::toNativeSeparators(fileName), reason));
}

void ProjectFileController::open()
{
    LinkPause pause(link_);
    const int type = deviceType_.type();
    const QString fileName = prompts().openFileName(window_, tr("Open Config file"), QString(), projectFileFilter(type));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    QTextStream in;
    ProjectReadReport report;
    if (!openAndReadTag(file, in, report))
        return;
    if (report.deviceType == type) {
        loadSections(in, report);
        showReadResult(report);
    } else {
        prompts().information(window_, tr("Error"), tr("FileError"));
    }
    // Refreshed, and the design marked modified, whether or not the tag was accepted.
    refreshEditors(Refresh::WithHandles);
    if (report.deviceType == type)
        emit designFileChanged(fileName);
}

void ProjectFileController::openProject()
{
    const QString fileName = prompts().openFileName(window_, tr("Open Config file"), QString(), QString());
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    QTextStream in;
    ProjectReadReport report;
    if (!openAndReadTag(file, in, report))
        return;
    if (report.deviceType < 0) {
        prompts().information(window_, tr("Error"), tr("FileError"));
        return;
    }
    deviceType_.setType(report.deviceType);
    loadSections(in, report);
    // The handles are rebuilt when the device type is applied to the scene.
    refreshEditors(Refresh::WithoutHandles);
    if (applyDeviceType_)
        applyDeviceType_(report.deviceType);
    showReadResult(report);
    emit designFileChanged(fileName);
}

bool ProjectFileController::openAndReadTag(QFile &file, QTextStream &in, ProjectReadReport &report)
{
    if (!file.open(QIODevice::ReadOnly)) {
        // Also after Open Project, where the start dialog has already gone: silence would leave
        // the user with nothing.
        prompts().information(window_, QLatin1String(kDocumentTitle), QLatin1String(kNoDocument));
        return false;
    }
    in.setDevice(&file);
    in.setCodec("UTF-8");
    readProjectTag(in, report);
    return true;
}

void ProjectFileController::loadSections(QTextStream &in, ProjectReadReport &report)
{
    sensorSetting_->LoadSensorSection(in, report);
    areaEditing_->coordTable()->LoadCoordSection(in, report);
}

bool ProjectFileController::mayClose()
{
    if (!model_.modified)
        return true;
    const QStringList buttons{tr("Save"), tr("Close"), tr("Cancel")};
    const int chosen = prompts().question(window_, tr("Warning"),
                                          tr("The application\nDo you want to discart your changes?", "close"), buttons);
    switch (chosen) {
    case 0:
        return save();
    case 1:
        return true;
    default:
        return false;
    }
}

void ProjectFileController::refreshEditors(Refresh refresh)
{
    areaEditing_->editControl()->EditControlUpdateEditData();
    areaEditing_->coordTable()->CoordTableWidgeUpdate();
    areaEditing_->areaTable()->SaveAllUndoAreaTableData();
    areaEditing_->areaTable()->AreaTableWidgetAllDisplay();
    if (refresh == Refresh::WithHandles)
        areaEditing_->optionScene()->CoordTableUpdatePointItem();
}

void ProjectFileController::showReadResult(const ProjectReadReport &report)
{
    if (!statusBar_)
        return;
    const QString message = damageMessage(report);
    if (message.isEmpty())
        statusBar_->clearMessage();
    else
        statusBar_->showMessage(message);
}

QString ProjectFileController::damageMessage(const ProjectReadReport &report)
{
    if (!report.damaged())
        return QString();
    QStringList parts;
    if (const int n = report.count(ProjectFileIssue::NonNumericLine))
        parts << tr("non-numeric lines read as 0: %1").arg(n);
    if (report.has(ProjectFileIssue::Truncated))
        parts << tr("the file ends early");
    if (report.has(ProjectFileIssue::MissingEndMarker))
        parts << tr("an end marker is missing");
    if (const int n = report.count(ProjectFileIssue::SkippedLine))
        parts << tr("unexpected lines skipped: %1").arg(n);
    if (report.has(ProjectFileIssue::GroupIndexOutOfRange))
        parts << tr("a group number out of range ended the reading");
    if (const int n = report.count(ProjectFileIssue::InvalidShapeCode))
        parts << tr("invalid shape codes ignored: %1").arg(n);
    int first = report.issues.first().line;
    for (const ProjectFileIssue &issue : report.issues)
        first = qMin(first, issue.line);
    return tr("The file is damaged (%1; first at line %2). What could be read was taken.")
        .arg(parts.join(QStringLiteral("; ")))
        .arg(first);
}

} // namespace fieldsmith
