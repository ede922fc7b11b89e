#pragma once

#include <QString>

// A folder that this process cannot write into for as long as the object lives. Permission bits
// do not stop root, so as root the folder becomes a read-only bind mount of itself, inside a
// mount namespace that the process entered for itself at its start (enterOwnMountNamespace);
// otherwise its write permission is taken away.
class ReadOnlyFolder
{
public:
    // Call first in main(), before any thread exists; does nothing for other users than root.
    static void enterOwnMountNamespace();

    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // Empty when a file cannot be created in the folder now; else why it still can.
    QString problem() const { return _problem; }

private:
    QString _path;
    bool _mounted = false;
    QString _problem;
};
