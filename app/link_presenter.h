#pragma once

// Shows the device link's progress and messages to the user.

#include "link_reports.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QProgressDialog;

namespace fieldsmith {

class SERIAL_COMM;

// Shows what the link reports: the progress dialog of an area transfer, and the link's message
// boxes through the installed UserPrompts. The dialog's Cancel gives up the running transfer.
class LinkPresenter final : public QObject {
    Q_OBJECT
public:
    explicit LinkPresenter(SERIAL_COMM *link, QObject *parent = nullptr);
    ~LinkPresenter() override;

    const QProgressDialog &progressDialog() const { return *progress_; }
    // What the user's Cancel (button, Escape or the window's close button) does.
    void cancelTransfer();

private:
    void showProgress();
    void setTitle(TransferTitle title);
    void setValue(int value);
    void closeProgress();
    void showMessage(const LinkMessage &message);

    QPointer<SERIAL_COMM> link_;
    std::unique_ptr<QProgressDialog> progress_;  // no parent: a top-level box of its own
    bool closing_ = false;
};

} // namespace fieldsmith
