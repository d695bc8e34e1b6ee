#pragma once

#include "user_prompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

namespace fieldsmith {

// Remembers every prompt shown and answers questions and file dialogs from a script.
// Installs itself for its lifetime.
class RecordingPrompts final : public UserPrompts {
public:
    struct Shown {
        QString kind;   // "about", "warning", "critical", "information", "question", "open", "save"
        QString title;
        QString text;
        QStringList buttons;
    };

    RecordingPrompts();
    ~RecordingPrompts() override;

    QList<Shown> shown;
    QQueue<int> answers;        // question(): button index; 0 when the queue is empty
    QQueue<QString> fileNames;  // open/save: chosen path; empty (cancel) when the queue is empty
    QStringList filters;        // open/save: the filter of every file dialog, in order
    QStringList dirs;           // open/save: the folder or file each dialog started at, in order
    std::function<void()> whileFileDialogOpen;  // runs inside every open/save, before it answers

    // Convenience for assertions: "kind|title|text" of every prompt shown, in order.
    QStringList log() const;
    void clear() { shown.clear(); }

    void about(QWidget *, const QString &title, const QString &text) override;
    void warning(QWidget *, const QString &title, const QString &text) override;
    void critical(QWidget *, const QString &title, const QString &text) override;
    void information(QWidget *, const QString &title, const QString &text) override;
    int question(QWidget *, const QString &title, const QString &text, const QStringList &buttons) override;
    QString openFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override;

private:
    UserPrompts *previous_;
};

} // namespace fieldsmith
