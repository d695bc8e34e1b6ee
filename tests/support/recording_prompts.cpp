/*
 * Stands in for the user in tests. Each prompt call appends a record to `shown`, and no box opens.
 * Questions and file dialogs then take their reply from queues the test filled beforehand, first
 * in first out.
 */
#include "recording_prompts.h"

namespace fieldsmith {

RecordingPrompts::RecordingPrompts()
    : previous_(setPrompts(this))
{
}

// Puts back what the constructor replaced, so nested recorders must be destroyed in reverse order.
// Otherwise the inner one would reinstall a recorder that is already gone.
RecordingPrompts::~RecordingPrompts()
{
    setPrompts(previous_);
}

QStringList RecordingPrompts::log() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.kind + QLatin1Char('|') + s.title + QLatin1Char('|') + s.text;
    return out;
}

void RecordingPrompts::about(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("about"), title, text, {}});
}

void RecordingPrompts::warning(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("warning"), title, text, {}});
}

void RecordingPrompts::critical(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("critical"), title, text, {}});
}

void RecordingPrompts::information(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("information"), title, text, {}});
}

int RecordingPrompts::question(QWidget *, const QString &title, const QString &text, const QStringList &buttons)
{
    shown.append({QStringLiteral("question"), title, text, buttons});
    // An unscripted question picks button 0; `buttons` is not checked against the scripted index.
    return answers.isEmpty() ? 0 : answers.dequeue();
}

QString RecordingPrompts::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    shown.append({QStringLiteral("open"), caption, QString(), {}});
    filters.append(filter);
    dirs.append(dir);
    // Runs before the queue is read, so the hook may still enqueue the path this very dialog
    // returns.
    if (whileFileDialogOpen)
        whileFileDialogOpen();
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString RecordingPrompts::saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    shown.append({QStringLiteral("save"), caption, QString(), {}});
    filters.append(filter);
    dirs.append(dir);
    if (whileFileDialogOpen)
        whileFileDialogOpen();
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

} // namespace fieldsmith
