#pragma once

#include "database/CameraModelClass.h"
#include "model_Class/RoomListModel.h"

#include <QList>
#include <QString>

// What connecting to a room takes from its entry: the base station's, the campus server's and
// the first camera's address, and one camera-table row per camera. Of several base stations or
// campus servers the last one counts; the first camera is the selected one.
struct RoomDeviceAddresses
{
    QString ipAddress;
    QString dravikServerAddress;
    QString vistrelAddress;
    QList<CameraModelClass> cameras;

    static RoomDeviceAddresses of(const RoomListModel &room);
};
