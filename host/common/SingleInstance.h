#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running program per user. The first start takes a lock file in the given folder (the
// user's runtime folder) and listens on a local socket beside it; a later start finds the lock
// taken, connects to that socket and waits for the running program to answer that it has come to
// the front, then ends without touching the user's files. A lock or socket left by a killed
// program is taken over. A program that holds the lock but does not answer (stopped, or hung) is
// reported as such: its socket still takes connections, so a connection alone proves nothing.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This process runs the program (also when no folder for the lock can be used).
        First,
        // Another process runs the program and answered that it came to the front.
        HandedOver,
        // Another process holds the lock but did not answer in time.
        Unanswered,
    };

    // `folder` is where the lock and the socket live; empty: none can be used.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);

    Role claim();
    // The process that holds the lock, as its lock file names it (0 when unknown).
    qint64 holderProcess() const;

signals:
    // A later start asked this one to come to the front; the handlers run before it is answered.
    void activationRequested();

private:
    void acceptRequests();
    bool askHolder(int timeoutMs);

    QString _socketPath;
    QLockFile _lock;
    QLocalServer _server;
};
