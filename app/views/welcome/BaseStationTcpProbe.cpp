#include "views/welcome/BaseStationTcpProbe.h"

#include "view_models/base_station/BaseStationCommand.h"
#include "views/welcome/WelcomeTimings.h"

#include <QNetworkProxy>

BaseStationTcpProbe::BaseStationTcpProbe(QObject *parent) : QObject(parent), _socket(this), _timer(this)
{
    // Base stations are on the school's network: never through a proxy.
    _socket.setProxy(QNetworkProxy::NoProxy);
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &BaseStationTcpProbe::attemptFailed);
    // The socket's own signals are answered in a later turn: a socket must not be reopened or
    // closed from inside its own signal.
    // Each event belongs to the attempt it happened in; a later attempt ignores it.
    connect(&_socket, &QTcpSocket::connected, this, [this] { later(&BaseStationTcpProbe::connected); });
    connect(&_socket, &QTcpSocket::errorOccurred, this, [this] { later(&BaseStationTcpProbe::attemptFailed); });
    connect(&_socket, &QTcpSocket::readyRead, this, [this] { later(&BaseStationTcpProbe::readAnswer); });
}

void BaseStationTcpProbe::later(void (BaseStationTcpProbe::*step)())
{
    QMetaObject::invokeMethod(
        this,
        [this, step, attempt = _attempt] {
            if (attempt == _attempt)
                (this->*step)();
        },
        Qt::QueuedConnection);
}

void BaseStationTcpProbe::start(const QString &address, quint16 port)
{
    close();
    _address = address;
    _port = port;
    _phase = Phase::Testing;
    _attemptsLeft = WelcomeTimings::current().attempts;
    attempt();
}

void BaseStationTcpProbe::close()
{
    ++_attempt;
    _phase = Phase::Idle;
    _timer.stop();
    _socket.abort();
}

void BaseStationTcpProbe::attempt()
{
    --_attemptsLeft;
    ++_attempt;
    _socket.abort();
    _timer.start(WelcomeTimings::current().connectTimeoutMs);
    _socket.connectToHost(_address, _port);
}

void BaseStationTcpProbe::attemptFailed()
{
    if (_phase == Phase::Idle)
        return;
    if (_phase == Phase::Waiting || _attemptsLeft <= 0) {
        fail();
        return;
    }
    attempt();
}

void BaseStationTcpProbe::connected()
{
    _timer.stop();
    if (_phase == Phase::Testing) {
        // Reachable: the test's connection is closed and a fresh one kept.
        _socket.abort();
        _phase = Phase::Connecting;
        _attemptsLeft = WelcomeTimings::current().attempts;
        attempt();
        return;
    }
    if (_phase != Phase::Connecting)
        return;
    _phase = Phase::Waiting;
    _timer.start(WelcomeTimings::current().answerTimeoutMs);
    _socket.write(BaseStationCommand::masterQuery());
}

void BaseStationTcpProbe::readAnswer()
{
    if (_phase != Phase::Waiting)
        return;
    const QByteArray data = _socket.readAll();
    if (data.isEmpty())
        return;
    close();
    emit answered(QString::fromUtf8(data));
}

void BaseStationTcpProbe::fail()
{
    close();
    emit failed();
}
