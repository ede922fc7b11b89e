#include "network_call/UdpPeerAddress.h"

#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"
#include "utilities/Ipv4Address.h"

#include <QNetworkProxy>
#include <QUdpSocket>

namespace {
// Addresses come from the cloud, the preferences or a typed field: keep a bad one short in the log.
QString shown(const QString &address)
{
    constexpr qsizetype limit = 64;
    return address.size() > limit ? address.left(limit) + QStringLiteral("…") : address;
}
} // namespace

std::optional<QHostAddress> UdpPeerAddress::check(const QString &address, quint16 port)
{
    std::optional<QHostAddress> peer = Ipv4Address::parse(address);
    if (!peer)
        AppLog::diagnostic(
            QStringLiteral("UDP to port %1 not sent: \"%2\" is not an IPv4 address").arg(port).arg(shown(address)));
    return peer;
}

bool UdpPeerAddress::bind(QUdpSocket &socket, quint16 localPort, bool shareAddress)
{
    const QAbstractSocket::BindMode mode = shareAddress
        ? QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint
        : QAbstractSocket::DefaultForPlatform;
    // Devices are reached directly on the school's network; asking the system for a proxy would
    // cost a proxy lookup on every datagram.
    socket.setProxy(QNetworkProxy::NoProxy);
    if (socket.bind(QHostAddress::AnyIPv4, localPort, mode))
        return true;
    const QString error
        = QStringLiteral("UDP socket on port %1 cannot be bound: %2").arg(localPort).arg(socket.errorString());
    AppLog::diagnostic(error);
    CrashReporting::recordUncaught(error, QString());
    return false;
}

void UdpPeerAddress::reportSendFailure(const QUdpSocket &socket, quint16 port)
{
    AppLog::diagnostic(QStringLiteral("UDP to port %1 failed: %2").arg(port).arg(socket.errorString()));
}
