/*
 * Builds a room from cloud JSON, reading its members before the one failure check.
 */
#include "model_Class/Room.h"

#include "model_Class/CloudRecordReader.h"

std::optional<Room> Room::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    Room room;
    room.roomID = reader.optionalInteger("RoomID").value_or(0);
    room.roomName = reader.text("RoomName");
    room.userDevices = reader.list<Device>("userDevices", &Device::fromJson);
    // The reader remembers failures, so this check must follow the last read.
    if (reader.failed())
        return std::nullopt;
    return room;
}
