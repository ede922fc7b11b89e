#pragma once

#include "model_Class/RoomListModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rows of the room list as the page's list view reads them: one per entry of the room
// list, with the two lines it shows.
class RoomListItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the room selection's list")

public:
    enum Role { SchoolAndRoomNameRole = Qt::UserRole + 1, DeviceTypeRole };

    using Source = std::function<const QList<RoomListModel> &()>;
    explicit RoomListItemModel(Source source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The source list changed: the rows are read again.
    void reload();

private:
    Source _source;
};
