/*
 * Plays a UDP device from a script keyed by the exact bytes of a request. Arriving datagrams are
 * read in a loop, recorded, announced by signal and then answered, and the waiting methods simply
 * watch the record grow. Three sockets serve the replies: the main one, one on another port and
 * one on another address, the last usable only after setOtherAddress().
 */
#include "ScriptedUdpPeer.h"
#include "TestTimeouts.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>

#include <algorithm>

ScriptedUdpPeer::ScriptedUdpPeer(const QHostAddress &address, quint16 port, QObject *parent)
    : QObject(parent), _address(address), _port(port)
{
    // Shared, so that a probe on the wildcard address and this port can bind beside it.
    _socket.bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    // Port 0 lets the system choose a free one, which otherPort() reports.
    _otherPortSocket.bind(address, 0);
    connect(&_socket, &QUdpSocket::readyRead, this, &ScriptedUdpPeer::readPending);
}

bool ScriptedUdpPeer::setOtherAddress(const QHostAddress &address)
{
    // Closing first allows a second call with a new address. The port stays that of the main
    // socket, so only the address differs.
    _otherAddressSocket.close();
    return _otherAddressSocket.bind(address, _port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

bool ScriptedUdpPeer::waitForDatagrams(qsizetype count, int timeoutMs)
{
    return TestTimeouts::waitFor([&] { return _received.size() >= count; }, timeoutMs);
}

qsizetype ScriptedUdpPeer::indexOf(const QByteArray &payload, qsizetype from) const
{
    // A negative start counts as 0, and one past the end finds nothing. Indices begin again at 0
    // after clear().
    for (qsizetype i = std::max<qsizetype>(from, 0); i < _received.size(); ++i) {
        if (_received.at(i).payload == payload)
            return i;
    }
    return -1;
}

bool ScriptedUdpPeer::waitForPayload(const QByteArray &payload, int timeoutMs, qsizetype from)
{
    return TestTimeouts::waitFor([&] { return indexOf(payload, from) >= 0; }, timeoutMs);
}

QList<QByteArray> ScriptedUdpPeer::payloads() const
{
    QList<QByteArray> result;
    for (const Datagram &datagram : _received)
        result.append(datagram.payload);
    return result;
}

void ScriptedUdpPeer::readPending()
{
    // One readyRead can stand for several datagrams, so the queue is emptied each time.
    while (_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket.receiveDatagram();
        if (!datagram.isValid())
            break;
        const Datagram entry{datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort())};
        // Stored before the signal, so a slot already finds it in received(). The answer uses the
        // local copy and still works if the slot calls clear().
        _received.append(entry);
        emit datagramReceived();
        answer(entry);
    }
}

QUdpSocket &ScriptedUdpPeer::socketFor(Reply::From from)
{
    switch (from) {
    case Reply::From::OtherPort:
        return _otherPortSocket;
    case Reply::From::OtherAddress:
        return _otherAddressSocket;
    case Reply::From::Self:
        break;
    }
    return _socket;
}

void ScriptedUdpPeer::answer(const Datagram &request)
{
    const auto script = _scripts.constFind(request.payload);
    // A request scripted with an empty list stays silent; the default replies apply only when it
    // has no entry at all.
    const QList<Reply> replies = script != _scripts.constEnd() ? *script : _defaultReplies;
    for (const Reply &reply : replies) {
        // Captures copies, because a delayed reply is sent after this function has returned. The
        // socket is chosen at sending time.
        auto send = [this, reply, request] {
            socketFor(reply.from).writeDatagram(reply.payload, request.sender, request.senderPort);
        };
        // Each delay counts from the request, not from the reply before: delays of 0, 50 and 50
        // send one at once and two after about 50 ms.
        if (reply.delayMs <= 0)
            send();
        else
            QTimer::singleShot(reply.delayMs, this, send);
    }
}
