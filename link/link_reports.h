#pragma once

// What SERIAL_COMM reports for the user to see: transfer progress and its messages, as signals.

#include "frame_codec.h"
#include "wire_limits.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace fieldsmith {

// The presenter on the application side turns these into the progress dialog and the message
// boxes; the link itself shows nothing.

// Window title of the area transfer's progress.
enum class TransferTitle { Upload, Download };

struct LinkMessage {
    enum Id {
        RebootComplete,
        ProductInformation,
        ParametersReadOk,
        ParametersWriteComplete,
        ParametersSettingError,
        FlashWriteError,
        AreaWriteUnknownStatus,  // the write-all was stopped
        CaseWriteUnknownStatus,  // the write-all was stopped
        AreaWriteRefused,        // status 1 or 2 for group `group`; the write-all was stopped
        CaseWriteRefused,        // status 1 or 2; the write-all was stopped
        ConnectTimeout,          // a warning
        DesignRefused,           // a warning: Write All sent nothing, see wireProblems
    };
    Id id = RebootComplete;
    ProductInfo product;  // ProductInformation only
    int status = 0;       // the refused status of the *UnknownStatus and *Refused messages
    int group = -1;       // AreaWriteRefused only
    QVector<WireProblem> wireProblems;  // DesignRefused only

    // Shown as warning boxes; every other message is an about box.
    // The sensor refused part of a write: the write failed, whatever follows.
    bool isWriteRefusal() const
    {
        return id == ParametersSettingError || id == FlashWriteError || id == AreaWriteUnknownStatus
            || id == CaseWriteUnknownStatus || id == AreaWriteRefused || id == CaseWriteRefused;
    }
    bool isWarning() const { return id == ConnectTimeout || id == DesignRefused; }
};

// Texts in the application's current language (the installed translator decides), so they are
// built at the moment they are shown.
QString linkMessageTitle(const LinkMessage &message);
QString linkMessageText(const LinkMessage &message);
QString transferTitleText(TransferTitle title);
QString transferCancelText();

class LinkReports final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Shown at every area request; a visible progress stays as it is.
    void progressShown();
    void progressTitleChanged(fieldsmith::TransferTitle title);
    // Groups done so far, 0 to 64.
    void progressChanged(int value);
    void progressClosed();
    void message(const fieldsmith::LinkMessage &message);
};

} // namespace fieldsmith

Q_DECLARE_METATYPE(fieldsmith::LinkMessage)
Q_DECLARE_METATYPE(fieldsmith::TransferTitle)
