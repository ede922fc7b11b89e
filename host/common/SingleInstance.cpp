#include "SingleInstance.h"

#include "HostTimings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
// The running program's answer: it came to the front.
constexpr char broughtToFront = '1';
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent),
      _socketPath(folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Veloran.socket"))),
      _lock(folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Veloran.lock")))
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
    // Without a usable folder there is nobody to hand over to.
    if (_lock.error() != QLockFile::LockFailedError)
        return Role::First;

    // The holder may have taken the lock a moment ago and not be listening, or not yet be
    // running its event loop; a stopped one takes the connection and never answers.
    const HostTimings &timings = HostTimings::current();
    QElapsedTimer waited;
    waited.start();
    do {
        if (askHolder(int(qMax<qint64>(timings.handoverWaitMs - waited.elapsed(), 1))))
            return Role::HandedOver;
        QThread::msleep(timings.handoverPauseMs);
    } while (waited.elapsed() < timings.handoverWaitMs);
    return Role::Unanswered;
}

bool SingleInstance::askHolder(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(_socketPath);
    if (!socket.waitForConnected(qMin(HostTimings::current().handoverConnectMs, timeoutMs)))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (socket.bytesAvailable() == 0 && waited.elapsed() < timeoutMs) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(timeoutMs - waited.elapsed(), 1))))
            break;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == broughtToFront;
}

qint64 SingleInstance::holderProcess() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return _lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

void SingleInstance::acceptRequests()
{
    // A socket file left by a killed program refuses connections and blocks listen().
    QLocalServer::removeServer(_socketPath);
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        // A connection is the whole request; the answer follows once the window was raised.
        QList<QLocalSocket *> askers;
        while (QLocalSocket *socket = _server.nextPendingConnection())
            askers.append(socket);
        emit activationRequested();
        for (QLocalSocket *socket : askers) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->putChar(broughtToFront);
            socket->flush();
            socket->disconnectFromServer();
            // One that had already gone emits nothing more.
            if (socket->state() == QLocalSocket::UnconnectedState)
                socket->deleteLater();
        }
    });
    _server.listen(_socketPath);
}
