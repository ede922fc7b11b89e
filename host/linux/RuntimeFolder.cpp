/*
 * Picks a folder that can take new files: the runtime folder if access() allows it, else a
 * fallback that is created or checked step by step. The first step that fails fills `problem` and
 * returns an empty string.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString userName()
{
    passwd entry{};
    passwd *found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QFile::decodeName(found->pw_name);
    // Without a name in the user database the numeric id keeps the path distinct for each user.
    return QString::number(::getuid());
}

// Whether a new file can be made there now (a read-only mount refuses it whatever the bits say).
bool takesNewFiles(const QString &folder)
{
    // Making an entry in a folder needs both write and search permission on it.
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
} // namespace

QString RuntimeFolder::fallbackPath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("runtime-") + userName());
}

QString RuntimeFolder::privateFallback(const QString &path, QString *problem)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *problem = QStringLiteral("%1 cannot be made: %2").arg(path, errnoText());
        return QString();
    }
    // Another user may have made it first in the shared temporary folder, or left a link there.
    struct stat info = {};
    // lstat() looks at a link itself, so a link to a folder fails S_ISDIR.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        *problem = QStringLiteral("%1 is not a folder of this user's").arg(path);
        return QString();
    }
    // An existing folder may be too open: 0755 differs from 0700 and is changed, while 0700 needs
    // no call.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        *problem = QStringLiteral("%1 cannot be made private: %2").arg(path, errnoText());
        return QString();
    }
    if (!takesNewFiles(path)) {
        *problem = QStringLiteral("%1 takes no new files: %2").arg(path, errnoText());
        return QString();
    }
    return path;
}

QString RuntimeFolder::forLocks(QString *problem)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (takesNewFiles(runtime))
        return runtime;
    return privateFallback(fallbackPath(), problem);
}
