#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
// How long a later start waits for a program that holds the lock but is still starting.
constexpr int answerWaitMs = 3000;
constexpr int connectAttemptMs = 250;
} // namespace

SingleInstance::SingleInstance(const QString &runtimeFolder, QObject *parent)
    : QObject(parent),
      _socketPath(runtimeFolder.isEmpty() ? QString() : QDir(runtimeFolder).filePath(QStringLiteral("Veloran.socket"))),
      _lock(runtimeFolder.isEmpty() ? QString() : QDir(runtimeFolder).filePath(QStringLiteral("Veloran.lock")))
{
    // Only a lock whose process is gone is stale, however old it is.
    _lock.setStaleLockTime(0);
}

SingleInstance::Role SingleInstance::claim()
{
    if (_socketPath.isEmpty())
        return Role::First;
    if (_lock.tryLock(0)) {
        acceptRequests();
        return Role::First;
    }
    // Without a usable runtime folder there is nobody to hand over to.
    if (_lock.error() != QLockFile::LockFailedError)
        return Role::First;

    // The holder may have taken the lock a moment ago and not be listening yet.
    QElapsedTimer waited;
    waited.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(_socketPath);
        if (socket.waitForConnected(connectAttemptMs)) {
            socket.disconnectFromServer();
            return Role::HandedOver;
        }
        QThread::msleep(50);
    } while (waited.elapsed() < answerWaitMs);
    return Role::Unanswered;
}

void SingleInstance::acceptRequests()
{
    // A socket file left by a killed program refuses connections and blocks listen().
    QLocalServer::removeServer(_socketPath);
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        // A connection is the whole request.
        while (QLocalSocket *socket = _server.nextPendingConnection())
            socket->deleteLater();
        emit activationRequested();
    });
    _server.listen(_socketPath);
}
