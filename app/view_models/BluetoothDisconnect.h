#pragma once

#include <QObject>
#include <QPointer>

class BluetoothPairingProgress;
class VolumeLevelsViewModel;

// The "Disconnect" of the faceplate pages and the connected-devices page: it resets the base
// station's Bluetooth input and, 3 s later, starts the pairing-state poll of the shared pairing
// controller, whose flags show the spinner meanwhile. The wait is owned by this object (a child of the page's
// controller), so nothing runs once the controller is gone.
class BluetoothDisconnect : public QObject
{
    Q_OBJECT

public:
    explicit BluetoothDisconnect(QObject *parent = nullptr);

    // Offline nothing is sent and nothing changes. A call while this object's sequence runs (its
    // spinner shows) is ignored: the base station is reset once.
    void run(const VolumeLevelsViewModel &commandSender, BluetoothPairingProgress *pairing);
    bool isRunning() const { return _running; }

signals:
    // One sequence ended (the poll was started and the flags cleared).
    void finished();

private:
    bool _running = false;
};
