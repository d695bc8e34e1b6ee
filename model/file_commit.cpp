#include "file_commit.h"

#include <QSaveFile>

#include <algorithm>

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

bool readWithin(QFile &file, qint64 limit, const QString &what, QByteArray *bytes, QString *error)
{
    const auto sizeText = [](qint64 n) {
        return n >= 1024 * 1024 && n % (1024 * 1024) == 0 ? QStringLiteral("%1 bytes (%2 MB)").arg(n).arg(n / (1024 * 1024))
                                                           : QStringLiteral("%1 bytes").arg(n);
    };
    if (!file.isSequential() && file.size() > limit) {
        *error = QStringLiteral("the file is %1 bytes; %2 is at most %3, so it is not read")
                     .arg(file.size())
                     .arg(what, sizeText(limit));
        return false;
    }
    bytes->clear();
    // In pieces, never more than one past the limit: a pipe or a device says its size only by
    // ending.
    for (;;) {
        const QByteArray piece = file.read(std::min<qint64>(1 << 20, limit + 1 - bytes->size()));
        if (piece.isEmpty())
            break;
        bytes->append(piece);
        if (bytes->size() > limit) {
            bytes->clear();
            *error = QStringLiteral("more than %1 arrived; %2 is at most that much, so it is not read")
                         .arg(sizeText(limit), what);
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace fieldsmith
