#include "SystemTimeZone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
QString failure(const char *step)
{
    return QStringLiteral("%1 failed: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

QString SystemTimeZone::enter()
{
    if (::geteuid() != 0)
        return QStringLiteral("a mount namespace needs root (id -u is %1)").arg(::geteuid());
    if (::unshare(CLONE_NEWNS) != 0)
        return failure("unshare(CLONE_NEWNS)");
    // Nothing mounted here may reach the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failure("making / private");
    // The overlay's writable half lives as long as the process (the folder goes with its /tmp).
    static QTemporaryDir layers;
    if (!layers.isValid() || !QDir(layers.path()).mkpath(QStringLiteral("upper"))
        || !QDir(layers.path()).mkpath(QStringLiteral("work")))
        return QStringLiteral("no folder for the overlay of /etc");
    const QByteArray options = "lowerdir=/etc,upperdir=" + QFile::encodeName(layers.filePath(QStringLiteral("upper")))
        + ",workdir=" + QFile::encodeName(layers.filePath(QStringLiteral("work")));
    if (::mount("overlay", "/etc", "overlay", 0, options.constData()) != 0)
        return failure("mounting an overlay on /etc");
    return {};
}

bool SystemTimeZone::point(const QString &zone)
{
    const QByteArray target = QFile::encodeName(QStringLiteral("/usr/share/zoneinfo/") + zone);
    if (!QFile::exists(QString::fromLocal8Bit(target)))
        return false;
    // A new link renamed over the old one: the setting is never missing in between.
    const char *next = "/etc/.localtime.next";
    ::unlink(next);
    return ::symlink(target.constData(), next) == 0 && std::rename(next, "/etc/localtime") == 0;
}
