/*
 * Turns the taps of the pairing page into base station commands and follows the shared pairing
 * state while the page is shown. For Corvel models, pair() marks the state as "pairing", sends the
 * command and schedules the poll; the poll writes its answers to MicEventStore, whose change
 * signal leads to onPairingStateChanged(), which drives the pulse, shows the success dialog and
 * ends the poll. Other models only get the command and a flag. The listener exists between start()
 * and deactivate(), and the controller may vanish earlier, hence the null checks.
 */
#include "views/bluetooth/BluetoothPairingState.h"

#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationModel.h"
#include "view_models/session/DemoModeStore.h"
#include "views/bluetooth/BluetoothController.h"
#include "views/bluetooth/BluetoothTimings.h"

namespace {
const QString paired = QStringLiteral("paired");
const QString pairing = QStringLiteral("pairing");
} // namespace

BluetoothPairingState::BluetoothPairingState(QObject *parent)
    : QObject(parent), _controller(ControllerRegistry::instance()->put<BluetoothController>()),
      // The home screen below has registered its controller; the pairing page only reads it.
      _homeController(ControllerRegistry::instance()->find(QStringLiteral("HomescreenController")))
{
    connect(GetIpAddressFromTextfeild::instance(), &GetIpAddressFromTextfeild::changed, this,
        &BluetoothPairingState::modelChanged);
}

BluetoothPairingState::~BluetoothPairingState()
{
    // This does nothing if the page was never started or has already left the screen; the pulse is
    // disposed of in either case.
    deactivate();
    if (_controller)
        _controller->disposePulse();
}

bool BluetoothPairingState::isCorvelModel()
{
    return BaseStationModel::isCorvel();
}

bool BluetoothPairingState::isZorlaModel()
{
    return BaseStationModel::isModel({"RQ-ZORLA"});
}

void BluetoothPairingState::setDialogOpen(bool open)
{
    if (_dialogOpen == open)
        return;
    _dialogOpen = open;
    emit dialogOpenChanged();
}

void BluetoothPairingState::start()
{
    if (_started || !_controller)
        return;
    _started = true;
    // The pulse has to exist before the listener is connected, because startAnimation() does
    // nothing without it.
    _controller->createPulse();
    _controller->setIsPageActive(true);
    // The page shows the pairing state it finds: nothing is fetched here.
    _bluetoothStateWorker = connect(MicEventStore::instance(), &MicEventStore::bluetoothPairingStateChanged, this,
        &BluetoothPairingState::onPairingStateChanged);
}

void BluetoothPairingState::deactivate()
{
    if (!_started)
        return;
    _started = false;
    // Disconnected ahead of the controller check, so the listener ends even when the controller is
    // already gone.
    disconnect(_bluetoothStateWorker);
    if (!_controller)
        return;
    _controller->setIsPageActive(false);
    _controller->stopAnimation();
    _controller->stopListeningBluetoothState();
    // The steps this page scheduled do not outlive it; a pairing it followed is over, so Pair
    // works again on the next visit.
    _controller->cancelPageSteps();
    _controller->setDialogShown(false);
    _controller->setIsPairing(false);
}

void BluetoothPairingState::pair()
{
    if (isCorvelModel())
        return pairCorvel();
    if (!ConnectionUtil::hasInternetConnection())
        return;
    _commandSender.startBluetoothPairing();
    // The flag is set as soon as the command has been handed over; no answer from the base station
    // is awaited.
    MicEventStore::instance()->setIsRq410BluetoothPaired(true);
}

void BluetoothPairingState::pairCorvel()
{
    if (DemoModeStore::instance()->isDemoMode() || !_controller || _controller->isPairing())
        return;
    // In this state a tap sends no command and starts no poll; it only clears the marks that hold
    // back the dialog.
    if (MicEventStore::instance()->bluetoothPairingState() == paired) {
        // A device is paired already: let the next pairing show its success dialog.
        _controller->setDialogShown(false);
        BluetoothController::writeIsDialogShown(false);
        return;
    }
    if (!ConnectionUtil::hasInternetConnection())
        return;
    _controller->setIsPairing(true);
    // The shared state has to read "pairing" before the poll begins, since the give-up check
    // spares a poll in that state.
    MicEventStore::instance()->setBluetoothPairingState(pairing);
    _controller->startAnimation();
    _commandSender.startBluetoothPairing();
    QPointer<BluetoothController> holder = _controller;
    // With the default waits, the poll starts 1 s after the tap, fetches first at 4 s and meets
    // its give-up check at 11 s.
    _controller->scheduleCommandStep(BluetoothTimings::current().pairDelayMs, [holder] {
        if (holder)
            holder->updateBluetoothState();
    });
    _controller->setDialogShown(false);
    // onPairingStateChanged() shows the dialog only if this preference holds false.
    BluetoothController::writeIsDialogShown(false);
}

void BluetoothPairingState::reset()
{
    if (!ConnectionUtil::hasInternetConnection() || !_controller)
        return;
    _commandSender.startBluetoothReset();
    if (!isCorvelModel()) {
        MicEventStore::instance()->setIsRq410BluetoothPaired(false);
        return;
    }
    _controller->setDialogShown(false);
    QPointer<BluetoothController> holder = _controller;
    // By default the poll starts 3 s after Reset, so its first fetch comes at 6 s. Pair accepts
    // taps again from the start of that poll, without waiting for an answer.
    _controller->scheduleCommandStep(BluetoothTimings::current().resetDelayMs, [holder] {
        if (!holder)
            return;
        holder->updateBluetoothState();
        holder->setIsPairing(false);
    });
}

void BluetoothPairingState::openMixer()
{
    // Without a home controller, or without such a property on it, the mixer opens as not muted.
    const bool muted = _homeController && _homeController->property("isMuted").toBool();
    Router::instance()->toNamed(QString::fromLatin1(mixerRoute), {{QStringLiteral("isMuted"), muted}});
    if (_homeController)
        QMetaObject::invokeMethod(_homeController, "getMasterVolumeData");
}

void BluetoothPairingState::successDialogClosed()
{
    if (!_controller)
        return;
    QPointer<BluetoothController> holder = _controller;
    // A page step, unlike a command step, leaves a running poll and a pending command step alone.
    _controller->schedulePageStep(BluetoothTimings::current().dialogOkDelayMs, [holder] {
        if (!holder)
            return;
        holder->setDialogShown(false);
        holder->setIsPairing(false);
    });
}

void BluetoothPairingState::onPairingStateChanged()
{
    if (!_controller || !_controller->isPageActive())
        return;
    const QString state = MicEventStore::instance()->bluetoothPairingState();
    if (state == pairing) {
        _controller->startAnimation();
        return;
    }
    // Any other state leaves the pulse and the poll as they are.
    if (state != paired)
        return;
    _controller->stopAnimation();
    _controller->setIsPaired(true);
    PreferencesStore *preferences = PreferencesStore::appPreferences();
    // A preference that was never written yields no value, which differs from false, so the dialog
    // stays away then too.
    if (preferences && preferences->getBool(PreferenceKeys::isDialogShown) == std::optional<bool>(false)
        && !_dialogOpen) {
        _controller->setDialogShown(true);
        // Written before the signal, so a further "paired" finds true and does not show the dialog
        // again.
        BluetoothController::writeIsDialogShown(true);
        emit showSuccessDialog();
    }
    _controller->stopListeningBluetoothState();
}
