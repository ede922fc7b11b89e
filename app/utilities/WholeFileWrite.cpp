#include "utilities/WholeFileWrite.h"

#include <QSaveFile>

QString WholeFileWrite::replace(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    return replace(path, QList<QByteArrayView>{contents}, permissions);
}

QString WholeFileWrite::replace(
    const QString &path, const QList<QByteArrayView> &pieces, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile (Qt 6.4) whose last flush fails still renames the cut-off
    // file over the old one. Written straight through, every short write is seen here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    file.setPermissions(permissions);
    qint64 total = 0;
    qint64 done = 0;
    for (const QByteArrayView piece : pieces)
        total += piece.size();
    for (const QByteArrayView piece : pieces) {
        if (piece.isEmpty())
            continue;
        // A write cut short by a size limit reports the bytes it wrote and no error.
        const qint64 written = file.write(piece.data(), piece.size());
        if (written > 0)
            done += written;
        if (written != piece.size() || file.error() != QFileDevice::NoError) {
            const QString why = file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("only %1 of %2 bytes could be written").arg(done).arg(total);
            file.cancelWriting();
            return why;
        }
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
