#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace fieldsmith {

// The one seam for modal UI. The program installs message boxes and file dialogs; the tests
// install a recorder that answers from a script, so the suite never blocks on a dialog.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    virtual void about(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void critical(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // A warning box with explicit buttons, the affirmative first and the one that declines
    // last, no escape button. Returns the index of the button chosen.
    virtual int question(QWidget *parent, const QString &title, const QString &text,
                         const QStringList &buttons) = 0;
    // Empty string when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
};

// The installed prompts. Without an installed one every call warns and declines: no file,
// and question() answers its last button (-1 when it has none).
UserPrompts &prompts();
// Installs `p` (not owned; nullptr restores the warning fallback) and returns the previous one.
UserPrompts *setPrompts(UserPrompts *p);

} // namespace fieldsmith
