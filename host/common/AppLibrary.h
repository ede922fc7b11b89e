#pragma once

#include <QLibrary>
#include <QString>

struct AppEntryArguments;

// The application library data/app.so and its entry.
class AppLibrary
{
public:
    explicit AppLibrary(const QString &path);

    // False, with the reason, when the library is missing or has no entry.
    bool load(QString *error);
    int run(const AppEntryArguments &arguments);

private:
    QLibrary _library;
    int (*_entry)(const AppEntryArguments *) = nullptr;
};
