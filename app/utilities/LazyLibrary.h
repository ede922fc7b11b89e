#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

// A library that the program loads the first time it needs one of its symbols rather than with
// the program, so that the library and the ones it brings cost the start nothing: a library of
// the system (libcurl, libsecret) or a module of the program's own beside its executable (the web
// view, the video player).
class LazyLibrary
{
public:
    // A library of the system: `name` without the platform's prefix and suffix ("curl" for
    // libcurl.so.4), with the major version of its interface.
    LazyLibrary(const QString &name, int version) : _library(name, version) { }
    // A library at a path: a module beside the executable (besideProgram), or one that tests load
    // from the build tree.
    explicit LazyLibrary(const QString &path) : _library(path) { }

    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // Where the program's module of that base name ("veloran_media") lies: beside the executable,
    // under the platform's name for a module.
    static QString besideProgram(const char *name)
    {
#ifdef Q_OS_WIN
        const QString file = QString::fromLatin1(name) + QStringLiteral(".dll");
#else
        const QString file = QStringLiteral("lib") + QString::fromLatin1(name) + QStringLiteral(".so");
#endif
        return QDir(QCoreApplication::applicationDirPath()).filePath(file);
    }

    // Sets `entry` to the library's (or one of its dependencies') symbol, loading the library the
    // first time; false when the library or the symbol is missing (errorString says which).
    template <typename Function> bool resolve(const char *symbol, Function &entry)
    {
        entry = reinterpret_cast<Function>(_library.resolve(symbol));
        if (!entry)
            _error = _library.errorString();
        return entry != nullptr;
    }

    // Why the last symbol asked for (or the library) could not be had.
    QString errorString() const
    {
        return _error;
    }
    QString fileName() const
    {
        return _library.fileName();
    }
    // Whether a library named by its path is there, without loading it.
    bool exists() const
    {
        return QLibrary::isLibrary(_library.fileName()) && QFile::exists(_library.fileName());
    }

private:
    QLibrary _library;
    QString _error;
};
