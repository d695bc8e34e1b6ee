/*
 * Turns scans into the polygon of one output's area. startTeach() checks that a scan is on show
 * and the region has a size, freezes the page's settings, and from then on scanArrived() collects
 * revolutions while tick() watches the clock. finish() computes the contour and either hands it to
 * the editing controller or warns why the area stays as it is. recordingOutput_ is the state the
 * rest hangs on: -1 means idle, and the teach buttons, the timer callback and the collecting
 * follow it. Choosing a region by dragging runs beside this, through selectingOutput_ and the
 * event filter on the view.
 */
#include "teach_controller.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "area_editing_controller.h"
#include "area_model.h"
#include "scan_buffers.h"
#include "teach_region_item.h"
#include "user_prompts.h"
#include "view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace fieldsmith {

namespace {
constexpr int TeachingTab = 1;
constexpr int ProgressTickMs = 50;
} // namespace

TeachController::TeachController(Ui::MainWindow *form, AreaModel &model, const ScanBuffers &scan,
                                 AreaEditingController *editing, QGraphicsScene *scene, QObject *parent)
    : QObject(parent)
    , model_(model)
    , scan_(scan)
    , editing_(editing)
    , view_(form->graphicsView)
    , outputTabs_(form->AreaEditTab)
{
    regionItem_ = new TeachRegionItem;
    regionItem_->setVisible(false);
    scene->addItem(regionItem_);
    // A press on the region pans the view like a press on an area.
    view_->backgroundItems()->append(regionItem_);

    // Each scan restarts this timer, so it fires only once LiveScanMs have passed without one; the
    // teach buttons are then judged again.
    liveTimer_.setSingleShot(true);
    liveTimer_.setInterval(LiveScanMs);
    connect(&liveTimer_, &QTimer::timeout, this, &TeachController::updateButtons);
    progressTimer_.setInterval(ProgressTickMs);
    connect(&progressTimer_, &QTimer::timeout, this, &TeachController::tick);
    connect(outputTabs_, &QTabWidget::currentChanged, this, &TeachController::showRegion);
    view_->viewport()->installEventFilter(this);
    updateButtons();
}

// The view's list holds a bare pointer, so the item leaves it before it is deleted. The scene
// would delete its own items, so it has to outlive this controller.
TeachController::~TeachController()
{
    view_->viewport()->removeEventFilter(this);
    view_->backgroundItems()->removeAll(regionItem_);
    delete regionItem_;
}

void TeachController::attachPage(int output, const Ui::OutputPage &page)
{
    // A set teach button marks a page as attached; a second call would connect every signal twice.
    if (output < 0 || output > 2 || pages_[output].teach)
        return;
    Page &p = pages_[output];
    // The values follow the order of Page's fields. The two nulls are the progress bar and the
    // cancel button, which are made below.
    p = {page.TableCoordinates, page.Teaching, page.CornerX, page.CornerY, page.SizeX, page.SizeY,
         page.ButtonSelect, page.Method, page.DistanceOffset, page.CheckSimplifyResult, page.ButtonTeach,
         nullptr, nullptr};
    QGridLayout *layout = page.TeachingLayout;

    // The recording's progress and its Cancel sit under "Start Teach", shown only while recording;
    // the page's spacer moves below them.
    auto *row = new QWidget(p.teaching);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    p.progress = new QProgressBar(row);
    p.progress->setRange(0, 1000);
    // Its text must not widen the page, and with it the dock and the window.
    p.progress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    p.cancel = new QPushButton(row);
    rowLayout->addWidget(p.progress, 1);
    rowLayout->addWidget(p.cancel);
    row->hide();
    // Row 4 leaves row 3 free for the progress row. removeItem() gives the spacer's ownership back
    // and addItem() takes it again; the loop stops there because the indexes have shifted.
    for (int i = 0; i < layout->count(); ++i) {
        if (QSpacerItem *spacer = layout->itemAt(i)->spacerItem()) {
            layout->removeItem(spacer);
            layout->addItem(spacer, 4, 0);
            break;
        }
    }
    layout->addWidget(row, 3, 0, 1, 3);
    // This controller is no widget and gets no language change itself, so it listens for the one
    // its Cancel buttons receive.
    p.cancel->installEventFilter(this);

    p.select->setCheckable(true);
    for (QSpinBox *box : {p.cornerX, p.cornerY, p.sizeX, p.sizeY})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &TeachController::showRegion);
    connect(p.tabs, &QTabWidget::currentChanged, this, &TeachController::showRegion);
    // Unchecking ends the selection only if it is still this output's, so a late signal from one
    // page can't stop a drag meant for another.
    connect(p.select, &QPushButton::toggled, this, [this, output](bool on) {
        if (on)
            setSelecting(output);
        else if (selectingOutput_ == output)
            setSelecting(-1);
    });
    connect(p.teach, &QPushButton::clicked, this, [this, output] { startTeach(output); });
    connect(p.cancel, &QPushButton::clicked, this, &TeachController::cancelTeach);
    applyTexts();
    updateButtons();
}

QRectF TeachController::region(int output) const
{
    const Page &p = pages_[output];
    if (!p.teach)
        return QRectF();
    return QRectF(p.cornerX->value(), p.cornerY->value(), p.sizeX->value(), p.sizeY->value());
}

// Losing the sensor discards the scan's live state at once instead of waiting for the timer to run
// out.
void TeachController::setConnected(bool connected)
{
    connected_ = connected;
    if (!connected) {
        liveTimer_.stop();
        // Without the sensor there is nothing more to record; what was recorded is not taught.
        if (recording())
            cancelTeach();
    }
    updateButtons();
}

void TeachController::setReplaying(bool replaying)
{
    replaying_ = replaying;
    // The replay shows its first revolution before it says it is replaying.
    frameShown_ = replaying && !currentRevolution(scan_).distances.isEmpty();
    // With a sensor still connected, the end of a replay leaves a running recording alone, as live
    // scans can go on feeding it.
    if (!replaying && !connected_) {
        liveTimer_.stop();
        if (recording())
            cancelTeach();
    }
    updateButtons();
}

// The buttons are judged again only when the live or shown state changes, not for each scan. Once
// MaxRevolutions are kept, further ones are dropped, but the recording still runs to its full
// time.
void TeachController::scanArrived()
{
    const bool wasLive = liveTimer_.isActive();
    const bool wasShown = frameShown_;
    liveTimer_.start();
    frameShown_ = replaying_;
    if (!wasLive || wasShown != frameShown_)
        updateButtons();
    if (!recording() || revolutions_.size() >= MaxRevolutions)
        return;
    ScanRevolution revolution = currentRevolution(scan_);
    if (!revolution.distances.isEmpty())
        revolutions_.append(std::move(revolution));
}

// A live scan counts for LiveScanMs after its arrival. A replayed frame counts for as long as
// frameShown_ holds, since a paused replay sends nothing more.
bool TeachController::scanOnShow() const
{
    return (connected_ && liveTimer_.isActive()) || (replaying_ && (liveTimer_.isActive() || frameShown_));
}

void TeachController::updateButtons()
{
    const bool canTeach = scanOnShow() && !recording();
    for (const Page &p : pages_)
        if (p.teach)
            p.teach->setEnabled(canTeach);
}

// Both refusals emit finished() with false, so a caller waiting for the end hears of it without a
// recording ever having begun. A call during a recording is dropped silently.
void TeachController::startTeach(int output)
{
    if (output < 0 || output > 2 || !pages_[output].teach || recording())
        return;
    // Whatever makes the teach fail before its first revolution is said now, not after recording.
    QString problem;
    if (!scanOnShow() || currentRevolution(scan_).distances.isEmpty())
        problem = tr("No scan is arriving from the sensor: connect it and show the distance scan, then teach again.");
    else if (!(region(output).width() > 0 && region(output).height() > 0))
        problem = emptyRegionText();
    if (!problem.isEmpty()) {
        warn(problem);
        emit finished(output, false);
        return;
    }
    setSelecting(-1);
    const Page &p = pages_[output];
    // Settings, region and group are copied now, so changes on the page during the recording don't
    // reach the teach under way. The group is kept only to be compared in finish().
    recordingSettings_ = TeachSettings();
    recordingSettings_.method = p.method->currentIndex() == 1 ? TeachMethod::Minimum : TeachMethod::Average;
    recordingSettings_.offset = p.offset->value();
    recordingSettings_.region = region(output);
    recordingSettings_.simplify = p.simplify->isChecked();
    recordingOutput_ = output;
    recordingGroup_ = model_.clampCurrentGroup();
    revolutions_.clear();
    if (replaying_) {
        // A replayed revolution on show is the first one taught from; a replay standing still
        // brings no other, so the teach is that revolution's, at once.
        revolutions_.append(currentRevolution(scan_));
        if (!replayPlaying_) {
            finish();
            return;
        }
    }
    p.progress->setValue(0);
    // The clock has to run before applyTexts(), which reads it for the recording output.
    elapsed_.start();
    applyTexts();
    p.progress->parentWidget()->show();
    progressTimer_.start();
    updateButtons();
}

// The bar counts to 1000 whatever the recording time: 1500 ms of 3000 give 1500 * 1000 / 3000 =
// 500, half the bar. The lower limit of 1 keeps a recording time of 0 from dividing by zero; such
// a recording ends at the first tick.
void TeachController::tick()
{
    if (!recording())
        return;
    const qint64 ms = elapsed_.elapsed();
    const int total = std::max(1, recordingMs_);
    pages_[recordingOutput_].progress->setValue(int(std::min<qint64>(1000, ms * 1000 / total)));
    applyTexts();
    if (ms >= recordingMs_)
        finish();
}

// The progress row is found through recordingOutput_, so it is hidden before that is reset; the
// buttons come after, because they are enabled only when recording() is false.
void TeachController::stopRecording()
{
    progressTimer_.stop();
    if (recordingOutput_ >= 0)
        pages_[recordingOutput_].progress->parentWidget()->hide();
    recordingOutput_ = -1;
    updateButtons();
}

void TeachController::cancelTeach()
{
    if (!recording())
        return;
    // Copied because stopRecording() resets it before the signal needs it.
    const int output = recordingOutput_;
    revolutions_.clear();
    stopRecording();
    emit finished(output, false);
}

// The recording is over before a warning or finished() goes out, so a receiver sees recording()
// false and can start the next teach. Output and group are copied first, and the revolutions are
// released once the contour is computed.
void TeachController::finish()
{
    const int output = recordingOutput_;
    const int group = recordingGroup_;
    const TeachResult result = teachContour(revolutions_, recordingSettings_);
    revolutions_.clear();
    stopRecording();

    QString problem;
    switch (result.status) {
    case TeachStatus::Taught:
        // The polygon would go into the current group, so a contour recorded for another one is
        // thrown away.
        if (model_.clampCurrentGroup() != group)
            problem = tr("Another group was chosen while teaching: the area is unchanged.");
        break;
    case TeachStatus::NoRevolution:
        problem = tr("No scan arrived while teaching: the area is unchanged.");
        break;
    case TeachStatus::EmptyRegion:
        problem = emptyRegionText();
        break;
    case TeachStatus::NothingInRegion:
        problem = tr("No measured point lies inside the teaching region: the area is unchanged.");
        break;
    case TeachStatus::TooClose:
        problem = tr("Inside the teaching region something stands closer to the sensor than the distance offset: "
                     "the area is unchanged.");
        break;
    }
    if (!problem.isEmpty()) {
        warn(problem);
        emit finished(output, false);
        return;
    }
    editing_->replaceWithPolygon(output, result.vertices);
    emit finished(output, true);
}

QString TeachController::emptyRegionText()
{
    return tr("The teaching region has no width or no height: give it a size, or select it in the view.");
}

void TeachController::warn(const QString &text)
{
    prompts().warning(view_->window(), tr("Warning"), text);
}

// Makes one output the target of drags, or none with -1, and drops a drag already begun. The
// signals are blocked because setChecked() would otherwise come back here through the toggled
// handler.
void TeachController::setSelecting(int output)
{
    selectingOutput_ = output;
    dragging_ = false;
    for (int k = 0; k < 3; ++k) {
        if (!pages_[k].select)
            continue;
        QSignalBlocker block(pages_[k].select);
        pages_[k].select->setChecked(k == output);
    }
    if (output >= 0)
        view_->viewport()->setCursor(Qt::CrossCursor);
    else
        view_->viewport()->unsetCursor();
    showRegion();
}

// A drag from scene (100.7, -50.2) to (-20.5, 30.9) spans x -20.5 to 100.7 and y -30.9 to 50.2 in
// the model. Truncated toward zero that gives corner (-20, -30) and size 120 by 80. The size is
// taken from the truncated corners, so both edges lie on whole millimetres, and the direction of
// the drag doesn't matter.
void TeachController::setRegionFromDrag(int output, const QPointF &from, const QPointF &to)
{
    // Scene to model: Y flips; whole millimetres, truncated like a dragged vertex.
    const QRectF r = QRectF(QPointF(from.x(), -from.y()), QPointF(to.x(), -to.y())).normalized();
    const Page &p = pages_[output];
    const int x0 = int(r.left()), y0 = int(r.top()), x1 = int(r.right()), y1 = int(r.bottom());
    p.cornerX->setValue(x0);
    p.cornerY->setValue(y0);
    p.sizeX->setValue(x1 - x0);
    p.sizeY->setValue(y1 - y0);
}

// An output being selected wins over the tabs; otherwise the region shows only while the current
// output has its teaching page in front.
void TeachController::showRegion()
{
    int output = selectingOutput_;
    if (output < 0) {
        const int shown = outputTabs_->currentIndex();
        if (shown >= 0 && shown < 3 && pages_[shown].tabs && pages_[shown].tabs->currentIndex() == TeachingTab)
            output = shown;
    }
    if (output < 0) {
        regionItem_->setVisible(false);
        return;
    }
    regionItem_->setRegion(region(output));
    regionItem_->setVisible(true);
    regionItem_->update();
}

bool TeachController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (const Page &p : pages_)
            if (watched == p.cancel)
                applyTexts();
        // Returning false lets the button handle the language change too.
        return false;
    }
    if (watched != view_->viewport() || selectingOutput_ < 0)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        dragging_ = true;
        dragFrom_ = view_->mapToScene(mouse->pos());
        // Start and end are the same here, so a click without a move leaves a region of size 0,
        // which startTeach() refuses.
        setRegionFromDrag(selectingOutput_, dragFrom_, dragFrom_);
        return true;
    }
    case QEvent::MouseMove:
        if (!dragging_)
            return false;
        setRegionFromDrag(selectingOutput_, dragFrom_, view_->mapToScene(static_cast<QMouseEvent *>(event)->pos()));
        return true;
    case QEvent::MouseButtonRelease: {
        if (!dragging_)
            return false;
        setRegionFromDrag(selectingOutput_, dragFrom_, view_->mapToScene(static_cast<QMouseEvent *>(event)->pos()));
        // One drag per press of Select: the release returns the mouse to the view's normal use.
        setSelecting(-1);
        return true;
    }
    default:
        return false;
    }
}

void TeachController::applyTexts()
{
    for (int k = 0; k < 3; ++k) {
        Page &p = pages_[k];
        if (!p.cancel)
            continue;
        p.cancel->setText(tr("Cancel"));
        const double total = std::max(0, recordingMs_) / 1000.0;
        // The last tick can come a little late, so the time is held at the total: 1540 ms of 3000
        // read 1.5 / 3.0, and 3020 ms read 3.0 / 3.0. Pages that aren't recording read 0.0.
        const double done = k == recordingOutput_ ? std::min(total, elapsed_.elapsed() / 1000.0) : 0.0;
        p.progress->setFormat(tr("Recording: %1 / %2 s").arg(done, 0, 'f', 1).arg(total, 0, 'f', 1));
    }
}

} // namespace fieldsmith
