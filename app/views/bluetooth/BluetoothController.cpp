#include "BluetoothController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/PreferencesStore.h"
#include "view_models/MicEventViewModel.h"

#include <QTimer>

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<BluetoothController>();
}

BluetoothController::BluetoothController(QObject *parent)
    : ControllerWithBackground(parent), _poll(new QTimer(this)), _giveUp(new QTimer(this))
{
    _poll->setInterval(pollIntervalMs);
    connect(_poll, &QTimer::timeout, this, [this] {
        // The fetch's answer lands in the shared device state, whoever asked.
        auto *reader = new MicEventViewModel(this);
        reader->getBluetoothPairState().then(reader, [reader](const QString &) { reader->deleteLater(); });
    });
    _giveUp->setSingleShot(true);
    _giveUp->setInterval(pollGiveUpMs);
    connect(_giveUp, &QTimer::timeout, _poll, &QTimer::stop);
}

void BluetoothController::setIsPairing(bool pairing)
{
    if (_isPairing == pairing)
        return;
    _isPairing = pairing;
    emit isPairingChanged();
}

void BluetoothController::setIsDisconnecting(bool disconnecting)
{
    if (_isDisconnecting == disconnecting)
        return;
    _isDisconnecting = disconnecting;
    emit isDisconnectingChanged();
}

bool BluetoothController::isPolling() const
{
    return _poll->isActive();
}

QFuture<void> BluetoothController::updateBluetoothState()
{
    if (!_poll->isActive()) {
        _poll->start();
        _giveUp->start();
    }
    return QtFuture::makeReadyFuture();
}

void BluetoothController::writeIsDialogShown(bool shown)
{
    if (PreferencesStore *preferences = PreferencesStore::appPreferences())
        preferences->setBool(QStringLiteral("isDialogShown"), shown);
}
