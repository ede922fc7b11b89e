/*
 * Loads a shared library and calls one function in it. load() must succeed before run() can reach
 * the entry, whose pointer is kept between the two.
 */
#include "AppLibrary.h"

#include "platform/AppEntry.h"

#include <QFileInfo>

AppLibrary::AppLibrary(const QString &path) : _library(path) { }

bool AppLibrary::load(QString *error)
{
    if (!QFileInfo::exists(_library.fileName())) {
        *error = QStringLiteral("%1 is missing").arg(_library.fileName());
        return false;
    }
    if (!_library.load()) {
        *error = _library.errorString();
        return false;
    }
    // The cast is unchecked: the exported function must have exactly this signature.
    _entry = reinterpret_cast<AppEntryFunction>(_library.resolve(appEntryName));
    if (!_entry) {
        *error = QStringLiteral("%1 has no entry %2").arg(_library.fileName(), QLatin1String(appEntryName));
        return false;
    }
    return true;
}

int AppLibrary::run(const AppEntryArguments &arguments)
{
    return _entry ? _entry(&arguments) : 1;
}
