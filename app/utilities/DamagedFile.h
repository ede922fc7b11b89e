#pragma once

#include <QString>
#include <QStringList>

// A stored file that cannot be used is kept for inspection under a dated name beside it, so that
// a fresh one can take its place.
namespace DamagedFile {
// Renames the file, and each companion (a name ending that follows the file's name, such as a
// database's "-journal") that exists, to "<name>.corrupt-<UTC time><ending>"; gives the file's
// new path, or an empty text when it could not be renamed.
QString keepAside(const QString &path, const QStringList &companionEndings = {});
} // namespace DamagedFile
