#pragma once

#include "model_Class/TorvaneAccountAndDeviceInfo.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Decodes the body text of a cloud answer into its record. Anything that is not a JSON object
// of the record's shape gives none, and the caller treats the answer as failed.
namespace CloudAnswerReader {
std::optional<QJsonObject> objectOf(const QString &body);

template <typename Record> std::optional<Record> read(const QString &body)
{
    const std::optional<QJsonObject> object = objectOf(body);
    return object ? Record::fromJson(*object) : std::nullopt;
}

// The room-list answer carries the record in its member "TorvaneAccountAndDeviceInfo".
std::optional<TorvaneAccountAndDeviceInfo> readRoomList(const QString &body);

// The QR check answers "null" or a blank body until the phone sign-in is complete.
bool isQrSignInPending(const QString &body);
} // namespace CloudAnswerReader
