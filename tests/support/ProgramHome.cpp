/*
 * Lays out a throwaway home on disk and describes it to the program through environment variables.
 * The constructor makes the folders, writePreferences() fills a file in them, and environment()
 * points the program there. The program has to end before this object goes, since the folders go
 * with it.
 */
#include "ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

ProgramHome::ProgramHome()
{
    QDir().mkpath(path() + QStringLiteral("/Documents"));
    QDir().mkpath(path() + QStringLiteral("/.local/share/Veloran"));
    QDir().mkpath(runtimeFolder());
    // The XDG rules want the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ProgramHome::path() const
{
    return _folder.filePath(QStringLiteral("home"));
}

QString ProgramHome::runtimeFolder() const
{
    return _folder.filePath(QStringLiteral("run"));
}

QString ProgramHome::preferencesFile() const
{
    return path() + QStringLiteral("/.local/share/Veloran/shared_preferences.json");
}

bool ProgramHome::writePreferences(const QJsonObject &preferences) const
{
    // Opening a file does not create its folder, so this relies on the one made in the
    // constructor; an earlier file is overwritten.
    QFile file(preferencesFile());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(preferences).toJson()) > 0;
}

QProcessEnvironment ProgramHome::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The tests follow the program through its development log, which is off by default.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("veloran.dev.info=true"));
    return environment;
}
