#pragma once

#include "model_Class/RoomListModel.h"

#include <QList>
#include <QString>

// The signed-in user with the account's room list.
struct UserDetailsModel
{
    QString firstName;
    QString lastName;
    QString email;
    QList<RoomListModel> rooms;

    bool operator==(const UserDetailsModel &) const = default;
};
