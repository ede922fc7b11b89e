/*
 * Feeds the base-station page from shared stores and runs its refresh. Opening the page picks up
 * the room list's controller, whose two signals later tell when a refresh has ended. A refresh
 * clears the shared state, reloads the rooms, and then reads the status, faceplate and system
 * information again, unless a room has been settled by then. pageOpened() must have run before
 * refresh() has any effect.
 */
#include "views/torvane_device/TorvaneDeviceController.h"

#include "routes/ControllerRegistry.h"
#include "routes/RoomRoute.h"
#include "utilities/FutureSteps.h"
#include "view_models/CorvelStore.h"
#include "view_models/CorvelViewModel.h"
#include "view_models/DeviceListModel.h"
#include "view_models/HomeStatusLight.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/session/RoomListRefresh.h"
#include "views/torvane_device/SystemInfoText.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<TorvaneDeviceController>();
}

TorvaneDeviceController::TorvaneDeviceController(QObject *parent) : ControllerWithBackground(parent)
{
    // The text lines depend on both the document and its success flag, so a change of either makes
    // the page read them again.
    MicEventStore *devices = MicEventStore::instance();
    connect(devices, &MicEventStore::systemDeviceInfoModelChanged, this, &TorvaneDeviceController::systemInfoChanged);
    connect(devices, &MicEventStore::isSystemDeviceInfoChanged, this, &TorvaneDeviceController::systemInfoChanged);
}

void TorvaneDeviceController::onReady()
{
    getBackgroundImage();
    getSystemDeviceInfo();
}

QFuture<void> TorvaneDeviceController::getSystemDeviceInfo()
{
    return MicEventViewModel().fetchSystemDeviceInfo();
}

bool TorvaneDeviceController::hasSystemDevice() const
{
    const std::optional<SystemDeviceInfoModel> &info = MicEventStore::instance()->systemDeviceInfoModel();
    return info && info->devices && !info->devices->isEmpty();
}

// Stricter than hasSystemDevice(), which looks at the document alone: with the flag unset, a
// listed unit still gives no lines.
QStringList TorvaneDeviceController::systemInfoLines() const
{
    const MicEventStore *devices = MicEventStore::instance();
    if (!devices->isSystemDeviceInfo())
        return {};
    return SystemInfoText::lines(devices->systemDeviceInfoModel());
}

QObject *TorvaneDeviceController::roomControllerObject() const
{
    return _roomController.data();
}

void TorvaneDeviceController::pageOpened()
{
    ControllerRegistry *registry = ControllerRegistry::instance();
    _homeController = registry->findImplementation<HomeStatusLight>();
    // The page can be opened again on the same controller; without this, each change would call
    // the check twice.
    if (_roomController)
        disconnect(_roomController, nullptr, this, nullptr);
    _roomController = registry->putImplementation<RoomListRefresh>();
    connect(
        _roomController, &RoomListRefresh::isRoomListLoadingChanged, this, &TorvaneDeviceController::checkRefreshEnded);
    connect(_roomController, &RoomListRefresh::isConnectingChanged, this, &TorvaneDeviceController::checkRefreshEnded);
    emit roomControllerChanged();
}

QVariantList TorvaneDeviceController::deviceCards()
{
    QVariantList cards;
    for (const DeviceListModel &card : DeviceListModel::fetchDeviceList())
        cards.append(card.toVariant());
    return cards;
}

void TorvaneDeviceController::refresh()
{
    // Left before anything is cleared, because without the room controller nothing would fill the
    // state again.
    if (!_roomController)
        return;
    if (_homeController)
        _homeController->setStatusLightPresent(false);
    MicEventStore::instance()->clearForDeviceInfoRefresh();
    // -1 is neither 2 nor 3, the ids DeviceCardLayout treats as horizontal.
    CorvelStore::instance()->setFacePlateID(-1);
    // Set before the reload starts, since its signals may arrive during the call and the check
    // ignores them while the flag is off.
    _refreshing = true;
    _roomController->refreshFromDeviceInfo();
}

void TorvaneDeviceController::checkRefreshEnded()
{
    // A single room chosen again is being connected; once its base station answered, the home
    // screen is built anew and reads all of it itself.
    if (!_refreshing || _roomController->isRoomListLoading() || _roomController->isConnecting()
        || _roomController->isRoomSettled())
        return;
    // Cleared first, so later loading or connecting changes do not repeat the reads.
    _refreshing = false;
    if (_homeController)
        _homeController->fetchGlimraCheckBody();
    // The reader answers only while it lives.
    auto *faceplate = new CorvelViewModel(this);
    // Released through the event loop, because this runs in the reader's own continuation. As its
    // parent, the controller deletes it if the page's controller goes first.
    FutureSteps::after(
        faceplate->fetchCorvelDevice(), faceplate, [faceplate](const auto &) { faceplate->deleteLater(); });
    getSystemDeviceInfo();
}

void TorvaneDeviceController::changeRoom()
{
    RoomRoute::push(false, false);
}
