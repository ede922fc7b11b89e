/*
 * Presents a room list owned elsewhere as a flat Qt list model. No rows are kept here: row count
 * and texts ask the source function at each call, so whoever changes the list must call reload()
 * afterwards.
 */
#include "view_models/session/RoomListItemModel.h"

RoomListItemModel::RoomListItemModel(Source source, QObject *parent)
    : QAbstractListModel(parent), _source(std::move(source))
{
}

int RoomListItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_source().size());
}

QVariant RoomListItemModel::data(const QModelIndex &index, int role) const
{
    const QList<RoomListModel> &rooms = _source();
    if (!index.isValid() || index.row() >= rooms.size())
        return {};
    const RoomListModel &room = rooms.at(index.row());
    switch (role) {
    case SchoolAndRoomNameRole:
        return room.schoolAndRoomName;
    case DeviceTypeRole:
        return room.deviceType;
    default:
        return {};
    }
}

QHash<int, QByteArray> RoomListItemModel::roleNames() const
{
    return {{SchoolAndRoomNameRole, "schoolAndRoomName"}, {DeviceTypeRole, "deviceType"}};
}

void RoomListItemModel::reload()
{
    // The source has changed already, so the reset brackets nothing; it only makes views ask
    // again.
    beginResetModel();
    endResetModel();
}
