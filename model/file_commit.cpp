#include "file_commit.h"

#include <QSaveFile>

namespace fieldsmith {

namespace {
// Unbuffered, and the rest written again after a short write: a file-size limit or a full disk
// first shortens a write without an error, and only the next write says why.
bool writeWhole(QSaveFile &file, const QByteArray &bytes, QString *error)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written < bytes.size()) {
        *error = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(bytes.size());
        file.cancelWriting();
        return false;
    }
    return true;
}
} // namespace

bool commitFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return commitFilePieces(path, [&bytes, done = false](QByteArray *piece) mutable {
        if (done)
            return false;
        *piece = bytes;
        done = true;
        return true;
    }, error);
}

bool commitFilePieces(const QString &path, const std::function<bool(QByteArray *piece)> &next, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    QByteArray piece;
    while (next(&piece)) {
        if (!writeWhole(file, piece, error))
            return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace fieldsmith
