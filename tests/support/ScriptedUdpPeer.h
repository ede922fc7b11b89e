#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

// A UDP device on its own loopback address: it records every datagram it receives (with its
// source) and answers each request with a scripted list of replies (delays, garbage, silence),
// sent from its own port or, on demand, from another port or another address.
class ScriptedUdpPeer : public QObject
{
    Q_OBJECT

public:
    struct Datagram
    {
        QByteArray payload;
        QHostAddress sender;
        quint16 senderPort = 0;
    };

    struct Reply
    {
        enum class From { Self, OtherPort, OtherAddress };

        QByteArray payload;
        int delayMs = 0;
        From from = From::Self;
    };

    ScriptedUdpPeer(const QHostAddress &address, quint16 port, QObject *parent = nullptr);

    bool isListening() const { return _socket.state() == QAbstractSocket::BoundState; }
    QHostAddress address() const { return _address; }
    quint16 port() const { return _port; }

    // Replies to a request with exactly these bytes; an empty list is silence.
    void script(const QByteArray &request, const QList<Reply> &replies) { _scripts.insert(request, replies); }
    // Replies to every other request (silence unless set).
    void scriptDefault(const QList<Reply> &replies) { _defaultReplies = replies; }
    // Where From::OtherAddress replies come from (another loopback address of the test).
    bool setOtherAddress(const QHostAddress &address);
    quint16 otherPort() const { return _otherPortSocket.localPort(); }

    const QList<Datagram> &received() const { return _received; }
    // The payloads received, in order.
    QList<QByteArray> payloads() const;
    bool waitForDatagrams(qsizetype count, int timeoutMs = 5000);
    // Where that payload first came at or after index `from`; -1 when it has not.
    qsizetype indexOf(const QByteArray &payload, qsizetype from = 0) const;
    // Waits until that payload comes at or after index `from`.
    bool waitForPayload(const QByteArray &payload, int timeoutMs = 5000, qsizetype from = 0);
    void clear() { _received.clear(); }

signals:
    void datagramReceived();

private:
    void readPending();
    void answer(const Datagram &request);
    QUdpSocket &socketFor(Reply::From from);

    QHostAddress _address;
    quint16 _port;
    QUdpSocket _socket;
    QUdpSocket _otherPortSocket;
    QUdpSocket _otherAddressSocket;
    QHash<QByteArray, QList<Reply>> _scripts;
    QList<Reply> _defaultReplies;
    QList<Datagram> _received;
};
