/*
 * Lets the user record a connected sensor's scan and IO states through one checkable action that
 * sits in a menu and a tool bar. The recorder holds the real state, and the action's text, its
 * check mark and the status label are brought into line with it after a start or a stop. Check
 * marks set in code go through a signal blocker, so they do not run toggled() again. A lost
 * connection and a failed write end in the same stop() as unchecking.
 */
#include "record_controller.h"

#include "connection_controller.h"
#include "last_folder.h"
#include "lazy_icon.h"
#include "link_presenter.h"
#include "device_type_setting.h"
#include "recording_file.h"
#include "scan_recorder.h"
#include "user_prompts.h"

#include "ui_mainwindow.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>

namespace fieldsmith {

namespace {
// The entry after `action` in a menu or a tool bar, or null for the end.
QAction *actionAfter(QWidget *holder, QAction *action)
{
    const QList<QAction *> actions = holder->actions();
    const int i = actions.indexOf(action);
    // An action that is last or not in the holder gives null, and insertAction() with null
    // appends. With three actions, index 2 fails the test 3 < 3 and the new entry goes to the end.
    return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
}
} // namespace

RecordController::RecordController(Ui::MainWindow *form, ConnectionController *connection, ScanBuffers &scan,
                                   const DeviceTypeSetting &deviceType, QMainWindow *window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , connection_(connection)
    , scan_(scan)
    , deviceType_(deviceType)
    , window_(window)
    , recorder_(new ScanRecorder(this))
{
    record_ = new QAction(lazyIcon(QStringLiteral(":/images/Record.png")), QString(), this);
    record_->setObjectName(QStringLiteral("RecordDrive"));
    record_->setCheckable(true);
    // Stays disabled until a stateChanged signal reports Connected.
    record_->setEnabled(false);
    ui->Connections->insertAction(actionAfter(ui->Connections, ui->AutoReconnect), record_);
    ui->ConnectToolBar->insertAction(actionAfter(ui->ConnectToolBar, ui->DisConnection), record_);
    // A label of its own, shown only while recording.
    status_ = new QLabel(window);
    status_->setObjectName(QStringLiteral("RecordingLabel"));
    status_->hide();
    window->statusBar()->addPermanentWidget(status_);
    statusTimer_.setInterval(500);

    connect(record_, &QAction::toggled, this, &RecordController::toggled);
    connect(&statusTimer_, &QTimer::timeout, this, &RecordController::showStatus);
    connect(recorder_, &ScanRecorder::failed, this, &RecordController::failed);
    connect(connection_, &ConnectionController::stateChanged, this, [this] {
        const bool connected = connection_->state() == ConnectionController::State::Connected;
        record_->setEnabled(connected);
        // Runs for every state other than Connected, also when nothing is being recorded; stop()
        // then only sets the idle state again.
        if (!connected)
            stop();
    });
    window->installEventFilter(this);
    retranslate();
}

RecordController::~RecordController()
{
    // The window and the connection are used here, so both must outlive this controller. Cutting
    // the connection's signals first keeps a late state change from calling stop() on members
    // already destroyed.
    window_->removeEventFilter(this);
    disconnect(connection_, nullptr, this, nullptr);
    recorder_->stop();
}

bool RecordController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void RecordController::retranslate()
{
    // The entry says what choosing it does now.
    if (recorder_->isRecording()) {
        record_->setText(tr("Stop Recording"));
        record_->setToolTip(tr("Stop recording; what was recorded is kept"));
        // Puts the label into the new language at once instead of at the next timer tick, and
        // fills it before start() shows it.
        showStatus();
    } else {
        record_->setText(tr("Record"));
        record_->setToolTip(tr("Record the live scan and the IO states into a file"));
    }
}

void RecordController::toggled(bool on)
{
    if (on)
        start();
    else
        stop();
}

void RecordController::start()
{
    // Without the blocker, taking the check mark back would emit toggled(false) and run stop() for
    // a recording that never began.
    const auto uncheck = [this] {
        const QSignalBlocker block(record_);
        record_->setChecked(false);
    };
    if (recorder_->isRecording())
        return;
    if (connection_->state() != ConnectionController::State::Connected) {
        uncheck();
        return;
    }
    const QString last = lastFolder();
    const QString folder = last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : last;
    const QString proposed = QDir(folder).filePath(
        QStringLiteral("drive-%1%2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                                         QLatin1String(recording::Extension)));
    const QString path = prompts().saveFileName(window_, tr("Record Drive"), proposed,
                                                tr("Recordings (*%1);;All files (*)").arg(QLatin1String(recording::Extension)));
    if (path.isEmpty()) {
        uncheck();
        return;
    }
    rememberFolderOf(path);
    QString error;
    if (!recorder_->start(connection_->link(), scan_, deviceType_.type(), path, &error)) {
        uncheck();
        prompts().critical(window_, tr("Error"), tr("Cannot record to %1: %2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    {
        // start() is a public slot and can run without a click, so the check mark is set here too.
        const QSignalBlocker block(record_);
        record_->setChecked(true);
    }
    retranslate();
    status_->show();
    statusTimer_.start();
}

void RecordController::stop()
{
    // The recorder stops first because retranslate() below picks the entry's words by
    // isRecording().
    recorder_->stop();
    statusTimer_.stop();
    status_->hide();
    {
        const QSignalBlocker block(record_);
        record_->setChecked(false);
    }
    retranslate();
}

void RecordController::showStatus()
{
    // Whole seconds, rounded down: 3725400 ms gives 3725 s, shown as 1:02:05. Hours are not padded
    // and may pass 24. Megabytes are decimal, so 12345678 bytes read as 12.3 MB.
    const qint64 s = recorder_->elapsedMs() / 1000;
    const QString elapsed = QStringLiteral("%1:%2:%3")
                                .arg(s / 3600)
                                .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                                .arg(s % 60, 2, 10, QLatin1Char('0'));
    status_->setText(tr("Recording %1, %2 MB").arg(elapsed, QString::number(recorder_->bytesWritten() / 1e6, 'f', 1)));
}

void RecordController::failed(const QString &reason)
{
    // Taken before stop(), so the message does not depend on the recorder keeping its path
    // afterwards.
    const QString name = QFileInfo(recorder_->path()).fileName();
    stop();
    // A write fails inside the link's receive pass: the box waits until the pass is over.
    connection_->presenter()->afterMessages([self = QPointer<RecordController>(this), name, reason] {
        // The controller may be gone by the time the postponed box is due; the guarded pointer is
        // then null and no box appears.
        if (self)
            prompts().warning(self->window_, tr("Warning"),
                              tr("The recording %1 stopped: %2. What was recorded until then is kept.").arg(name, reason));
    });
}

} // namespace fieldsmith
