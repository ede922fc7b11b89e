/*
 * Sets up a room entry and carries input labels from one entry to another.
 */
#include "model_Class/RoomListModel.h"

// The labels are not parameters: they start from the defaults in the class until copyLabelsFrom()
// replaces them.
RoomListModel::RoomListModel(QString firstName, QString roomName, QString schoolAndRoomName, QString deviceType,
    QList<Device> deviceIpList, int roomID)
    : firstName(std::move(firstName)), roomName(std::move(roomName)), schoolAndRoomName(std::move(schoolAndRoomName)),
      deviceType(std::move(deviceType)), deviceIpList(std::move(deviceIpList)), roomID(roomID)
{
}

// Ids, texts and devices stay those of this entry.
void RoomListModel::copyLabelsFrom(const RoomListModel &other)
{
    audioIn1Name = other.audioIn1Name;
    audioIn2Name = other.audioIn2Name;
    audioIn3Name = other.audioIn3Name;
    usbName = other.usbName;
}
