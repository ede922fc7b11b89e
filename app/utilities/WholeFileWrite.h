#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QList>
#include <QString>

// Replaces a file with new contents only when all of them reached the disk: the bytes go to a
// new file beside the old one, which takes the old one's name once it is complete and synced. A
// write that fails part-way (a full disk, a file-size limit, an I/O error) leaves the old file as
// it was.
namespace WholeFileWrite {
// Empty on success; else why the file was left as it was.
QString replace(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions);
// The same for contents in pieces, written one after the other without being joined first.
QString replace(const QString &path, const QList<QByteArrayView> &pieces, QFileDevice::Permissions permissions);
} // namespace WholeFileWrite
