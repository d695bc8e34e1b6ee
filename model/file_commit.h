#pragma once

// Writing a whole file so that it is either complete or not there: the bytes go to a temporary
// file beside it, which replaces the old file only once every byte was written. Every file the
// window or the command line writes (project files, JSON, reports) goes this way.

#include <QByteArray>
#include <QString>

namespace fieldsmith {

// False with the system's reason (a full disk, no permission ...) in `error`; the old file, if
// any, is then left as it was.
bool commitFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace fieldsmith
