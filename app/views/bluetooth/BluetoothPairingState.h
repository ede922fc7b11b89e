#pragma once

#include "routes/PagePaths.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class BluetoothController;

// The state of the Bluetooth pairing page: its Pair and Reset commands by model, the listener
// that follows the shared pairing state while the page is shown (the pulse, the success dialog),
// and step 4, which opens the mixer. Made with the page; the shared holder and the home
// controller are the registered ones.
class BluetoothPairingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BluetoothController *controller READ controller CONSTANT)
    // "RQ-2K" and "Q-2K": the pulsing Pair button that follows the pairing state.
    Q_PROPERTY(bool isCorvelModel READ isCorvelModel NOTIFY modelChanged)
    // "RQ-ZORLA": only the picture of the receiver's back.
    Q_PROPERTY(bool isZorlaModel READ isZorlaModel NOTIFY modelChanged)
    // A popup of the page is open; the success dialog does not show over it.
    Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY dialogOpenChanged)

public:
    static constexpr const char *mixerRoute = PagePaths::Route::mixer;

    explicit BluetoothPairingState(QObject *parent = nullptr);
    ~BluetoothPairingState() override;

    BluetoothController *controller() const { return _controller; }
    static bool isCorvelModel();
    static bool isZorlaModel();
    bool dialogOpen() const { return _dialogOpen; }
    void setDialogOpen(bool open);

    // The page is on screen: the pulse exists and the listener runs.
    Q_INVOKABLE void start();
    // The page leaves the screen: pulse, poll, listener and pending steps end.
    Q_INVOKABLE void deactivate();

    Q_INVOKABLE void pair();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void openMixer();
    // "OK" of the success dialog.
    Q_INVOKABLE void successDialogClosed();

signals:
    void modelChanged();
    void dialogOpenChanged();
    void showSuccessDialog();

private:
    void pairCorvel();
    void onPairingStateChanged();

    QPointer<BluetoothController> _controller;
    QPointer<QObject> _homeController;
    VolumeLevelsViewModel _commandSender;
    QMetaObject::Connection _bluetoothStateWorker;
    bool _started = false;
    bool _dialogOpen = false;
};
