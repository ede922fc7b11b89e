/*
 * Sends the Bluetooth reset, waits a set delay, then has the pairing object update its state and
 * emits finished(). The pairing object is optional: without one the reset and finished() still
 * take place.
 */
#include "view_models/BluetoothDisconnect.h"

#include "utilities/ConnectionUtil.h"
#include "view_models/BluetoothPairingProgress.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QTimer>

BluetoothDisconnect::BluetoothDisconnect(QObject *parent) : QObject(parent) { }

void BluetoothDisconnect::run(const VolumeLevelsViewModel &commandSender, BluetoothPairingProgress *pairing)
{
    // A call during the delay or without a network is dropped and brings no finished() of its own.
    if (_running || !ConnectionUtil::hasInternetConnection())
        return;
    _running = true;
    // The pairing object may be deleted during the delay; the QPointer is then null and the steps
    // on it are skipped.
    QPointer<BluetoothPairingProgress> guarded(pairing);
    if (pairing)
        pairing->setIsDisconnecting(true);
    commandSender.startBluetoothReset();
    if (pairing) {
        // The reset begins the pairing anew: a poll of an earlier command ends, and the one
        // started below has its own give-up check.
        pairing->stopListeningBluetoothState();
        pairing->setDialogShown(false);
    }
    BluetoothPairingProgress::writeIsDialogShown(false);

    const int delayMs = BaseStationTimings::current().bluetoothDisconnectDelayMs;
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, guarded] {
        // Cleared before finished() is emitted, so a slot may call run() again.
        _running = false;
        if (guarded) {
            guarded->updateBluetoothState();
            guarded->setIsPairing(false);
            guarded->setIsDisconnecting(false);
        }
        emit finished();
    });
}
