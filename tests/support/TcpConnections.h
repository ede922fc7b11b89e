#pragma once

#include <QHostAddress>

// The TCP connections of this network namespace as the kernel lists them (/proc/net/tcp): what a
// client holds open, whatever its peer has noticed.
namespace TcpConnections {
// Connections established from this side to `address`:`port` (IPv4).
int establishedTo(const QHostAddress &address, quint16 port);
} // namespace TcpConnections
