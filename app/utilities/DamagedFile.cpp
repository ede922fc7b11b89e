#include "utilities/DamagedFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString DamagedFile::keepAside(const QString &path, const QStringList &companionEndings)
{
    const QString aside = path + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    // A plain rename, for a directory in the file's place as well; never a copy.
    QDir folder;
    if (!folder.rename(path, aside))
        return QString();
    for (const QString &ending : companionEndings) {
        if (QFileInfo::exists(path + ending))
            folder.rename(path + ending, aside + ending);
    }
    return aside;
}
