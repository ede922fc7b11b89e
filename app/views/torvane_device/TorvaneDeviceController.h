#pragma once

#include "routes/ControllerWithBackground.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class HomeStatusLight;
class RoomListRefresh;

// Controller of the base-station information page: the system information of the base
// station, the room list behind "Change Room", and the refresh of the room data.
class TorvaneDeviceController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(bool hasSystemDevice READ hasSystemDevice NOTIFY systemInfoChanged)
    Q_PROPERTY(QStringList systemInfoLines READ systemInfoLines NOTIFY systemInfoChanged)
    Q_PROPERTY(QObject *roomController READ roomControllerObject NOTIFY roomControllerChanged)

public:
    explicit TorvaneDeviceController(QObject *parent = nullptr);

    void onReady() override;

    // The device-information document lists a unit: the page then shows the block beside
    // "Change Room".
    bool hasSystemDevice() const;
    // Shown while the last device-information fetch succeeded.
    QStringList systemInfoLines() const;
    RoomListRefresh *roomController() const { return _roomController; }
    QObject *roomControllerObject() const;

    // A page object was made: it takes the room list's controller (a new one loads the list)
    // and the home controller.
    Q_INVOKABLE void pageOpened();
    // The cards of the room's devices as they stand now; the page keeps them while it is open.
    Q_INVOKABLE static QVariantList deviceCards();

    QFuture<void> getSystemDeviceInfo();
    // The title bar's refresh icon.
    Q_INVOKABLE void refresh();
    // The "Change Room" button.
    Q_INVOKABLE void changeRoom();

signals:
    void systemInfoChanged();
    void roomControllerChanged();

private:
    // Once the room list was loaded again and no room is being connected or was connected, what
    // the refresh cleared is read again.
    void checkRefreshEnded();

    QPointer<RoomListRefresh> _roomController;
    QPointer<HomeStatusLight> _homeController;
    bool _refreshing = false;
};
