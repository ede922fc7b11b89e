#pragma once

#include "view_models/BluetoothPairingProgress.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class BluetoothStatePoll;
class QTimer;
class QVariantAnimation;

// The Bluetooth pairing's controller, shared through the container by the pairing page
// (ControllerRegistry::put<BluetoothController>()) and the faceplate and connected-devices pages
// (putImplementation<BluetoothPairingProgress>()): every page gets the registered one. It owns the
// pairing-state poll with its give-up check, the pulse of the Pair button and the pairing page's
// delayed steps; all of them end with it, and it goes with the route that registered it.
class BluetoothController : public BluetoothPairingProgress
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // A pairing started with Pair (RQ-2K, Q-2K) is not yet concluded; Pair ignores taps meanwhile.
    Q_PROPERTY(bool isPairing READ isPairing WRITE setIsPairing NOTIFY isPairingChanged)
    // A faceplate page's Bluetooth disconnect runs.
    Q_PROPERTY(bool isDisconnecting READ isDisconnecting WRITE setIsDisconnecting NOTIFY isDisconnectingChanged)
    // The success dialog was shown; the faceplate pages' disconnect clears it.
    Q_PROPERTY(bool dialogShown READ dialogShown WRITE setDialogShown)
    // The opacity of the pulsing Pair button: 0.9 at rest.
    Q_PROPERTY(qreal pulseOpacity READ pulseOpacity NOTIFY pulseOpacityChanged)

public:
    static constexpr qreal restingOpacity = 0.9;
    static constexpr qreal faintestOpacity = 0.3;

    explicit BluetoothController(QObject *parent = nullptr);
    ~BluetoothController() override;

    void onClose() override;

    bool isPairing() const { return _isPairing; }
    void setIsPairing(bool pairing) override;
    bool isDisconnecting() const { return _isDisconnecting; }
    void setIsDisconnecting(bool disconnecting) override;
    // The pairing-state poll runs.
    bool isPolling() const { return _isPolling; }
    // The success dialog was shown (whether it may show is the preference "isDialogShown").
    bool dialogShown() const { return _dialogShown; }
    void setDialogShown(bool shown) override { _dialogShown = shown; }
    // The pairing page is on screen; its state listener acts only then.
    bool isPageActive() const { return _isPageActive; }
    void setIsPageActive(bool active) { _isPageActive = active; }
    // "paired" was seen since the poll started; the give-up check leaves the poll alone then.
    bool isPaired() const { return _isPaired; }
    void setIsPaired(bool paired) { _isPaired = paired; }
    // The pairing page that owns the pulse has gone; the pulse operations do nothing then.
    bool isDisposed() const { return _isDisposed; }
    qreal pulseOpacity() const { return _pulseOpacity; }

    // Starts the pairing-state poll (the first fetch after 3 s, then 3 s after each answer) and
    // its give-up check 10 s later, unless a poll runs already. Completes at once.
    Q_INVOKABLE QFuture<void> updateBluetoothState() override;
    // Subscribes to a new pairing-state stream; every state it yields becomes the shared one.
    void startListeningBluetoothState();
    void stopListeningBluetoothState() override;

    // The pulse of the Pair button, made by the pairing page when it starts and disposed with it.
    void createPulse();
    void disposePulse();
    void startAnimation();
    void stopAnimation();

    // A delayed step of the pairing page; cancelled when that page goes.
    void schedulePageStep(int delayMs, std::function<void()> step);
    // The delayed step of a Pair or Reset just sent (the start of its poll). Such a command starts
    // the base station's pairing over: the poll of an earlier one ends now and its step, if still
    // to come, gives way to this one, so the first fetch and the give-up check follow the last
    // command's own timings whatever ran before it.
    void scheduleCommandStep(int delayMs, std::function<void()> step);
    void cancelPageSteps();

signals:
    void isPairingChanged();
    void isDisconnectingChanged();
    void pulseOpacityChanged();

private:
    QTimer *addPageStep(int delayMs, std::function<void()> step);
    void giveUpCheck();
    void setPulseOpacity(qreal opacity);

    bool _isPairing = false;
    bool _isDisconnecting = false;
    bool _isPolling = false;
    bool _dialogShown = false;
    bool _isDisposed = false;
    bool _isPageActive = true;
    bool _isPaired = false;
    qreal _pulseOpacity = restingOpacity;
    QPointer<BluetoothStatePoll> _stateSubscription;
    QTimer *_giveUpTimer;
    QVariantAnimation *_pulseController = nullptr;
    QList<QTimer *> _pageSteps;
    QPointer<QTimer> _commandStep;
};
