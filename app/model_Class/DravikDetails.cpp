/*
 * Converts a campus entry between a cloud JSON object and optional members. Reading passes all
 * members through one reader, and writing emits an absent id or name as null.
 */
#include "model_Class/DravikDetails.h"

#include "model_Class/CloudJsonValue.h"
#include "model_Class/CloudRecordReader.h"

#include <QJsonArray>

std::optional<DravikDetails> DravikDetails::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    DravikDetails details;
    details.roomID = reader.optionalInteger("RoomID");
    details.roomName = reader.optionalText("RoomName");
    details.userDevices = reader.optionalList<Device>("userDevices", &Device::fromJson);
    // Checked once after the last read, so a newly added member has to be read above this line.
    if (reader.failed())
        return std::nullopt;
    return details;
}

QJsonObject DravikDetails::toJson() const
{
    QJsonObject json{{QLatin1String("RoomID"), CloudJsonValue::orNull(roomID)},
        {QLatin1String("RoomName"), CloudJsonValue::orNull(roomName)}};
    // None and an empty list stay apart: none omits the key, an empty list writes [].
    if (userDevices) {
        QJsonArray devices;
        for (const Device &device : *userDevices)
            devices.append(device.toJson());
        json.insert(QLatin1String("userDevices"), devices);
    }
    return json;
}
