#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// Device addresses arrive from the cloud, the database, the preferences and typed fields; only a
// canonical dotted-decimal IPv4 literal ("192.168.1.20", no leading zeros, nothing around it)
// goes into a datagram, a URL or a stream address. QHostAddress alone also takes "127.1".
namespace Ipv4Address {
bool isCanonical(const QString &text);
std::optional<QHostAddress> parse(const QString &text);

// "a.b.c.d" or "a.b.c.d:port" (port 1..65535, no leading zeros).
bool isCanonicalWithPort(const QString &text);
} // namespace Ipv4Address
