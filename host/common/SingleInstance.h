#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running program per user. The first start takes a lock file in the user's runtime folder
// and listens on a local socket beside it; a later start finds the lock taken, connects to that
// socket to ask the running program to come to the front, and ends without touching the
// user's files. A lock or socket left by a killed program is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This process runs the program (also when no runtime folder can be used).
        First,
        // Another process runs the program and was asked to come to the front.
        HandedOver,
        // Another process holds the lock but does not answer.
        Unanswered,
    };

    // `runtimeFolder` is the user's runtime folder (XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString &runtimeFolder, QObject *parent = nullptr);

    Role claim();

signals:
    // A later start asked this one to come to the front.
    void activationRequested();

private:
    void acceptRequests();

    QString _socketPath;
    QLockFile _lock;
    QLocalServer _server;
};
