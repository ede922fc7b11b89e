#pragma once

#include <QHostAddress>
#include <QList>

// A listening TCP socket on its own loopback address whose queue of connections is full and is
// never taken from: the system drops every further connection attempt unanswered, so a client's
// connect never completes (as with a host that is down or a firewall that drops).
class UnacceptingListener
{
public:
    explicit UnacceptingListener(const QHostAddress &address);
    ~UnacceptingListener();

    UnacceptingListener(const UnacceptingListener &) = delete;
    UnacceptingListener &operator=(const UnacceptingListener &) = delete;

    // True once the queue is full: a new connection attempt is left unanswered.
    bool isFull() const { return _full; }
    quint16 port() const { return _port; }

private:
    int _listener = -1;
    QList<int> _fillers;
    quint16 _port = 0;
    bool _full = false;
};
