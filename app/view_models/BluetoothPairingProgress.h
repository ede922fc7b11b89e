#pragma once

#include "routes/ControllerWithBackground.h"

#include <QFuture>

// The shared Bluetooth pairing-state holder as the pages below the pairing page see it: the
// flags that show a spinner and the pairing-state poll. The pairing page's controller is the one
// implementation; other pages put it with ControllerRegistry::putImplementation<BluetoothPairingProgress>().
class BluetoothPairingProgress : public ControllerWithBackground
{
    Q_OBJECT

public:
    using ControllerWithBackground::ControllerWithBackground;

    virtual void setIsPairing(bool pairing) = 0;
    virtual void setIsDisconnecting(bool disconnecting) = 0;
    virtual void setDialogShown(bool shown) = 0;
    // Starts the pairing-state poll unless one runs already.
    virtual QFuture<void> updateBluetoothState() = 0;

    // The preference "isDialogShown"; skipped while the preferences are not held.
    static void writeIsDialogShown(bool shown);
};
