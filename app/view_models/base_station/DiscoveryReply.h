#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The base station's answer to "#WHO[];": TAB-separated fields, the model code in the fourth.
namespace DiscoveryReply {
// Each byte one character, trimmed.
QString decode(const QByteArray &datagram);
// At least one TAB and at least 10 characters (of the trimmed text).
bool isValid(const QString &reply);
// The model code of a valid reply, trimmed; "" when the reply has exactly three fields, none
// when it has fewer.
std::optional<QString> modelCode(const QString &reply);
} // namespace DiscoveryReply
