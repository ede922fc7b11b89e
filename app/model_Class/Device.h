#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One device of a room or of a campus entry, as the cloud lists it.
struct Device
{
    // The types the application acts on; others are listed but not used.
    enum class Kind { Audio, Dravik, Camera, Other };

    QString deviceIP;
    QString deviceType;
    QString tags;

    // Types compare without regard to case ("AUDIO" is the base station too).
    Kind kind() const;

    static std::optional<Device> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Device &) const = default;
};
