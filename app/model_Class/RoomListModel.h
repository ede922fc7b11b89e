#pragma once

#include "model_Class/Device.h"

#include <QList>
#include <QString>

// One selectable room of the room list: what the list shows, the devices to connect to, and the
// mixer's input labels, which live in memory only.
struct RoomListModel
{
    static constexpr const char *defaultAudioIn1Name = "Audio In 1";
    static constexpr const char *defaultAudioIn2Name = "Audio In 2";
    static constexpr const char *defaultAudioIn3Name = "Audio In 3";
    static constexpr const char *defaultUsbName = "USB";

    RoomListModel() = default;
    RoomListModel(QString firstName, QString roomName, QString schoolAndRoomName, QString deviceType,
        QList<Device> deviceIpList, int roomID);

    QString firstName;
    QString roomName;
    // The list's first line: "School, Room" (a campus-only entry: "School,Room", or the school).
    QString schoolAndRoomName;
    // The list's second line: the entry's distinct device types joined by ", ".
    QString deviceType;
    QList<Device> deviceIpList;
    QString audioIn1Name = QString::fromLatin1(defaultAudioIn1Name);
    QString audioIn2Name = QString::fromLatin1(defaultAudioIn2Name);
    QString audioIn3Name = QString::fromLatin1(defaultAudioIn3Name);
    QString usbName = QString::fromLatin1(defaultUsbName);
    // A campus-only entry without a room id has -1.
    int roomID = 0;

    // Takes over the four input labels of another entry (the same room of an earlier list).
    void copyLabelsFrom(const RoomListModel &other);

    bool operator==(const RoomListModel &) const = default;
};
