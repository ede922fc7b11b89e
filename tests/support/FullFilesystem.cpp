/*
 * Makes writes fail for lack of room, either by a file-size limit on the process or by a small
 * tmpfs that is then filled. mountTmpfs goes before fill on the same folder, or fill would use up
 * the filesystem underneath.
 */
#include "FullFilesystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

void FullFilesystem::limitFileSize(qint64 bytes)
{
    // By default this signal ends the process at the first write past the limit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard one keeps the value just read.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

QString FullFilesystem::mountTmpfs(const QString &folder, qint64 bytes)
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting a tmpfs needs root");
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        return QStringLiteral("tmpfs mount failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

QString FullFilesystem::fill(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return QStringLiteral("filler cannot be made: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    const QByteArray block(4096, 'f');
    // Whole blocks, then what fits of one more byte at a time, until the filesystem refuses.
    for (qsizetype chunk : {block.size(), qsizetype(1)}) {
        // A short or failed write ends each round, so single bytes use up what a 4096-byte block
        // could not.
        while (::write(fd, block.constData(), size_t(chunk)) == ssize_t(chunk)) { }
    }
    // Saved before close, which may overwrite it. The filler file stays, since removing it would
    // free the space again.
    const int error = errno;
    ::close(fd);
    if (error != ENOSPC)
        return QStringLiteral("filler stopped early: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    return QString();
}
