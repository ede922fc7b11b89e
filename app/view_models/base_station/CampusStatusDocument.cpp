/*
 * Builds the address of the campus server's status page and judges from the fetched XML whether
 * the server is up. The document is converted to JSON first, so the judgement rests on the type
 * and content of one value.
 */
#include "view_models/base_station/CampusStatusDocument.h"

#include "utilities/Ipv4Address.h"
#include "utilities/XmlToJson.h"

#include <QJsonArray>
#include <QJsonObject>

QUrl CampusStatusDocument::statusUrl(const QString &campusServerAddress)
{
    // The address is pasted into the URL as text, so its form is checked beforehand; callers must
    // test the result for validity.
    if (!Ipv4Address::isCanonicalWithPort(campusServerAddress))
        return {};
    return QUrl(QStringLiteral("http://") + campusServerAddress + QLatin1String(statusPath));
}

std::optional<bool> CampusStatusDocument::getDravikStatusCode(const QString &document)
{
    const std::optional<QJsonObject> json = XmlToJson::convert(document);
    if (!json)
        return std::nullopt;
    const QJsonValue morvath = json->value(QLatin1String("morvath"));
    // The type decides which emptiness test applies; none is kept apart from false, so callers can
    // tell an unusable document from an empty value.
    switch (morvath.type()) {
    case QJsonValue::String:
        return !morvath.toString().isEmpty();
    case QJsonValue::Object:
        return !morvath.toObject().isEmpty();
    case QJsonValue::Array:
        return !morvath.toArray().isEmpty();
    default:
        // Missing (undefined), an empty element (null), or a number or flag no converter makes.
        return std::nullopt;
    }
}
