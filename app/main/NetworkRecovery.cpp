#include "main/NetworkRecovery.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/FutureSteps.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/base_station/BaseStationLink.h"
#include "views/home/HomescreenController.h"

#include <QFuture>

#include <functional>

namespace {
// A home controller of its own for one check; it goes when the check has ended.
void onOwnHomeController(const std::function<QFuture<void>(HomescreenController &)> &check)
{
    auto *controller = new HomescreenController(ConnectionUtil::instance());
    FutureSteps::after(
        check(*controller), controller, [controller](const QFuture<void> &) { controller->deleteLater(); });
}
} // namespace

void NetworkRecovery::run()
{
    // Every recovery of one stretch of being connected is for the same return of the network: a
    // second one (a switch of networks, a notification that came twice) joins the first's
    // requests that are still under way instead of asking the base station again.
    const BaseStationLink::CauseScope cause(BaseStationLink::networkReturn(ConnectionUtil::instance()->linkPeriod()));
    // 1. The base station's presence and 3. the faceplate id land in shared state.
    onOwnHomeController([](HomescreenController &home) { return home.checkBaseStationStatus(); });
    // 2. The status light's presence is a flag of the home controller: the home page's, when
    // there is one, so the Glimra button follows the network's return. Where the home screen is
    // shown, its level is asked for at once too: its "Cannot communicate" message and greyed
    // controls would otherwise wait for the next poll.
    if (HomescreenController *shown = ControllerRegistry::instance()->find<HomescreenController>()) {
        shown->fetchGlimraCheckBody();
        shown->askLevelWhereShown();
    } else {
        onOwnHomeController([](HomescreenController &home) { return home.fetchGlimraCheckBody(); });
    }
    onOwnHomeController([](HomescreenController &home) { return home.corvelStatus(); });

    // 4. The event list, then 5. the Bluetooth pairing state, each on an object of its own; their
    // runs finish on their own, and their results land in the shared device state.
    MicEventViewModel events;
    events.fetchCorvelDeviceEvent();
    MicEventViewModel bluetooth;
    bluetooth.getBluetoothPairState();
}
