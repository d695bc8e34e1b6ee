#include "project_file_controller.h"

#include "design_entry.h"
#include "device_type_setting.h"
#include "file_commit.h"
#include "last_folder.h"
#include "project_file.h"
#include "serial_comm.h"
#include "status_text.h"
#include "user_prompts.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace fieldsmith {

namespace {
// Titles the program shows in the same words in both languages.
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

ProjectFileController::ProjectFileController(QWidget *window, DesignEntry &entry,
                                             DeviceTypeSetting &deviceType, StatusText *statusText, QObject *parent)
    : QObject(parent)
    , window_(window)
    , entry_(entry)
    , deviceType_(deviceType)
    , statusText_(statusText)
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
        prompts().saveFileName(window_, tr("Save Config file"), saveDialogStart(), projectFileFilter(type));
    if (chosen.isEmpty())
        return false;
    const QString fileName = projectFileName(chosen, type);
    rememberFolderOf(fileName);

    const QByteArray bytes = projectFileBytes(entry_.current());

    QString reason;
    if (!commitFile(fileName, bytes, &reason)) {
        reportSaveFailure(fileName, reason);
        return false;
    }
    // What the user saved is the design now, damaged source or not.
    entry_.saved(fileName);
    emit designFileChanged(fileName);
    return true;
}

// A design from a file is offered under that file's name; one from a sensor or from New gets no
// name of another design, only the folder last used.
QString ProjectFileController::saveDialogStart() const
{
    const DesignOrigin &origin = entry_.origin();
    return origin.kind == DesignOrigin::Kind::File ? origin.name : lastFolder();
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
    const QString fileName = prompts().openFileName(window_, tr("Open Config file"), lastFolder(), projectFileFilter(type));
    if (fileName.isEmpty())
        return;
    rememberFolderOf(fileName);
    Design design = entry_.current();
    ProjectReadReport report;
    if (!readFile(fileName, type, design, report) || !mayReplaceDesign())
        return;
    entry_.replace(design, DesignSource::File, fileName);
    noteDamage(report);
    showReadResult(report);
}

void ProjectFileController::openProject()
{
    const QString fileName = prompts().openFileName(window_, tr("Open Config file"), lastFolder(), QString());
    if (fileName.isEmpty())
        return;
    rememberFolderOf(fileName);
    Design design = entry_.current();
    ProjectReadReport report;
    if (!readFile(fileName, -1, design, report) || !mayReplaceDesign())
        return;
    entry_.replace(design, DesignSource::File, fileName);
    noteDamage(report);
    showReadResult(report);
}

bool ProjectFileController::readFile(const QString &fileName, int requiredType, Design &design,
                                     ProjectReadReport &report)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Also after Open Project, where the start dialog has already gone: silence would leave
        // the user with nothing.
        prompts().information(window_, QLatin1String(kDocumentTitle), QLatin1String(kNoDocument));
        return false;
    }
    // Read line by line, but a file far larger than any design is not a design at all.
    if (file.size() > ProjectFileSizeLimit) {
        prompts().information(window_, tr("Error"),
                              tr("%1 is %2 MB; no design is larger than %3 MB, so it was not read.")
                                  .arg(QDir::toNativeSeparators(fileName))
                                  .arg(file.size() / (1024 * 1024))
                                  .arg(ProjectFileSizeLimit / (1024 * 1024)));
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // A refused tag reads nothing more and leaves the design, and its modified mark, as they were.
    if (!readProjectFile(in, requiredType, design, report)) {
        prompts().information(window_, tr("Error"), tr("FileError"));
        return false;
    }
    return true;
}

void ProjectFileController::noteDamage(const ProjectReadReport &report)
{
    // Worded when asked, in the language of that moment.
    if (report.damaged())
        entry_.noteDamage(report);
}

bool ProjectFileController::mayWriteToSensor()
{
    // The origin goes with the design: a replacement, a save or an Undo brings its own.
    const DesignOrigin &origin = entry_.origin();
    if (origin.kind != DesignOrigin::Kind::File || !origin.damage.damaged())
        return true;
    const QStringList buttons{tr("Write Anyway"), tr("Cancel")};
    const QString text = tr("This design was read from a damaged file, %1.\n%2\n"
                            "Parts of it may be missing. Write it to the sensor anyway?")
                             .arg(QDir::toNativeSeparators(origin.name), damageMessage(origin.damage));
    return prompts().question(window_, tr("Warning"), text, buttons) == 0;
}

bool ProjectFileController::mayClose()
{
    if (!entry_.unsaved())
        return true;
    const QStringList buttons{tr("Save"), tr("Close"), tr("Cancel")};
    const int chosen = prompts().question(window_, tr("Warning"),
                                          tr("The application\nDo you want to discard your changes?", "close"), buttons);
    switch (chosen) {
    case 0:
        return save();
    case 1:
        return true;
    default:
        return false;
    }
}

// Asked only once a file was read and accepted: a refused or unreadable file replaces nothing.
bool ProjectFileController::mayReplaceDesign()
{
    if (!entry_.unsaved())
        return true;
    const QStringList buttons{tr("OK"), tr("Cancel")};
    const QString text = tr("The application\nDo you want to discard your changes?", "replace design");
    return prompts().question(window_, tr("Warning"), text, buttons) == 0;
}

void ProjectFileController::showReadResult(const ProjectReadReport &report)
{
    if (!statusText_)
        return;
    if (!report.damaged())
        statusText_->clearMessage();
    else
        statusText_->showMessage([report] { return damageMessage(report); });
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
    if (const int n = report.count(ProjectFileIssue::PartialVertexLine))
        parts << tr("vertex lines without two coordinates: %1").arg(n);
    // Every kind the reader reports has its words above; this is for one added later.
    if (parts.isEmpty())
        parts << tr("lines that do not follow the layout");
    int first = report.issues.first().line;
    for (const ProjectFileIssue &issue : report.issues)
        first = qMin(first, issue.line);
    return tr("The file is damaged (%1; first at line %2). What could be read was taken.")
        .arg(parts.join(QStringLiteral("; ")))
        .arg(first);
}

} // namespace fieldsmith
