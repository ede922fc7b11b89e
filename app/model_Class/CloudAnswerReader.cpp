/*
 * Parses a cloud answer's body in stages: objectOf accepts only a JSON object, and readRoomList
 * then unwraps the member that holds the record.
 */
#include "model_Class/CloudAnswerReader.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> CloudAnswerReader::objectOf(const QString &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    // A body such as [1] parses without error but is no object, so it gives none too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<TorvaneAccountAndDeviceInfo> CloudAnswerReader::readRoomList(const QString &body)
{
    const std::optional<QJsonObject> object = objectOf(body);
    if (!object)
        return std::nullopt;
    const QJsonValue member = object->value(QLatin1String("TorvaneAccountAndDeviceInfo"));
    if (!member.isObject())
        return std::nullopt;
    return TorvaneAccountAndDeviceInfo::fromJson(member.toObject());
}

bool CloudAnswerReader::isQrSignInPending(const QString &body)
{
    const QString trimmed = body.trimmed();
    // Trimming makes a "null" followed by a line break count as pending; "{}" does not.
    return trimmed.isEmpty() || trimmed == QLatin1String("null");
}
