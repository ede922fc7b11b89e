#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

// A plug-in library beside the executable that is loaded on first use, so that its heavy
// dependencies (the web engine, the video decoders) cost nothing at start.
class LazyModule
{
public:
    // The module's base name, without the platform's prefix and suffix.
    explicit LazyModule(const char *name)
        : _library(QDir(QCoreApplication::applicationDirPath()).filePath(fileNameOf(QString::fromLatin1(name))))
    {
    }

    // A module at an explicit path (tests load the module from the build tree).
    explicit LazyModule(const QString &path) : _library(path) { }

    static QString fileNameOf(const QString &name)
    {
#ifdef Q_OS_WIN
        return name + QStringLiteral(".dll");
#else
        return QStringLiteral("lib") + name + QStringLiteral(".so");
#endif
    }

    // The named entry, or null with the reason.
    template <typename Function> Function resolve(const char *symbol, QString *error)
    {
        if (!_library.isLoaded() && !_library.load()) {
            if (error)
                *error = _library.errorString();
            return nullptr;
        }
        auto function = reinterpret_cast<Function>(_library.resolve(symbol));
        if (!function && error)
            *error = _library.errorString();
        return function;
    }

    QString fileName() const
    {
        return _library.fileName();
    }
    bool exists() const
    {
        return QLibrary::isLibrary(_library.fileName()) && QFile::exists(_library.fileName());
    }

private:
    QLibrary _library;
};
