#pragma once

#include "routes/ControllerWithBackground.h"

#include <QFuture>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QTimer;

// The Bluetooth pairing-state holder, shared through the container: every page that puts it gets
// the registered one. This is the part the faceplate and connected-devices pages use: the flags
// their Bluetooth row shows and the pairing-state poll that a disconnect starts. The poll's timers
// belong to the holder and end with it.
class BluetoothController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // A pairing started with Pair is not yet concluded.
    Q_PROPERTY(bool isPairing READ isPairing WRITE setIsPairing NOTIFY isPairingChanged)
    // A Bluetooth disconnect runs: the pages show a spinner in the row's box.
    Q_PROPERTY(bool isDisconnecting READ isDisconnecting WRITE setIsDisconnecting NOTIFY isDisconnectingChanged)

public:
    static constexpr int pollIntervalMs = 3000;
    static constexpr int pollGiveUpMs = 10000;

    explicit BluetoothController(QObject *parent = nullptr);

    bool isPairing() const { return _isPairing; }
    void setIsPairing(bool pairing);
    bool isDisconnecting() const { return _isDisconnecting; }
    void setIsDisconnecting(bool disconnecting);
    // The pairing-state poll runs.
    bool isPolling() const;
    // The success dialog was shown (whether it may show is the preference "isDialogShown").
    bool dialogShown() const { return _dialogShown; }
    void setDialogShown(bool shown) { _dialogShown = shown; }

    // Starts the pairing-state poll (a fetch every 3 s) and its end 10 s later, unless a poll
    // runs already. Completes at once.
    QFuture<void> updateBluetoothState();

    // The preference "isDialogShown"; skipped while the preferences are not held.
    static void writeIsDialogShown(bool shown);

signals:
    void isPairingChanged();
    void isDisconnectingChanged();

private:
    bool _isPairing = false;
    bool _isDisconnecting = false;
    bool _dialogShown = false;
    QTimer *_poll;
    QTimer *_giveUp;
};
