#pragma once

#include "model_Class/Devices.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// The base station's device-information document: the units of the audio system.
struct SystemDeviceInfoModel
{
    std::optional<QList<Devices>> devices;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<SystemDeviceInfoModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const SystemDeviceInfoModel &) const = default;
};
