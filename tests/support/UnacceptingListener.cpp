#include "UnacceptingListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Whether a non-blocking connect of `socket` completed within the wait.
bool connectsWithin(int socket, int waitMs)
{
    pollfd polled{socket, POLLOUT, 0};
    if (::poll(&polled, 1, waitMs) != 1)
        return false;
    int error = 0;
    socklen_t length = sizeof(error);
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}
} // namespace

UnacceptingListener::UnacceptingListener(const QHostAddress &address)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address.toIPv4Address());
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = sizeof(local);
    // A backlog of 0 holds one connection that completed and was not taken.
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0
        || ::listen(_listener, 0) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return;
    _port = ntohs(local.sin_port);
    // Connections that complete fill the queue; the first that does not shows it is full.
    for (int attempt = 0; attempt < 8 && !_full; ++attempt) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (filler < 0)
            return;
        _fillers.append(filler);
        if (::connect(filler, reinterpret_cast<sockaddr *>(&local), sizeof(local)) == 0)
            continue;
        if (errno != EINPROGRESS)
            return;
        _full = !connectsWithin(filler, 200);
    }
}

UnacceptingListener::~UnacceptingListener()
{
    for (const int filler : std::as_const(_fillers))
        ::close(filler);
    if (_listener >= 0)
        ::close(_listener);
}
