#pragma once

#include "model_Class/Device.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One room of a school with its own devices.
struct Room
{
    int roomID = 0;
    QString roomName;
    QList<Device> userDevices;

    static std::optional<Room> fromJson(const QJsonObject &json);

    bool operator==(const Room &) const = default;
};
