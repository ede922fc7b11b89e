#pragma once

#include "model_Class/RoomListModel.h"
#include "model_Class/UserDetailsModel.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"
#include "view_models/session/RoomListItemModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;

// The process-wide room records of the room selection (`SelectRoomController::userDetails`,
// `deviceDetails`, `selectedIndex` and the addresses of the room being connected), which the
// mixer and the title bar use as well.
//
// After a load the room list shown is the very list of the user record, so the mixer's edits of
// the shown list are the user record's too; replacing the user record (sign-out) lets the shown
// list go its own way until the next load or hand-over.
class RoomSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int roomCount READ roomCount NOTIFY deviceDetailsChanged)
    Q_PROPERTY(RoomListItemModel *rooms READ rooms CONSTANT)
    Q_PROPERTY(QString getIpAddress READ getIpAddress NOTIFY addressesChanged)
    Q_PROPERTY(QString getDravikServerAddress READ getDravikServerAddress NOTIFY addressesChanged)
    Q_PROPERTY(QString getVistrelAddress READ getVistrelAddress NOTIFY addressesChanged)

public:
    static RoomSelection *instance();
    static RoomSelection *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    const UserDetailsModel &userDetails() const { return _userDetails; }
    const QList<RoomListModel> &deviceDetails() const;
    int roomCount() const { return int(deviceDetails().size()); }
    int selectedIndex() const { return _selectedIndex; }
    RoomListItemModel *rooms() { return &_rooms; }

    // A loaded user record: its room list becomes the list shown.
    void takeLoadedUser(UserDetailsModel user);
    // A new user record; the list shown stays as it is.
    void replaceUserDetails(UserDetailsModel user);
    // Changes the list shown in place (the mixer's labels, its placeholder room, emptying it).
    void editDeviceDetails(const std::function<void(QList<RoomListModel> &)> &edit);
    // Makes the list shown the user record's room list again.
    void handOverToUserDetails();
    void setSelectedIndex(int index);

    QString getIpAddress() const { return _ipAddress; }
    QString getDravikServerAddress() const { return _dravikServerAddress; }
    QString getVistrelAddress() const { return _vistrelAddress; }
    void setAddresses(const QString &ipAddress, const QString &dravikServerAddress, const QString &vistrelAddress);

    // Back to the start of a process.
    void resetForTesting();

signals:
    void deviceDetailsChanged();
    void selectedIndexChanged();
    void addressesChanged();

private:
    RoomSelection();
    QList<RoomListModel> &shownList() { return _shownIsUserRooms ? _userDetails.rooms : _ownDeviceDetails; }
    void shownListChanged();

    UserDetailsModel _userDetails;
    QList<RoomListModel> _ownDeviceDetails;
    bool _shownIsUserRooms = false;
    int _selectedIndex = -1;
    QString _ipAddress;
    QString _dravikServerAddress;
    QString _vistrelAddress;
    RoomListItemModel _rooms;
};
