#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

class QUdpSocket;

// The checks and error reports every UDP exchange shares.
namespace UdpPeerAddress {
// The peer as a dotted-decimal IPv4 literal; none (with a diagnostic line) for anything else,
// an empty text included.
std::optional<QHostAddress> check(const QString &address, quint16 port);

// Binds to 0.0.0.0 and the given port (0: one the system picks), without a proxy. A failure is logged and
// recorded as an unhandled error.
bool bind(QUdpSocket &socket, quint16 localPort, bool shareAddress);
inline bool bindEphemeral(QUdpSocket &socket)
{
    return bind(socket, 0, false);
}

void reportSendFailure(const QUdpSocket &socket, quint16 port);
} // namespace UdpPeerAddress
