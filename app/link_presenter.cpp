#include "link_presenter.h"

#include "area_model.h"
#include "serial_comm.h"
#include "user_prompts.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QProgressDialog>

namespace fieldsmith {

LinkPresenter::LinkPresenter(SERIAL_COMM *link, QObject *parent)
    : QObject(parent)
    , link_(link)
{
    // Queued, every one: the link reports from inside its receive pass, and the modal progress
    // runs the event loop when its value is set. Shown from there, further replies and scheduler
    // ticks would run inside the pass, on a link half way through a reply.
    const LinkReports *reports = link->reports();
    connect(reports, &LinkReports::progressShown, this, &LinkPresenter::showProgress, Qt::QueuedConnection);
    connect(reports, &LinkReports::progressTitleChanged, this, &LinkPresenter::setTitle, Qt::QueuedConnection);
    connect(reports, &LinkReports::progressChanged, this, &LinkPresenter::setValue, Qt::QueuedConnection);
    connect(reports, &LinkReports::progressClosed, this, &LinkPresenter::closeProgress, Qt::QueuedConnection);
    connect(reports, &LinkReports::message, this, &LinkPresenter::queueMessage, Qt::QueuedConnection);
}

LinkPresenter::~LinkPresenter()
{
    // The dialog goes first and quietly: its close must not be taken for the user's Cancel.
    closing_ = true;
    if (progress_)
        disconnect(progress_.get(), nullptr, this, nullptr);
}

// Built at the first transfer: a start shows no progress.
QProgressDialog &LinkPresenter::progress() const
{
    if (progress_)
        return *progress_;
    auto *self = const_cast<LinkPresenter *>(this);
    progress_ = std::make_unique<QProgressDialog>();
    auto *label = new QLabel;
    label->setPixmap(QPixmap(QStringLiteral(":images/ConnectSensor")));
    progress_->setLabel(label);
    // The bar names the group on its way, beside the picture.
    bar_ = new QProgressBar;
    bar_->setTextVisible(true);
    progress_->setBar(bar_);
    progress_->setRange(0, AreaModel::GroupCount);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setCancelButtonText(transferCancelText());
    // A progress box must never be what ends the program.
    progress_->setAttribute(Qt::WA_QuitOnClose, false);
    progress_->reset();
    progress_->hide();
    // Cancel and the window's close button report canceled(), Escape only rejects the dialog.
    connect(progress_.get(), &QProgressDialog::canceled, self, &LinkPresenter::cancelTransfer);
    connect(progress_.get(), &QDialog::rejected, self, &LinkPresenter::cancelTransfer);
    return *progress_;
}

void LinkPresenter::cancelTransfer()
{
    if (closing_)
        return;
    if (link_)
        link_->cancelTransfer();
    closeProgress();
}

void LinkPresenter::showProgress()
{
    // The language may have changed since the last transfer.
    progress().setCancelButtonText(transferCancelText());
    progress().show();
}

void LinkPresenter::setTitle(TransferTitle title) { progress().setWindowTitle(transferTitleText(title)); }

void LinkPresenter::setValue(int value)
{
    const int group = qBound(0, value, int(AreaModel::GroupCount) - 1);
    QProgressDialog &dialog = progress();
    // The group by its number in the area list, which counts from 0, and how far the transfer is.
    bar_->setFormat(tr("Group %1 (%2 of %3)").arg(group).arg(group + 1).arg(AreaModel::GroupCount));
    dialog.setValue(value);
}

void LinkPresenter::closeProgress()
{
    // QProgressDialog reports any close as canceled(); a close of ours is not the user's.
    if (!progress_)
        return;
    closing_ = true;
    progress_->close();
    closing_ = false;
}

void LinkPresenter::queueMessage(const LinkMessage &message)
{
    if (!completionsShown_
        && (message.id == LinkMessage::ParametersWriteComplete || message.id == LinkMessage::ParametersReadOk))
        return;
    afterMessages([message] {
        // Built now, not when reported: the language may have changed in between.
        const QString title = linkMessageTitle(message);
        const QString text = linkMessageText(message);
        if (message.isWarning())
            prompts().warning(nullptr, title, text);
        else
            prompts().about(nullptr, title, text);
    });
}

void LinkPresenter::afterMessages(std::function<void()> next)
{
    queue_.enqueue(std::move(next));
    scheduleRun();
}

void LinkPresenter::scheduleRun()
{
    if (runScheduled_)
        return;
    runScheduled_ = true;
    // A posted call, not a timer: it keeps its place behind the events already waiting, and one
    // posted while posted events are being sent waits for the next turn, so re-posting cannot spin.
    QMetaObject::invokeMethod(this, &LinkPresenter::runQueue, Qt::QueuedConnection);
}

void LinkPresenter::runQueue()
{
    runScheduled_ = false;
    // A box already open goes on with the rest when it closes: one box at a time.
    if (running_)
        return;
    running_ = true;
    while (!queue_.isEmpty())
        queue_.dequeue()();
    running_ = false;
}

} // namespace fieldsmith
