#pragma once

#include "language.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace fieldsmith {

// The manual's file name for a display language.
QString manualFileName(Language displayLanguage);

// The folders searched for the manual, in order: ./manual of the current directory, then beside
// the program, then the program's install location.
QStringList manualFolders(const QString &currentDir, const QString &programDir);

// Opens the user manual in the display language through the desktop, and says so when it is
// nowhere to be found or nothing can show it.
class ManualOpener : public QObject {
    Q_OBJECT
public:
    // Hands a local file URL to whatever shows it; false when nothing could.
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit ManualOpener(QObject *parent = nullptr);

    // Tests put their own opener here, so no viewer is ever started.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // Messages go through UserPrompts with `parent`. Returns the file opened, empty when none.
    QString open(QWidget *parent, Language displayLanguage, const QString &currentDir, const QString &programDir);

private:
    UrlOpener opener_;
};

} // namespace fieldsmith
