#pragma once

// Shows the device link's progress and messages to the user.

#include "link_reports.h"

#include <QObject>
#include <QPointer>
#include <QQueue>

#include <functional>
#include <memory>

class QProgressBar;
class QProgressDialog;

namespace fieldsmith {

class SERIAL_COMM;

// Shows what the link reports: the progress dialog of an area transfer, and the link's message
// boxes through the installed UserPrompts. The dialog's Cancel gives up the running transfer.
// The link reports from inside a receive pass; a box or the modal progress there would run a
// nested event loop in the middle of the link's bookkeeping. So every report is taken up queued,
// after the pass returned, in order, and the boxes are shown one at a time.
class LinkPresenter final : public QObject {
    Q_OBJECT
public:
    explicit LinkPresenter(SERIAL_COMM *link, QObject *parent = nullptr);
    ~LinkPresenter() override;

    const QProgressDialog &progressDialog() const { return progress(); }
    // What the user's Cancel (button, Escape or the window's close button) does.
    void cancelTransfer();
    // Runs `next` once the link's messages reported so far have been shown: what follows a link
    // result (a box of its own, the next request) comes after the link's box and outside its pass.
    void afterMessages(std::function<void()> next);
    // While a job gives its own answer (a write with its read-back, a compare), the link's own
    // completion boxes ("Parameters Write Complete", "Parameters Read OK") are not shown; its
    // errors and warnings still are.
    void setCompletionsShown(bool shown) { completionsShown_ = shown; }

private:
    QProgressDialog &progress() const;
    void showProgress();
    void setTitle(TransferTitle title);
    void setValue(int value);
    void closeProgress();
    void queueMessage(const LinkMessage &message);
    void runQueue();
    void scheduleRun();

    QPointer<SERIAL_COMM> link_;
    mutable std::unique_ptr<QProgressDialog> progress_;  // no parent: a top-level box of its own
    bool closing_ = false;
    QQueue<std::function<void()>> queue_;  // the link's boxes and what waits behind them, in order
    bool runScheduled_ = false;
    bool running_ = false;
    bool completionsShown_ = true;
    mutable QProgressBar *bar_ = nullptr;
};

} // namespace fieldsmith
