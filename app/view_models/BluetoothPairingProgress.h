#pragma once

#include "routes/ControllerWithBackground.h"

#include <QFuture>

// The pairing page's controller as the faceplate and connected-devices pages see it: what is under
// way with the base station's Bluetooth pairing (the flags that show a spinner, the success
// dialog's flag) and the pairing-state poll. The pairing page's controller is the one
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
    // Ends the pairing-state poll (and its give-up check) if one runs.
    virtual void stopListeningBluetoothState() = 0;

    // The preference "isDialogShown"; skipped while the preferences are not held.
    static void writeIsDialogShown(bool shown);
};
