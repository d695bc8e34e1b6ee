/*
 * Passes the program's prompts on to Qt's message boxes and file dialogs, and keeps no state of
 * its own.
 */
#pragma once

#include "user_prompts.h"

namespace fieldsmith {

// The program's prompts: standard message boxes and file dialogs.
class MessageBoxPrompts final : public UserPrompts {
public:
    void about(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    // Returns the index of the clicked button: with "Save" and "Discard", a click on "Discard"
    // gives 1. A result of -1 means none of `buttons` was clicked.
    int question(QWidget *parent, const QString &title, const QString &text,
                 const QStringList &buttons) override;
    // The path is empty when the user cancels.
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
};

} // namespace fieldsmith
