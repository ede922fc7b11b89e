#pragma once

#include "model_Class/DravikDetails.h"
#include "model_Class/Room.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One school of the account: its rooms and its campus entries.
struct School
{
    QString schoolName;
    QList<Room> rooms;
    QList<DravikDetails> dravikDetails;

    static std::optional<School> fromJson(const QJsonObject &json);

    bool operator==(const School &) const = default;
};
