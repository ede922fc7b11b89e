#pragma once

#include <QObject>
#include <QPointer>

class VolumeLevelsViewModel;

// The "Disconnect" of the faceplate pages and the connected-devices page: it resets the base
// station's Bluetooth input and, 3 s later, starts the pairing-state poll of the shared holder
// `BluetoothController`, whose flags show the spinner meanwhile. The wait is owned by this
// object (a child of the page's controller), so nothing runs once the controller is gone.
//
// The holder is reached through the container by its class name and driven by the names of its
// reactive values ("isDisconnecting", "dialogShown", "isPairing") and of its operation
// "updateBluetoothState".
class BluetoothDisconnect : public QObject
{
    Q_OBJECT

public:
    explicit BluetoothDisconnect(QObject *parent = nullptr);

    // The registered holder, put when none is (null while the build has none).
    static QObject *putHolder();

    // Offline nothing is sent and nothing changes. Each call is one sequence of its own.
    void run(const VolumeLevelsViewModel &commandSender, QObject *holder);

    static int pollDelayMs() { return _pollDelayMs; }
    static void setPollDelayForTesting(int milliseconds) { _pollDelayMs = milliseconds; }

signals:
    // One sequence ended (the poll was started and the flags cleared).
    void finished();

private:
    static void setFlag(QObject *holder, const char *name, bool value);

    static inline int _pollDelayMs = 3000;
};
