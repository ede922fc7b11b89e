/*
 * Makes a folder unwritable while an object lives, by one of two ways chosen from the effective
 * user. Ordinary users lose the write permission; root gets a read-only bind mount, provided
 * enterOwnMountNamespace() succeeded earlier. The constructor then tries to create a file and
 * leaves any failure in problem(), which a test should check before relying on the folder. The
 * destructor undoes whichever way was taken.
 */
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
bool ownMountNamespace = false;
} // namespace

void ReadOnlyFolder::enterOwnMountNamespace()
{
    // Mounts made afterwards stay inside this process and go with it.
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        ownMountNamespace = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : _path(path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::geteuid() != 0) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (!ownMountNamespace) {
        _problem = QStringLiteral("root, and no mount namespace of the test's own (unshare needs CAP_SYS_ADMIN)");
        return;
    } else {
        // Two steps are needed, since Linux ignores the read-only flag when a bind mount is first
        // made. If the second fails, _mounted stays true and the destructor still removes the
        // mount.
        _mounted = ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!_mounted
            || ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            _problem
                = QStringLiteral("read-only bind mount failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
    }
    // Tests the effect itself, whichever way was taken above.
    QFile probe(QDir(path).filePath(QStringLiteral(".write-probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        _problem = QStringLiteral("a file can still be created in %1").arg(path);
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (_mounted)
        ::umount2(QFile::encodeName(_path).constData(), MNT_DETACH);
    else if (::geteuid() != 0)
        QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
