/*
 * Sends one datagram from a temporary socket, after checking the address and binding.
 */
#include "network_call/UdpDatagram.h"

#include "network_call/UdpPeerAddress.h"

#include <QUdpSocket>

bool UdpDatagram::send(const QString &address, quint16 port, const QByteArray &payload)
{
    const std::optional<QHostAddress> peer = UdpPeerAddress::check(address, port);
    if (!peer)
        return false;
    QUdpSocket socket;
    if (!UdpPeerAddress::bindEphemeral(socket))
        return false;
    // The result is a byte count or -1, so 0 for an empty payload is a success.
    const bool sent = socket.writeDatagram(payload, *peer, port) >= 0;
    if (!sent)
        UdpPeerAddress::reportSendFailure(socket, port);
    socket.close();
    return sent;
}
