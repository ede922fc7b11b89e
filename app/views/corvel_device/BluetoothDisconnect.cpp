#include "BluetoothDisconnect.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/bluetooth/BluetoothController.h"

#include <QTimer>

BluetoothDisconnect::BluetoothDisconnect(QObject *parent) : QObject(parent) { }

BluetoothController *BluetoothDisconnect::putHolder()
{
    return ControllerRegistry::instance()->put<BluetoothController>();
}

void BluetoothDisconnect::run(const VolumeLevelsViewModel &commandSender, BluetoothController *holder)
{
    if (!ConnectionUtil::hasInternetConnection())
        return;
    QPointer<BluetoothController> guarded(holder);
    if (holder)
        holder->setIsDisconnecting(true);
    commandSender.startBluetoothReset();
    if (holder)
        holder->setDialogShown(false);
    BluetoothController::writeIsDialogShown(false);

    QTimer::singleShot(_pollDelayMs, Qt::PreciseTimer, this, [this, guarded] {
        if (guarded) {
            guarded->updateBluetoothState();
            guarded->setIsPairing(false);
            guarded->setIsDisconnecting(false);
        }
        emit finished();
    });
}
