/*
 * Finds the PDF manual for the display language and hands it to the desktop's viewer. One file
 * name is looked for in three folders derived from the two directories passed in, and the first
 * folder that holds it decides the result. Both ways of failing, no file or no viewer, end in a
 * warning and an empty return.
 */
#include "manual_opener.h"

#include "user_prompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace fieldsmith {

QString manualFileName(Language displayLanguage)
{
    return displayLanguage == Language::English ? QStringLiteral("manual_en.pdf") : QStringLiteral("manual_cn.pdf");
}

QStringList manualFolders(const QString &currentDir, const QString &programDir)
{
    const QDir program(programDir);
    // The ".." is folded away so a warning shows a plain path: a program in /opt/x/bin gives
    // /opt/x/share/fieldsmith/manual.
    return {QDir(currentDir).absoluteFilePath(QStringLiteral("manual")),
            program.absoluteFilePath(QStringLiteral("manual")),
            QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/fieldsmith/manual")))};
}

ManualOpener::ManualOpener(QObject *parent)
    : QObject(parent)
    , opener_([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

QString ManualOpener::open(QWidget *parent, Language displayLanguage, const QString &currentDir,
                           const QString &programDir)
{
    const QString name = manualFileName(displayLanguage);
    const QStringList folders = manualFolders(currentDir, programDir);
    for (const QString &folder : folders) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (!file.isFile())
            continue;
        const QString path = file.absoluteFilePath();
        // A failed open ends the search; copies in later folders are not tried.
        if (!opener_(QUrl::fromLocalFile(path))) {
            prompts().warning(parent, tr("Warning"),
                              tr("The manual %1 could not be opened: no program to show PDF files was found.")
                                  .arg(QDir::toNativeSeparators(path)));
            return {};
        }
        return path;
    }
    QStringList shown;
    for (const QString &folder : folders)
        shown << QDir::toNativeSeparators(folder);
    prompts().warning(parent, tr("Warning"),
                      tr("The manual %1 was not found. Looked in:\n%2").arg(name, shown.join(QLatin1Char('\n'))));
    return {};
}

} // namespace fieldsmith
