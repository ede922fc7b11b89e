#pragma once

#include "model_Class/RoomListModel.h"
#include "model_Class/TorvaneAccountAndDeviceInfo.h"
#include "model_Class/UserDetailsModel.h"

#include <QList>

#include <optional>

// Turns the account's schools into the room list: one entry per room, whose devices are the
// school's campus devices followed by the room's own, and one campus-only entry per school
// without rooms.
namespace RoomListBuilder {
// None when a school without rooms has no campus entry or its entry lists no device; the caller
// then keeps its previous list. Labels typed in the mixer are carried over by room id from
// `previousRooms`.
std::optional<UserDetailsModel> build(
    const TorvaneAccountAndDeviceInfo &account, const QList<RoomListModel> &previousRooms);
} // namespace RoomListBuilder
