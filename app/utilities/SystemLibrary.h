#pragma once

#include <QLibrary>
#include <QString>

// A library of the system that the program loads when it first needs it rather than with the
// program, so that the library and the ones it brings cost the start nothing.
class SystemLibrary
{
public:
    // `name` without the platform's prefix and suffix ("curl" for libcurl.so.4), with the major
    // version of its interface.
    SystemLibrary(const QString &name, int version) : _library(name, version) { }

    SystemLibrary(const SystemLibrary &) = delete;
    SystemLibrary &operator=(const SystemLibrary &) = delete;

    // Sets `entry` to the library's (or one of its dependencies') symbol, loading it the first
    // time; false when the library or the symbol is missing.
    template <typename Function> bool resolve(const char *symbol, Function &entry)
    {
        entry = reinterpret_cast<Function>(_library.resolve(symbol));
        if (!entry && _error.isEmpty())
            _error = _library.errorString();
        return entry != nullptr;
    }

    // Why the first missing symbol (or the library) could not be had; empty when none was.
    QString errorString() const { return _error; }

private:
    QLibrary _library;
    QString _error;
};
