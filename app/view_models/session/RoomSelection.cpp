/*
 * Holds the rooms and picks which of two lists is shown: the user record's own or a separate one,
 * as _shownIsUserRooms says. Readers and editors go through that flag, so moving a list and
 * flipping the flag belong together.
 */
#include "view_models/session/RoomSelection.h"

#include "utilities/RoomListHandover.h"

RoomSelection *RoomSelection::instance()
{
    static RoomSelection *selection = new RoomSelection;
    return selection;
}

// The row model asks deviceDetails() at each read, so it follows the flag without being connected
// anew.
RoomSelection::RoomSelection() : _rooms([this]() -> const QList<RoomListModel> & { return deviceDetails(); })
{
    RoomListHandover::install([] { instance()->handOverToUserDetails(); });
}

const QList<RoomListModel> &RoomSelection::deviceDetails() const
{
    return _shownIsUserRooms ? _userDetails.rooms : _ownDeviceDetails;
}

void RoomSelection::shownListChanged()
{
    _rooms.reload();
    emit deviceDetailsChanged();
}

void RoomSelection::takeLoadedUser(UserDetailsModel user)
{
    _userDetails = std::move(user);
    _ownDeviceDetails.clear();
    _shownIsUserRooms = true;
    shownListChanged();
}

void RoomSelection::replaceUserDetails(UserDetailsModel user)
{
    // The shown list is moved out before the record holding it is overwritten; otherwise the rows
    // on screen would go with it.
    if (_shownIsUserRooms) {
        _ownDeviceDetails = std::move(_userDetails.rooms);
        _shownIsUserRooms = false;
    }
    _userDetails = std::move(user);
}

void RoomSelection::editDeviceDetails(const std::function<void(QList<RoomListModel> &)> &edit)
{
    edit(shownList());
    shownListChanged();
}

void RoomSelection::handOverToUserDetails()
{
    // The separate list is empty in this state, and moving it in would wipe the record's rooms.
    if (_shownIsUserRooms)
        return;
    _userDetails.rooms = std::move(_ownDeviceDetails);
    _ownDeviceDetails.clear();
    // The rows shown are the same ones as before, so no signal is sent.
    _shownIsUserRooms = true;
}

void RoomSelection::setSelectedIndex(int index)
{
    if (_selectedIndex == index)
        return;
    _selectedIndex = index;
    emit selectedIndexChanged();
}

void RoomSelection::setAddresses(
    const QString &ipAddress, const QString &dravikServerAddress, const QString &vistrelAddress)
{
    if (_ipAddress == ipAddress && _dravikServerAddress == dravikServerAddress && _vistrelAddress == vistrelAddress)
        return;
    _ipAddress = ipAddress;
    _dravikServerAddress = dravikServerAddress;
    _vistrelAddress = vistrelAddress;
    emit addressesChanged();
}

void RoomSelection::resetForTesting()
{
    _userDetails = {};
    _ownDeviceDetails.clear();
    _shownIsUserRooms = false;
    setSelectedIndex(-1);
    setAddresses({}, {}, {});
    shownListChanged();
}
