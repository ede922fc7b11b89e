#pragma once

#include <QByteArray>
#include <QString>

// A fire-and-forget datagram: a fresh socket on 0.0.0.0 and a port the system picks, one send,
// closed at once; no reply is read.
namespace UdpDatagram {
// False, with a diagnostic line, when the address is not a dotted-decimal IPv4 literal, the
// socket cannot be bound or the system refuses the datagram: nothing left then.
bool send(const QString &address, quint16 port, const QByteArray &payload);
} // namespace UdpDatagram
