#include "network_call/UdpQuery.h"

#include "network_call/UdpPeerAddress.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

UdpQuery *UdpQuery::start(
    QObject *owner, const Request &request, AcceptFilter filter, ReplyCallback onReply, TimeoutCallback onTimeout)
{
    auto *query = new UdpQuery(owner, request, std::move(filter), std::move(onReply), std::move(onTimeout));
    if (!query->open()) {
        delete query;
        return nullptr;
    }
    return query;
}

UdpQuery::UdpQuery(
    QObject *owner, const Request &request, AcceptFilter filter, ReplyCallback onReply, TimeoutCallback onTimeout)
    : QObject(owner), _request(request), _filter(std::move(filter)), _onReply(std::move(onReply)),
      _onTimeout(std::move(onTimeout)), _socket(new QUdpSocket(this)), _timer(new QTimer(this))
{
    _timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early and cut off a reply that is still in time.
    _timer->setTimerType(Qt::PreciseTimer);
    connect(_timer, &QTimer::timeout, this, &UdpQuery::timedOut);
    connect(_socket, &QUdpSocket::readyRead, this, &UdpQuery::readDatagrams);
}

bool UdpQuery::open()
{
    const std::optional<QHostAddress> peer = UdpPeerAddress::check(_request.peer, _request.port);
    if (!peer)
        return false;
    _peer = *peer;
    if (!UdpPeerAddress::bind(*_socket, _request.localPort, _request.shareAddress))
        return false;
    _timer->start(_request.timeoutMs);
    if (_socket->writeDatagram(_request.payload, _peer, _request.port) < 0)
        UdpPeerAddress::reportSendFailure(*_socket, _request.port);
    return true;
}

quint16 UdpQuery::localPort() const
{
    return _socket->localPort();
}

void UdpQuery::readDatagrams()
{
    while (!_ended && _socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        // Anybody on the network can send to our port: only the peer we asked may answer.
        if (!datagram.senderAddress().isEqual(_peer, QHostAddress::ConvertV4MappedToIPv4)
            || (_request.requirePeerPort && datagram.senderPort() != _request.port))
            continue;
        _answered = true;
        const QByteArray payload = datagram.data();
        const Verdict verdict = _filter ? _filter(payload) : Verdict::Accept;
        if (verdict == Verdict::Accept) {
            ReplyCallback onReply = std::move(_onReply);
            end(onReply ? std::function<void()>([onReply, payload] { onReply(payload); }) : nullptr);
        } else if (verdict == Verdict::Drop) {
            end(nullptr);
        }
    }
}

void UdpQuery::timedOut()
{
    // A busy event loop can hand out the time-out before a reply that came in time.
    readDatagrams();
    if (_ended)
        return;
    if (_answered || !_onTimeout) {
        end(nullptr);
        return;
    }
    end(std::move(_onTimeout));
}

void UdpQuery::cancel()
{
    _onReply = nullptr;
    _onTimeout = nullptr;
    end(nullptr);
}

void UdpQuery::end(std::function<void()> callback)
{
    if (_ended)
        return;
    _ended = true;
    _timer->stop();
    _socket->close();
    // The callback may delete the owner, and this query with it: nothing here runs after it.
    QMetaObject::invokeMethod(
        this,
        [this, callback = std::move(callback)] {
            QPointer<UdpQuery> self(this);
            deleteLater();
            if (callback)
                callback();
            if (self)
                emit self->finished();
        },
        Qt::QueuedConnection);
}
