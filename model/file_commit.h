#pragma once

// Writing a whole file so that it is either complete or not there: the bytes go to a temporary
// file beside it, which replaces the old file only once every byte was written. Every file the
// window or the command line writes (project files, JSON, reports) goes this way. And reading a
// whole small file within a cap, whatever it is: a file, a pipe, a device.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace fieldsmith {

// False with the system's reason (a full disk, no permission ...) in `error`; the old file, if
// any, is then left as it was.
bool commitFile(const QString &path, const QByteArray &bytes, QString *error);

// The same for a file too large to hold in memory at once: `next` fills its argument with the next
// piece and returns false when there is none left.
bool commitFilePieces(const QString &path, const std::function<bool(QByteArray *piece)> &next, QString *error);

// Reads all of the open `file` into `bytes` when it holds at most `limit` bytes. A regular file
// larger than that is refused unread, anything else (a pipe, a device) as soon as more arrived:
// false with the reason ("the file is N bytes; ... at most L bytes ...") in `error`. `what`
// names the kind of file in it ("a design").
bool readWithin(QFile &file, qint64 limit, const QString &what, QByteArray *bytes, QString *error);

} // namespace fieldsmith
