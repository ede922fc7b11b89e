#include "LinkChangeWatch.h"

#include <QSocketNotifier>

#include <cerrno>

#ifdef __linux__
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

LinkChangeWatch::LinkChangeWatch(QObject *parent) : QObject(parent)
{
#ifdef __linux__
    _socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (_socket < 0)
        return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(_socket);
        _socket = -1;
        return;
    }
    _notifier = new QSocketNotifier(_socket, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &LinkChangeWatch::drain);
#endif
}

LinkChangeWatch::~LinkChangeWatch()
{
    stop();
}

void LinkChangeWatch::drain()
{
#ifdef __linux__
    // The messages only say that something changed; the interfaces are read afresh anyway. An
    // overflowed socket (ENOBUFS) means changes were missed, which is news as well.
    char buffer[8192];
    bool any = false;
    for (;;) {
        const ssize_t got = ::recv(_socket, buffer, sizeof buffer, 0);
        if (got > 0 || (got < 0 && errno == ENOBUFS)) {
            any = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The socket is of no more use (closed by the kernel, an error): from now on nothing tells
        // of changes, which the owner must learn.
        stop();
        emit failed();
        return;
    }
    if (any)
        emit changed();
#endif
}

void LinkChangeWatch::stop()
{
#ifdef __linux__
    delete _notifier;
    _notifier = nullptr;
    if (_socket >= 0)
        ::close(_socket);
    _socket = -1;
#endif
}
