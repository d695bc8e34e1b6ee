#pragma once

#include <QIcon>
#include <QString>

class QObject;

namespace fieldsmith {

// An icon whose picture file is read when it is first drawn or measured, not when it is made:
// a window's menus and hidden pages hold many icons that its first paint never shows.
QIcon lazyIcon(const QString &file);

// Gives every object under `root` (and `root`) that names a picture in its "iconFile" property
// that picture as its icon, read lazily. The forms declare their icons this way.
void applyDeclaredIcons(QObject *root);

} // namespace fieldsmith
