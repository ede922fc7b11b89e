#pragma once

#include "model_Class/School.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The account's schools, rooms and devices (the member "TorvaneAccountAndDeviceInfo" of the
// room-list answer).
struct TorvaneAccountAndDeviceInfo
{
    QString firstName;
    QString lastName;
    QString email;
    QList<School> schools;

    static std::optional<TorvaneAccountAndDeviceInfo> fromJson(const QJsonObject &json);

    bool operator==(const TorvaneAccountAndDeviceInfo &) const = default;
};
