#include "TcpConnections.h"

#include <QFile>
#include <QList>
#include <QtEndian>

int TcpConnections::establishedTo(const QHostAddress &address, quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    // The kernel writes the address as the number its network-order bytes make on this machine.
    const QByteArray remote
        = QByteArray::number(qToBigEndian(address.toIPv4Address()), 16).rightJustified(8, '0').toUpper() + ':'
        + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
    constexpr QByteArrayView established = "01";
    int count = 0;
    // "sl local_address rem_address st ...", one connection a line after the heading.
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields.at(2) == remote && fields.at(3) == established)
            ++count;
    }
    return count;
}
