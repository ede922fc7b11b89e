#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QUdpSocket;

// One UDP query: its own socket and its own time-out. It sends once, takes datagrams only from
// the peer it asked (and, when asked to, only from the peer's port), and ends at the first reply
// its filter accepts or drops, or at the time-out; the socket is closed then and the query
// deletes itself. It is a child of its owner, so nothing fires after the owner is gone.
// Callbacks run in a later turn of the event loop than the socket event that caused them.
class UdpQuery : public QObject
{
    Q_OBJECT

public:
    enum class Verdict {
        Accept, // the reply callback gets the datagram; the query ends
        Drop, // an answer without a value ("<Command FAILED>", empty): the query ends
        KeepListening, // counts as heard from the peer, but the query waits on to its time-out
    };

    struct Request
    {
        QString peer; // dotted-decimal IPv4; anything else sends nothing
        quint16 port = 0; // the peer's port
        QByteArray payload;
        int timeoutMs = 3000;
        quint16 localPort = 0; // 0: a port the system picks
        bool shareAddress = false; // let another socket bind the same local port
        bool requirePeerPort = false;
    };

    using AcceptFilter = std::function<Verdict(const QByteArray &datagram)>;
    using ReplyCallback = std::function<void(const QByteArray &datagram)>;
    // Runs at the time-out only when nothing at all was heard from the peer.
    using TimeoutCallback = std::function<void()>;

    // Binds, starts the time-out and sends. Null (nothing sent, a diagnostic line written) when
    // the peer is not an IPv4 literal or the socket cannot be bound. A null filter accepts all.
    static UdpQuery *start(
        QObject *owner, const Request &request, AcceptFilter filter, ReplyCallback onReply, TimeoutCallback onTimeout);

    // A newer query took over this one's time-out: it still closes at its time-out, silently.
    void cancelTimeoutCallback() { _onTimeout = nullptr; }
    // Ends now; no callback runs.
    void cancel();

    bool isAnswered() const { return _answered; }
    quint16 localPort() const;

signals:
    // Once, after the reply or time-out callback, however the query ended (also by cancel()).
    void finished();

private:
    UdpQuery(
        QObject *owner, const Request &request, AcceptFilter filter, ReplyCallback onReply, TimeoutCallback onTimeout);

    bool open();
    void readDatagrams();
    void timedOut();
    // Closes the socket now; the callback (if any), finished() and the deletion follow.
    void end(std::function<void()> callback);

    Request _request;
    QHostAddress _peer;
    AcceptFilter _filter;
    ReplyCallback _onReply;
    TimeoutCallback _onTimeout;
    QUdpSocket *_socket;
    QTimer *_timer;
    bool _answered = false;
    bool _ended = false;
};
