/*
 * Flattens an account into the room list, school by school. For each school, build() first fetches
 * the campus devices, then either makes one entry for the campus alone or passes those devices to
 * roomEntry() for each room. The order of schools and rooms is kept.
 */
#include "model_Class/RoomListBuilder.h"

#include <QStringList>

namespace {
// Looks at the first campus entry alone; no entry or no device list gives an empty list, not a
// failure.
QList<Device> campusDevicesOf(const School &school)
{
    if (school.dravikDetails.isEmpty() || !school.dravikDetails.first().userDevices)
        return {};
    return *school.dravikDetails.first().userDevices;
}

RoomListModel roomEntry(const QString &firstName, const School &school, const Room &room,
    const QList<Device> &campusDevices, const QList<RoomListModel> &previousRooms)
{
    QList<Device> devices = campusDevices;
    QStringList types;
    // The campus type (of the last campus device) leads, even when it is empty.
    if (!campusDevices.isEmpty())
        types.append(campusDevices.last().deviceType);
    for (const Device &device : room.userDevices) {
        // A room device without a type is left out of the entry, whereas campus devices are taken
        // over whatever their type.
        if (device.deviceType.isEmpty())
            continue;
        devices.append(device);
        // Repeats are dropped from the text only: with a last campus type A and room types B, A, B
        // the line reads "A, B", while the entry still holds all three room devices.
        if (!types.contains(device.deviceType))
            types.append(device.deviceType);
    }
    RoomListModel entry(firstName, room.roomName, school.schoolName + QLatin1String(", ") + room.roomName,
        types.join(QLatin1String(", ")), devices, room.roomID);
    // The first earlier entry with the same room id supplies the mixer labels; without a match the
    // entry keeps the default ones.
    for (const RoomListModel &previous : previousRooms) {
        if (previous.roomID == room.roomID) {
            entry.copyLabelsFrom(previous);
            break;
        }
    }
    return entry;
}

std::optional<RoomListModel> campusOnlyEntry(
    const QString &firstName, const School &school, const QList<Device> &campusDevices)
{
    if (school.dravikDetails.isEmpty() || campusDevices.isEmpty())
        return std::nullopt;
    const DravikDetails &campus = school.dravikDetails.first();
    const QString roomName = campus.roomName.value_or(QString());
    const QString line = roomName.isEmpty() ? school.schoolName : school.schoolName + QLatin1Char(',') + roomName;
    // The type comes from the first campus device here, whereas roomEntry() uses the last; the
    // emptiness check above is what makes first() valid.
    return RoomListModel(
        firstName, roomName, line, campusDevices.first().deviceType, campusDevices, campus.roomID.value_or(-1));
}
} // namespace

std::optional<UserDetailsModel> RoomListBuilder::build(
    const TorvaneAccountAndDeviceInfo &account, const QList<RoomListModel> &previousRooms)
{
    UserDetailsModel details{account.firstName, account.lastName, account.email, {}};
    for (const School &school : account.schools) {
        const QList<Device> campusDevices = campusDevicesOf(school);
        if (school.rooms.isEmpty()) {
            std::optional<RoomListModel> entry = campusOnlyEntry(account.firstName, school, campusDevices);
            // One such school drops the whole result, including entries already built, so the
            // caller does not get a partial list.
            if (!entry)
                return std::nullopt;
            details.rooms.append(std::move(*entry));
            continue;
        }
        for (const Room &room : school.rooms)
            details.rooms.append(roomEntry(account.firstName, school, room, campusDevices, previousRooms));
    }
    return details;
}
