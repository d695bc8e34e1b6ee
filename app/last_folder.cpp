/*
 * Keeps a single folder path in the settings store; both functions open it under the same names
 * and key.
 */
#include "last_folder.h"

#include "preferences_controller.h"

#include <QFileInfo>
#include <QSettings>

namespace fieldsmith {

namespace {
const QString LastFolderKey = QStringLiteral("lastFolder");
}

QString lastFolder()
{
    QSettings settings(PreferencesController::Organization, PreferencesController::Application);
    return settings.value(LastFolderKey).toString();
}

void rememberFolderOf(const QString &path)
{
    if (path.isEmpty())
        return;
    QSettings settings(PreferencesController::Organization, PreferencesController::Application);
    // Only the folder is kept: for /work/a/plan.x the value is /work/a.
    settings.setValue(LastFolderKey, QFileInfo(path).absolutePath());
}

} // namespace fieldsmith
