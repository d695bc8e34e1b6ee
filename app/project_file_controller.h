#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFile;
class QStatusBar;
class QTextStream;
class QWidget;
class SENSOR_SETTING;

namespace fieldsmith {

class AreaEditingController;
class DeviceTypeSetting;
class SERIAL_COMM;
struct AreaModel;
struct ProjectReadReport;

// Project files in the window: Save, Open, Open Project from the start dialog, and the question
// that a close with unsaved changes asks. The sections are read and written by SENSOR_SETTING and
// COORD_TABLE; this controller chooses the file, checks the tag, refreshes the editors and tells
// the user what went wrong.
class ProjectFileController : public QObject {
    Q_OBJECT
public:
    // Nothing is owned. `window` parents the prompts.
    ProjectFileController(QWidget *window, AreaModel &model, SENSOR_SETTING *sensorSetting,
                          AreaEditingController *areaEditing, DeviceTypeSetting &deviceType, QStatusBar *statusBar,
                          QObject *parent);

    // The link whose response time-out is paused while a file dialog is open and resumed after
    // it; may stay null while the window has no link.
    void setLink(SERIAL_COMM *link);
    // Applies a device type to the whole window; Open Project calls it last.
    void setDeviceTypeApplier(std::function<void(int)> apply) { applyDeviceType_ = std::move(apply); }

    // Asks for a name and writes the design through a QSaveFile: the old file stays whole until
    // the new one is complete. True only when the file was written; a failure is reported, naming
    // the file, and the design stays marked modified.
    bool save();
    void open();
    void openProject();
    // The close request: true when the window may close. With unsaved changes the user chooses
    // Save, Close or Cancel; a save that was cancelled or failed keeps the window open.
    bool mayClose();

    // What the status bar says after a read that had to forgive something; empty for a clean one.
    static QString damageMessage(const ProjectReadReport &report);

signals:
    // The design now stands in this file: written by a save, or read by an open whose tag matched.
    void designFileChanged(const QString &fileName);

private:
    // Pauses the link's time-out for as long as it lives.
    class LinkPause;

    // Opens the chosen file and reads its tag; false, after the "No document" box, when the file
    // cannot be opened.
    bool openAndReadTag(QFile &file, QTextStream &in, ProjectReadReport &report);
    void loadSections(QTextStream &in, ProjectReadReport &report);

    enum class Refresh { WithHandles, WithoutHandles };
    void refreshEditors(Refresh refresh);
    void showReadResult(const ProjectReadReport &report);
    void reportSaveFailure(const QString &fileName, const QString &reason);

    QWidget *window_;
    AreaModel &model_;
    SENSOR_SETTING *sensorSetting_;
    AreaEditingController *areaEditing_;
    DeviceTypeSetting &deviceType_;
    QStatusBar *statusBar_;
    QPointer<SERIAL_COMM> link_;
    std::function<void(int)> applyDeviceType_;
};

} // namespace fieldsmith
