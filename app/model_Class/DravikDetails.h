#pragma once

#include "model_Class/Device.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A school's campus entry: the campus communication server and the school-wide devices.
struct DravikDetails
{
    std::optional<int> roomID;
    std::optional<QString> roomName;
    // None when the answer has no device list (or null); distinct from an empty list.
    std::optional<QList<Device>> userDevices;

    static std::optional<DravikDetails> fromJson(const QJsonObject &json);
    // "userDevices" only when the list exists.
    QJsonObject toJson() const;

    bool operator==(const DravikDetails &) const = default;
};
