/*
 * Plays a recorded drive by writing its revolutions into the same scan record that a live sensor
 * fills. Opening, ticking and seeking all set one position in milliseconds and hand over to
 * show(), which brings the scan record, the bar, the strip's cursor and the lamps to that
 * position. The current design is judged against the recording twice: per revolution in show(),
 * and over the whole drive in updateStrip(), which runs delayed after an edit. A replay borrows
 * the scan record: openFile() keeps the link type it found, and close() puts it back and empties
 * the scan.
 */
#include "replay_controller.h"

#include "connection_controller.h"
#include "device_type.h"
#include "device_type_setting.h"
#include "drive_evaluation.h"
#include "last_folder.h"
#include "lazy_icon.h"
#include "option_scene.h"
#include "output_evaluation.h"
#include "paint_scan.h"
#include "records.h"
#include "recording_file.h"
#include "replay_bar.h"
#include "revolution_frames.h"
#include "trip_strip.h"
#include "user_prompts.h"

#include "ui_mainwindow.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstring>

namespace fieldsmith {

namespace {
// Playing advances by the clock, not by timer ticks, so a slow paint never slows the drive.
constexpr int kTickMs = 15;

QAction *actionAfter(QWidget *holder, QAction *action)
{
    // Null, for an action that is last or not in the holder, makes insertAction() append.
    const QList<QAction *> actions = holder->actions();
    const int i = actions.indexOf(action);
    return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
}

QVector<TripStrip::Span> spans(const QVector<Trip> &trips)
{
    // Keeps the order of the trips and only their start and end in milliseconds, which is what the
    // strip takes.
    QVector<TripStrip::Span> out;
    out.reserve(trips.size());
    for (const Trip &t : trips)
        out.append({t.startMs, t.endMs});
    return out;
}
} // namespace

ReplayController::ReplayController(Ui::MainWindow *form, Records &records, ConnectionController *connection,
                                   const DeviceTypeSetting &deviceType, OPTION_SCENE *scene, QMainWindow *window,
                                   QObject *parent)
    : QObject(parent)
    , ui(form)
    , records_(records)
    , connection_(connection)
    , deviceType_(deviceType)
    , scene_(scene)
    , window_(window)
{
    open_ = new QAction(lazyIcon(QStringLiteral(":/images/Replay.png")), QString(), this);
    open_->setObjectName(QStringLiteral("OpenRecording"));
    ui->File->insertAction(actionAfter(ui->File, ui->Open), open_);

    // The strip and the controls sit under the view and its lamps while a recording is open.
    panel_ = new QWidget(ui->CentralWidget);
    panel_->setObjectName(QStringLiteral("ReplayPanel"));
    auto *column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    strip_ = new TripStrip(panel_);
    bar_ = new ReplayBar(panel_);
    column->addWidget(strip_);
    column->addWidget(bar_);
    ui->gridLayout_47->addWidget(panel_, 2, 0);
    panel_->hide();

    timer_.setInterval(kTickMs);
    // Each start() begins the 400 ms again, so a run of quick edits leads to one evaluation of the
    // drive after the last of them.
    stripTimer_.setSingleShot(true);
    stripTimer_.setInterval(400);
    connect(open_, &QAction::triggered, this, &ReplayController::open);
    connect(&timer_, &QTimer::timeout, this, &ReplayController::tick);
    connect(&stripTimer_, &QTimer::timeout, this, &ReplayController::updateStrip);
    connect(bar_, &ReplayBar::playToggled, this, [this] { isPlaying() ? pause() : play(); });
    connect(bar_, &ReplayBar::seekRequested, this, &ReplayController::seek);
    connect(bar_, &ReplayBar::speedChosen, this, &ReplayController::setSpeed);
    connect(bar_, &ReplayBar::closeRequested, this, &ReplayController::close);
    connect(strip_, &TripStrip::seekRequested, this, &ReplayController::seek);
    // The display switches act on the replay as on a sensor's scan.
    for (QAction *a : {ui->Distance, ui->Intensity})
        connect(a, &QAction::toggled, this, [this] { showScanItems(isReplaying()); });
    // A sensor that connects takes the scan record back.
    connect(connection_, &ConnectionController::stateChanged, this, [this] {
        // The test is for anything but Disconnected, the same one open() makes, so the replay
        // gives way before the state has to reach Connected.
        if (connection_->state() != ConnectionController::State::Disconnected)
            close();
    });
    window->installEventFilter(this);
    retranslate();
}

ReplayController::~ReplayController()
{
    window_->removeEventFilter(this);
    // close() works on the panel, the scene and the scan record, so no state change may reach it
    // once destruction has begun.
    disconnect(connection_, nullptr, this, nullptr);
}

bool ReplayController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void ReplayController::retranslate()
{
    open_->setText(tr("Open Recording..."));
    open_->setToolTip(tr("Play a recorded drive into the view, the data table and the lamps"));
}

void ReplayController::open()
{
    if (connection_->state() != ConnectionController::State::Disconnected) {
        prompts().warning(window_, tr("Warning"), tr("Disconnect the sensor before playing a recording."));
        return;
    }
    const QString last = lastFolder();
    const QString folder = last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : last;
    const QString path = prompts().openFileName(window_, tr("Open Recording"), folder,
                                                tr("Recordings (*%1);;All files (*)").arg(QLatin1String(recording::Extension)));
    if (path.isEmpty())
        return;
    rememberFolderOf(path);
    openFile(path);
}

bool ReplayController::openFile(const QString &path)
{
    // The new recording is opened into a local object and replaces file_ only after both checks
    // below. A file that cannot be read or holds no revolution leaves a replay already open as it
    // was.
    auto file = std::make_unique<RecordingFile>();
    QString error;
    if (!file->open(path, &error)) {
        prompts().critical(window_, tr("Error"), tr("Cannot open the recording %1").arg(error));
        return false;
    }
    if (file->revolutionCount() == 0) {
        prompts().critical(window_, tr("Error"),
                           tr("The recording %1 holds no revolution.").arg(QFileInfo(path).fileName()));
        return false;
    }
    const bool wasReplaying = isReplaying();
    // When one recording replaces another, the scan record already holds the first recording's
    // link type. Saving it again would lose the type from before the replay, which close() has to
    // restore.
    if (!wasReplaying)
        savedLinkType_ = records_.scanBuffers.LinkType;
    // Stopped before the files are exchanged and before a warning box can run its event loop, so
    // no tick carries the old position into the new recording.
    timer_.stop();
    file_ = std::move(file);
    if (!file_->damage().isEmpty())
        prompts().warning(window_, tr("Warning"),
                          tr("The recording %1 %2; it plays up to %3 s.")
                              .arg(QFileInfo(path).fileName(), file_->damage())
                              .arg(file_->durationMs() / 1000.0, 0, 'f', 1));
    records_.scanBuffers.LinkType = file_->header().linkType;
    // Starts at the first revolution, which need not lie at 0 ms.
    position_ = file_->revolutionTime(0);
    shown_ = -1;
    // No device type matches -1, so show() finds the design changed and builds the evaluator
    // before using it; close() has released the one from an earlier replay. The -1 in shown_ and
    // stripGroup_ likewise discards what belonged to another recording.
    judgedType_ = -1;
    stripGroup_ = -1;
    bar_->setFileName(QFileInfo(path).fileName());
    bar_->setDuration(file_->durationMs());
    bar_->setPlaying(false);
    strip_->setDuration(file_->durationMs());
    panel_->show();
    showScanItems(true);
    updateStrip();
    show(true);
    if (!wasReplaying)
        emit replayingChanged(true);
    return true;
}

void ReplayController::close()
{
    // State changes call this with no recording open as well. Going on would overwrite the scan
    // record of a live sensor and announce the end of a replay that never was.
    if (!file_)
        return;
    pause();
    stripTimer_.stop();
    file_.reset();
    evaluator_.reset();
    panel_->hide();
    showScanItems(false);
    // What the replay left in the scan record is no live scan: the view and the table show none.
    ScanBuffers &scan = records_.scanBuffers;
    scan.LinkType = savedLinkType_;
    scan.CloudPointCount = 0;
    scan.CloudWriteIndex = 0;
    // sizeof covers the whole buffer only while these members are arrays; with pointers it would
    // give the size of the pointer.
    std::memset(scan.ScanDistance, 0, sizeof scan.ScanDistance);
    std::memset(scan.ScanIntensity, 0, sizeof scan.ScanIntensity);
    shown_ = -1;
    // Sent after the scan record is emptied, so that receivers reading it find no points.
    emit revolutionShown();
    emit ioShown(0, 0);
    emit replayingChanged(false);
}

void ReplayController::play()
{
    if (!file_)
        return;
    // Play at the end starts over from the first revolution.
    if (position_ >= file_->durationMs())
        seek(file_->revolutionTime(0));
    // Started afresh, so the time spent paused is not played.
    clock_.start();
    timer_.start();
    bar_->setPlaying(true);
    emit playingChanged(true);
}

void ReplayController::pause()
{
    // tick() and close() come through here too; the signal goes out only when playing really
    // ended.
    const bool was = timer_.isActive();
    timer_.stop();
    bar_->setPlaying(false);
    if (was)
        emit playingChanged(false);
}

void ReplayController::seek(uint32_t ms)
{
    if (!file_)
        return;
    position_ = std::min(ms, file_->durationMs());
    // Drops the time since the last tick, which belongs to the old position and would push the new
    // one forward.
    if (timer_.isActive())
        clock_.restart();
    show(false);
}

void ReplayController::setSpeed(double factor)
{
    if (factor <= 0)
        return;
    // The time played so far counts at the old speed.
    if (timer_.isActive())
        tick();
    speed_ = factor;
    // A factor that the box does not list still applies; the box then keeps its old entry.
    const int index = bar_->speedBox()->findData(factor);
    if (index >= 0)
        bar_->speedBox()->setCurrentIndex(index);
}

void ReplayController::tick()
{
    if (!file_)
        return;
    // Reads the elapsed time and restarts the clock in one step, so no time is lost between ticks.
    // A tick 30 ms after the last one at speed 2 moves the position from 1000 to 1060.
    const qint64 elapsed = clock_.restart();
    const double next = position_ + elapsed * speed_;
    // Compared as a double before the cast below, so only values under the duration are converted.
    // The end itself is shown before pausing, and the recording stays open.
    if (next >= file_->durationMs()) {
        position_ = file_->durationMs();
        show(false);
        pause();
        return;
    }
    position_ = static_cast<uint32_t>(next);
    show(false);
}

void ReplayController::showScanItems(bool shown)
{
    scene_->paintOutline()->setVisible(shown && ui->Distance->isChecked());
    scene_->paintStrength()->setVisible(shown && ui->Intensity->isChecked());
}

bool ReplayController::designChanged() const
{
    const AreaModel &areas = records_.areaModel;
    // Compares contents, so an edit, a change of group or an undo is noticed without a signal of
    // its own, at the next show(). Two groups with equal contents count as unchanged, as their
    // outputs would be the same.
    return judgedType_ != deviceType_.type() || judgedGroup_ != areas.groups.value(areas.currentGroup);
}

void ReplayController::show(bool force)
{
    bar_->setPosition(position_);
    strip_->setPosition(position_);
    // A position before the first revolution shows revolution 0, which exists because openFile()
    // refuses empty recordings.
    const int n = std::max(0, file_->revolutionAt(position_));
    const bool redesigned = designChanged();
    if (redesigned) {
        const AreaModel &areas = records_.areaModel;
        judgedGroup_ = areas.groups.value(areas.currentGroup);
        judgedType_ = deviceType_.type();
        evaluator_ = std::make_unique<OutputEvaluator>(judgedGroup_, judgedType_);
        stripTimer_.start();
    }
    if (n != shown_ || force || redesigned) {
        MeasuredRevolution revolution;
        QString error;
        if (!file_->revolution(n, &revolution, &error))
            revolution = MeasuredRevolution();  // shown as no echo; the strip counts it the same way
        // A changed design alone only judges the same revolution again; the scan record stays as
        // it is and revolutionShown is not sent.
        if (n != shown_ || force) {
            applyRevolution(revolution, records_.scanBuffers, deviceTypeInfo(deviceType_.type()).scanClamp);
            shown_ = n;
            emit revolutionShown();
        }
        // Kept in a member, because ticks that stay within one revolution skip this block and
        // still send the outputs below.
        designOutputs_ = evaluator_->outputs(revolution);
    }
    // The recorded IO states at the position: the latest record at or before it.
    const QVector<IoSample> &io = file_->ioSamples();
    // Needs the samples in order of time. With samples at 80, 100 and 250 ms, position 100 finds
    // 250 and steps back to 100, while position 50 finds the first one and takes a default sample.
    const auto after = std::upper_bound(io.cbegin(), io.cend(), position_,
                                        [](uint32_t t, const IoSample &s) { return t < s.timeMs; });
    const IoSample sample = after == io.cbegin() ? IoSample() : *(after - 1);
    bar_->setRecordedOutputs(sample.outport);
    // The lamps get the recorded inputs with the outputs of the current design; the outputs
    // recorded in the drive go to the bar above.
    emit ioShown(static_cast<uint>(sample.inport), static_cast<uint>(designOutputs_));
}

void ReplayController::updateStrip()
{
    if (!file_)
        return;
    const AreaModel &areas = records_.areaModel;
    const int group = areas.currentGroup;
    // Opening a recording sets stripGroup_ to -1, so it is evaluated even when the design is the
    // same. The delayed run that show() then starts finds nothing new and ends here.
    if (group == stripGroup_ && stripData_ == areas.groups.value(group) && judgedType_ == deviceType_.type())
        return;
    stripGroup_ = group;
    stripData_ = areas.groups.value(group);
    Design design;
    design.deviceType = deviceType_.type();
    design.groups = areas.groups;
    const DriveEvaluation e = evaluateDrive(*file_, design, group);
    // Each of the three rows gets the trips the current design would give beside those that were
    // recorded.
    for (int k = 0; k < 3; ++k)
        strip_->setTrips(k, spans(e.trips[k]), spans(e.recordedTrips[k]));
}

} // namespace fieldsmith
