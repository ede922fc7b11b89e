/*
 * Decodes a discovery answer and extracts its model code; isValid is a separate check that
 * modelCode does not repeat.
 */
#include "view_models/base_station/DiscoveryReply.h"

#include <QList>
#include <QStringView>

QString DiscoveryReply::decode(const QByteArray &datagram)
{
    return QString::fromLatin1(datagram).trimmed();
}

bool DiscoveryReply::isValid(const QString &reply)
{
    return reply.contains(QLatin1Char('\t')) && reply.size() >= 10;
}

std::optional<QString> DiscoveryReply::modelCode(const QString &reply)
{
    const QList<QStringView> fields = QStringView(reply).split(QLatin1Char('\t'));
    if (fields.size() < 3)
        return std::nullopt;
    // Trimming in decode also removes a trailing TAB, so a reply with an empty fourth field
    // arrives here with three.
    if (fields.size() == 3)
        return QString();
    return fields[3].trimmed().toString();
}
