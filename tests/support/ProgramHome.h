#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A home of its own for one run of the real program: HOME with its documents folder, the XDG
// data, configuration and cache folders inside it and a private runtime folder beside it, all in
// a temporary folder that goes with this object.
class ProgramHome
{
public:
    ProgramHome();

    QString path() const;
    QString preferencesFile() const;
    // Writes the preferences file before the start; `preferences` holds the entries as the
    // preferences store writes them ({"type", "value"}).
    bool writePreferences(const QJsonObject &preferences) const;
    // The system's environment with the folders of this home, the xcb platform and the development
    // log turned on.
    QProcessEnvironment environment() const;

private:
    QString runtimeFolder() const;

    QTemporaryDir _folder;
};
