#pragma once

#include <QString>

namespace fieldsmith {

// Where the file dialogs start: the folder of the file last opened or saved through any of them,
// kept between runs in the settings store. Empty until a file was chosen once.
QString lastFolder();
// `path` (a file) was opened or saved: its folder is where the next dialog starts.
void rememberFolderOf(const QString &path);

} // namespace fieldsmith
