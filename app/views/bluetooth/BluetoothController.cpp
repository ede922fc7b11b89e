/*
 * Runs the pairing-state poll, the pulse of the Pair button and the delayed steps of the pairing
 * page, all on timers and objects it owns. A command step stops the running poll and later calls
 * updateBluetoothState(), which starts a new poll together with its one give-up check. Each state
 * the poll yields goes into MicEventStore, and the page reacts to the store, not to the poll. The
 * pulse works only between createPulse() and disposePulse().
 */
#include "views/bluetooth/BluetoothController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/PreferencesStore.h"
#include "view_models/MicEventStore.h"
#include "views/bluetooth/BluetoothStatePoll.h"
#include "views/bluetooth/BluetoothTimings.h"

#include <QFuture>
#include <QTimer>
#include <QVariantAnimation>

namespace {
[[maybe_unused]] const bool registered
    = ControllerRegistry::addImplementation<BluetoothPairingProgress, BluetoothController>();

const QString pairingValue = QStringLiteral("pairing");
} // namespace

BluetoothController::BluetoothController(QObject *parent)
    : BluetoothPairingProgress(parent), _giveUpTimer(new QTimer(this))
{
    _giveUpTimer->setSingleShot(true);
    _giveUpTimer->setTimerType(Qt::PreciseTimer);
    connect(_giveUpTimer, &QTimer::timeout, this, &BluetoothController::giveUpCheck);
}

BluetoothController::~BluetoothController() = default;

void BluetoothController::onClose()
{
    // Nothing of a holder whose route has gone may run any more.
    cancelPageSteps();
    stopListeningBluetoothState();
    if (_pulseController)
        _pulseController->stop();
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

QFuture<void> BluetoothController::updateBluetoothState()
{
    if (!_isPolling) {
        _isPolling = true;
        // A new poll looks for a "paired" of its own.
        _isPaired = false;
        startListeningBluetoothState();
        // With the default waits and immediate answers, the poll fetches about 3, 6 and 9 s after
        // this point, and the check follows at 10 s.
        _giveUpTimer->start(BluetoothTimings::current().giveUpMs);
    }
    return QtFuture::makeReadyFuture();
}

void BluetoothController::startListeningBluetoothState()
{
    if (_stateSubscription)
        _stateSubscription->cancel();
    auto *poll = new BluetoothStatePoll(BluetoothTimings::current().pollIntervalMs, this);
    connect(poll, &BluetoothStatePoll::yielded, this,
        [](const QString &pairingState) { MicEventStore::instance()->setBluetoothPairingState(pairingState); });
    connect(poll, &BluetoothStatePoll::finished, poll, &QObject::deleteLater);
    _stateSubscription = poll;
    poll->start();
}

void BluetoothController::stopListeningBluetoothState()
{
    if (_stateSubscription) {
        _stateSubscription->cancel();
        // This can be reached from inside the poll's own yielded signal, when the page sees
        // "paired" in the store. The poll still reads its cancelled flag after that signal, so it
        // must not be deleted on the spot.
        _stateSubscription->deleteLater();
    }
    _stateSubscription = nullptr;
    _isPolling = false;
    // One give-up check per poll.
    _giveUpTimer->stop();
}

void BluetoothController::giveUpCheck()
{
    if (!_isPolling || _isPaired)
        return;
    // While the shared state is still "pairing" the poll goes on. The timer is single-shot, so no
    // second check follows for this poll.
    if (MicEventStore::instance()->bluetoothPairingState() == pairingValue)
        return;
    stopAnimation();
    stopListeningBluetoothState();
    _dialogShown = false;
    writeIsDialogShown(false);
    // The pairing is over without a result: Pair may start another one.
    setIsPairing(false);
}

void BluetoothController::createPulse()
{
    _isDisposed = false;
    delete _pulseController;
    // Ping-pong between the two opacities, 1 s each way, for as long as it runs.
    _pulseController = new QVariantAnimation(this);
    _pulseController->setDuration(2000);
    _pulseController->setLoopCount(-1);
    // Equal start and end values let the endless loop close without a jump: 0.9 at 0 ms, 0.6 at
    // 500 ms, 0.3 at 1000 ms, and 0.9 again at 2000 ms.
    _pulseController->setStartValue(restingOpacity);
    _pulseController->setKeyValueAt(0.5, faintestOpacity);
    _pulseController->setEndValue(restingOpacity);
    connect(_pulseController, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &value) { setPulseOpacity(value.toReal()); });
}

void BluetoothController::disposePulse()
{
    _isDisposed = true;
    delete _pulseController;
    _pulseController = nullptr;
    setPulseOpacity(restingOpacity);
}

void BluetoothController::startAnimation()
{
    if (_isDisposed || !_pulseController)
        return;
    if (_pulseController->state() != QAbstractAnimation::Running)
        _pulseController->start();
}

void BluetoothController::stopAnimation()
{
    if (_isDisposed || !_pulseController)
        return;
    _pulseController->stop();
    // Stopping alone leaves the last value standing, so a stop halfway through the loop would keep
    // the button at 0.3; the rewind and the resting opacity bring it back.
    _pulseController->setCurrentTime(0);
    setPulseOpacity(restingOpacity);
}

void BluetoothController::setPulseOpacity(qreal opacity)
{
    if (qFuzzyCompare(_pulseOpacity, opacity))
        return;
    _pulseOpacity = opacity;
    emit pulseOpacityChanged();
}

void BluetoothController::schedulePageStep(int delayMs, std::function<void()> step)
{
    addPageStep(delayMs, std::move(step));
}

void BluetoothController::scheduleCommandStep(int delayMs, std::function<void()> step)
{
    stopListeningBluetoothState();
    if (_commandStep) {
        // The timer must leave the list before it is deleted, or cancelPageSteps() would delete it
        // a second time.
        _pageSteps.removeOne(_commandStep.data());
        delete _commandStep;
    }
    _commandStep = addPageStep(delayMs, std::move(step));
}

QTimer *BluetoothController::addPageStep(int delayMs, std::function<void()> step)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer, step = std::move(step)] {
        // The timer is off the list before the step runs, so a step that calls cancelPageSteps()
        // cannot delete the timer whose signal is still being handled.
        _pageSteps.removeOne(timer);
        timer->deleteLater();
        step();
    });
    _pageSteps.append(timer);
    timer->start(delayMs);
    return timer;
}

void BluetoothController::cancelPageSteps()
{
    // Only timers that have not fired are listed. Deleting one drops its connection and the step
    // stored in it; _commandStep turns null by itself, being a QPointer.
    for (QTimer *timer : std::as_const(_pageSteps))
        delete timer;
    _pageSteps.clear();
}
