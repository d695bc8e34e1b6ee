#pragma once

#include "project_file.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QFile;
class QTextStream;
class QWidget;

namespace fieldsmith {

class DesignEntry;
class DeviceTypeSetting;
class SERIAL_COMM;
class StatusText;
struct Design;

// Project files in the window: Save, Open, Open Project from the start dialog, and the question
// that a close with unsaved changes asks. The project-file unit reads and writes the file; this
// controller chooses it, checks the tag, hands what was read to the window's one entry for a
// replaced design and tells the user what went wrong.
class ProjectFileController : public QObject {
    Q_OBJECT
public:
    // Nothing is owned. `window` parents the prompts.
    ProjectFileController(QWidget *window, DesignEntry &entry, DeviceTypeSetting &deviceType,
                          StatusText *statusText, QObject *parent);

    // The link whose response time-out is paused while a file dialog is open and resumed after
    // it; may stay null while the window has no link.
    void setLink(SERIAL_COMM *link);

    // Asks for a name and writes the design through a QSaveFile: the old file stays whole until
    // the new one is complete. True only when the file was written; a failure is reported, naming
    // the file, and the design stays marked modified.
    bool save();
    void open();
    void openProject();
    // The close request: true when the window may close. With unsaved changes the user chooses
    // Save, Close or Cancel; a save that was cancelled or failed keeps the window open.
    bool mayClose();
    // Before New, Open or Open Project replaces the design: true when it is unmodified or the
    // user chose to discard the changes.
    bool mayReplaceDesign();
    // Before the design goes to a sensor: true unless the design on show was read from a damaged
    // file (its origin keeps what was forgiven, also across Undo and Redo) and the user, asked,
    // chose not to write it.
    bool mayWriteToSensor();

    // What the status bar says after a read that had to forgive something; empty for a clean one.
    static QString damageMessage(const ProjectReadReport &report);

signals:
    // The design now stands in this file: written by a save.
    void designFileChanged(const QString &fileName);

private:
    // Pauses the link's time-out for as long as it lives.
    class LinkPause;

    // Reads the chosen file over the current design; false, after the box that says why, when
    // the file cannot be opened or its tag is refused (`requiredType` -1 takes any model).
    bool readFile(const QString &fileName, int requiredType, Design &design, ProjectReadReport &report);
    void showReadResult(const ProjectReadReport &report);
    void noteDamage(const ProjectReadReport &report);
    void reportSaveFailure(const QString &fileName, const QString &reason);
    QString saveDialogStart() const;

    QWidget *window_;
    DesignEntry &entry_;
    DeviceTypeSetting &deviceType_;
    StatusText *statusText_;
    QPointer<SERIAL_COMM> link_;
};

} // namespace fieldsmith
