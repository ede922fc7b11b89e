#pragma once

#include "routes/ControllerWithBackground.h"

// The room page's controller as the base-station information page sees it: the refresh of the
// room data and the flags that tell where it stands. The room page's controller is the one
// implementation; it is put through the container, so both pages share the registered one.
class RoomListRefresh : public ControllerWithBackground
{
    Q_OBJECT
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(bool isRoomListLoading READ isRoomListLoading NOTIFY isRoomListLoadingChanged)
    Q_PROPERTY(bool isRoomSettled READ isRoomSettled NOTIFY isRoomSettledChanged)

public:
    using ControllerWithBackground::ControllerWithBackground;

    virtual bool isConnecting() const = 0;
    virtual bool isRoomListLoading() const = 0;
    virtual bool isRoomSettled() const = 0;

    // The list is loaded again as after a sign-in, and a single room, chosen again, replaces
    // every route by the home screen (the home screen below the information page is not stacked
    // twice).
    virtual void refreshFromDeviceInfo() = 0;

signals:
    void isConnectingChanged();
    void isRoomListLoadingChanged();
    void isRoomSettledChanged();
};
