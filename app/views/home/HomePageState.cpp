/*
 * Turns taps, lifecycle changes and focus changes on the home page into calls on the home
 * controller, the volume command sender, the mic view model and the router. Volume and mute taps
 * branch first on demo mode, which works on local values; otherwise they need a reachable audio
 * device and a network. openPage() and openMixer() stop the controller's polls and screen saver
 * before leaving, so their return callbacks have to start both again. The start timer, a resume
 * and a focus change share _handleAppResumed(). Steps that must wait for a drawn frame go through
 * afterNextFrame().
 */
#include "views/home/HomePageState.h"

#include "routes/ControllerRegistry.h"
#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/SnackBarMessage.h"
#include "view_models/session/DemoModeStore.h"
#include "view_models/session/SignInStore.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenRules.h"
#include "views/home/HomescreenTimings.h"

#include <QPointer>

#include <QQuickWindow>

HomePageState::HomePageState(QObject *parent)
    : QObject(parent), _controller(ControllerRegistry::instance()->put<HomescreenController>())
{
    connect(&_lifecycle, &AppLifecycleObserver::stateChanged, this, &HomePageState::didChangeAppLifecycleState);
    connect(&_lifecycle, &AppLifecycleObserver::primaryFocusChanged, this, &HomePageState::_handleFocusChange);

    _startTimer.setSingleShot(true);
    _startTimer.setTimerType(Qt::PreciseTimer);
    _startTimer.setInterval(HomescreenTimings::current().pageStartDelayMs);
    // getMicInfo() waits for the future of _handleAppResumed(), so it runs after the system device
    // info step has ended, not alongside it.
    connect(&_startTimer, &QTimer::timeout, this, [this] {
        ConnectionUtil::instance()->checkStatus();
        FutureSteps::after(_handleAppResumed(), this, [this](const QFuture<void> &) { getMicInfo(); });
    });

    connect(_controller, &HomescreenController::campusCallNotSent, this,
        [](const QString &message) { SnackBarMessage::snackbarMessage(message); });
    // The store is shared and can outlive this page, so `this` is passed as context: the
    // connection ends with the page state although the lambda captures nothing.
    connect(MicEventStore::instance(), &MicEventStore::bluetoothPairingStateChanged, this, [] {
        if (HomescreenRules::corvelVisible(GetIpAddressFromTextfeild::audioDevice()))
            AppLog::print(QStringLiteral("Bluetooth API response: home--->")
                + MicEventStore::instance()->bluetoothPairingState());
    });

    // Building the feature column asks whether a camera is configured. The controller may be
    // removed with its route before this page's state goes.
    auto checkCamera = [controller = QPointer(_controller)] {
        if (controller)
            controller->checkVistrelPresence();
    };
    // checkVistrelPresence() depends on both demo mode and the stored addresses, so a change of
    // either repeats it. The direct call below covers the state at construction, which no signal
    // announces.
    connect(DemoModeStore::instance(), &DemoModeStore::isDemoModeChanged, this, checkCamera);
    connect(GetIpAddressFromTextfeild::instance(), &GetIpAddressFromTextfeild::changed, this, checkCamera);
    checkCamera();
}

void HomePageState::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    // Held as a QPointer: it turns null by itself when the QML item is destroyed, so deferred
    // steps have to test it again.
    _page = page;
    _lifecycle.followWindowOf(page);
    emit pageChanged();
}

void HomePageState::start()
{
    // Only the delayed part waits for the timer; the three requests below do not depend on it.
    // Calling start() again before it fires begins the delay anew, so the delayed part still runs
    // once.
    _startTimer.start();
    getCorvelDeviceEvent();
    _controller->corvelStatus();
    _controller->fetchGlimraCheckBody();
}

void HomePageState::afterNextFrame(std::function<void()> step)
{
    QQuickWindow *window = _page ? _page->window() : nullptr;
    // A window that is not exposed may swap no frames, and the step would then wait indefinitely.
    // The zero timer runs it on the next turn of the event loop instead, never inside this call.
    if (!window || !window->isExposed()) {
        QTimer::singleShot(0, this, std::move(step));
        return;
    }
    // With the threaded render loop frameSwapped comes from the render thread; `this` as context
    // brings the step back to this object's thread. Connecting before update() makes sure the
    // requested frame is not missed.
    connect(window, &QQuickWindow::frameSwapped, this, std::move(step), Qt::SingleShotConnection);
    // A still scene draws nothing by itself, so a frame has to be requested or the step would hang
    // until something else changed.
    window->update();
}

// ---- volume block

void HomePageState::volumeUp()
{
    volumeStep(true);
}

void HomePageState::volumeDown()
{
    volumeStep(false);
}

void HomePageState::volumeStep(bool up)
{
    if (DemoModeStore::instance()->isDemoMode()) {
        // Both flags must be set before getMasterVolumeData(): in demo mode it applies the overlay
        // rule at once, which clears the pending flag and starts the timer that hides the overlay.
        _controller->setShowVolumeOverlay(true);
        _controller->setVolumeChangePending(true);
        up ? _controller->demoVolumeIncreament() : _controller->demoVolumeDecreament();
        _controller->getMasterVolumeData();
        return;
    }
    if (_controller->audioDeviceUnreachable())
        return;
    // The network is tested inside the step, so for the up arrow it counts when the frame has been
    // drawn, not when the tap came.
    auto step = [this, up] {
        if (!ConnectionUtil::hasInternetConnection())
            return;
        _controller->setShowVolumeOverlay(true);
        _controller->setVolumeChangePending(true);
        up ? _commandSender.increaseVolumeLevel() : _commandSender.descreseVolumeLevel();
        // Asked after the command, since the answer brings the new level and, through the overlay
        // rule, starts the overlay's hide timer.
        _controller->getMasterVolumeData();
    };
    // The up arrow acts once the current frame is drawn, the down arrow at once.
    if (up)
        afterNextFrame(step);
    else
        step();
}

void HomePageState::muteTap()
{
    if (DemoModeStore::instance()->isDemoMode()) {
        _controller->muteUnmuteFunction();
        return;
    }
    if (_controller->audioDeviceUnreachable() || !ConnectionUtil::hasInternetConnection())
        return;
    _controller->setShowVolumeOverlay(false);
    _commandSender.toggleMutePreferences();
    // Controller, not page state, is both context and capture: the query still runs if this object
    // goes first and is dropped if the controller goes.
    QTimer::singleShot(HomescreenTimings::current().muteQueryDelayMs, Qt::PreciseTimer, _controller,
        [controller = _controller] { controller->getMasterVolumeData(); });
}

// ---- campus calls

bool HomePageState::campusCallsTakeTaps() const
{
    return ConnectionUtil::hasInternetConnection() && _controller->shouldShowButton();
}

void HomePageState::intercomTapped()
{
    if (campusCallsTakeTaps())
        _controller->manageIntercom();
}

void HomePageState::alertTapped()
{
    if (campusCallsTakeTaps())
        _controller->manageAlert();
}

void HomePageState::pointerPressed()
{
    _controller->startScreenSaverTimer(_page);
}

void HomePageState::helpClosed()
{
    _controller->startScreenSaverTimer(_page);
}

// ---- other pages

bool HomePageState::openPage(
    const QString &page, const QVariantMap &properties, std::function<void(const QVariant &)> onReturn)
{
    // Tested before anything is stopped, so a refused page leaves the home page's polls and screen
    // saver running.
    if (!Router::hasPage(page)) {
        AppLog::diagnostic(QStringLiteral("Page not opened: %1 is not part of this build").arg(page));
        return false;
    }
    _controller->cancelAllTimersOnNavigation(_page);
    Router::instance()->push(page, properties, this, std::move(onReturn));
    return true;
}

void HomePageState::openSettings()
{
    // The person icon answers only to a signed-in user or in demo mode.
    if (!SignInStore::instance()->isLogin() && !DemoModeStore::instance()->isDemoMode())
        return;
    openPage(QString::fromLatin1(PagePaths::settings), {{QStringLiteral("isMuted"), _controller->isMuted()}},
        [this](const QVariant &) {
            // The background chooser behind the settings page may have changed the picture.
            _controller->getBackgroundImage();
            // The polls were stopped on leaving. Asking once here refreshes the level without
            // waiting for the first poll tick; the two calls below start the polls, the watchdog
            // and the screen saver again.
            _controller->getMasterVolumeData();
            _controller->startGetVolumeDataTimer();
            _controller->startScreenSaverTimer(_page);
        });
}

void HomePageState::openClock()
{
    openPage(
        QString::fromLatin1(PagePaths::clock), {{QStringLiteral("isScreenSaver"), false}}, [this](const QVariant &) {
            _controller->startScreenSaverTimer(_page);
            _controller->startGetVolumeDataTimer();
        });
}

void HomePageState::openMixer()
{
    Router *router = Router::instance();
    const QString route = QString::fromLatin1(PagePaths::Route::mixer);
    // A second tap while the mixer is already the current route is dropped, so it is not opened
    // twice.
    if (router->currentRoute() == route)
        return;
    _controller->cancelAllTimersOnNavigation(_page);
    router->toNamed(route, {{QStringLiteral("isMuted"), _controller->isMuted()}}, this, [this](const QVariant &result) {
        // The result is only logged. A page that closes without one gives an invalid QVariant,
        // printed as "null".
        AppLog::print(QStringLiteral("value-->") + (result.isValid() ? result.toString() : QStringLiteral("null")));
        _controller->getMasterVolumeData();
        _controller->startGetVolumeDataTimer();
        _controller->startScreenSaverTimer(_page);
    });
}

void HomePageState::openFeaturePage(const QString &page, const QVariantMap &properties)
{
    openPage(page, properties, [this](const QVariant &) {
        afterNextFrame([this] {
            // The home page may have been destroyed between the return and this frame; starting
            // the polls then would serve no page.
            if (!_page)
                return;
            _controller->startScreenSaverTimer(_page);
            _controller->startGetVolumeDataTimer();
        });
    });
}

void HomePageState::openTeacherMic()
{
    openFeaturePage(QString::fromLatin1(PagePaths::teacherMic));
}

void HomePageState::openStudentMic()
{
    openFeaturePage(QString::fromLatin1(PagePaths::studentMic));
}

void HomePageState::openCorvel()
{
    openFeaturePage(HomescreenRules::corvelPage(GetIpAddressFromTextfeild::audioDevice()));
}

void HomePageState::openGlimra()
{
    openFeaturePage(QString::fromLatin1(PagePaths::glimra));
}

void HomePageState::openVistrel()
{
    openFeaturePage(
        QString::fromLatin1(PagePaths::vistrel), {{QStringLiteral("screenName"), QStringLiteral("Vistrel")}});
}

void HomePageState::openControls()
{
    // The polls go on while the event buttons are shown, and nothing restarts on the return.
    const QString page = QString::fromLatin1(PagePaths::controlPage);
    if (!Router::hasPage(page)) {
        AppLog::diagnostic(QStringLiteral("Page not opened: %1 is not part of this build").arg(page));
        return;
    }
    Router::instance()->push(page, {});
}

// ---- lifecycle

void HomePageState::didChangeAppLifecycleState(AppLifecycleObserver::State state)
{
    switch (state) {
    case AppLifecycleObserver::State::Resumed:
        // Demo mode skips the whole resume sequence, including the device requests.
        if (DemoModeStore::instance()->isDemoMode())
            return;
        FutureSteps::after(_handleAppResumed(), this, [this](const QFuture<void> &) {
            getCorvelDeviceEvent();
            getMicInfo();
        });
        break;
    case AppLifecycleObserver::State::Inactive:
        _handleAppInactive();
        break;
    case AppLifecycleObserver::State::Hidden:
    case AppLifecycleObserver::State::Paused:
    case AppLifecycleObserver::State::Detached:
        // Outside demo mode, _handleAppResumed() starts these timers again on the next Resumed.
        _controller->cancelAllTimersOnNavigation(_page);
        break;
    }
}

QFuture<void> HomePageState::_handleAppResumed()
{
    ConnectionUtil::instance()->checkStatus();
    _controller->startScreenSaverTimer(_page);
    _controller->checkBaseStationStatus();
    _controller->getMasterVolumeData();
    _controller->startGetVolumeDataTimer();
    // The calls above are started without waiting for their answers. The returned future covers
    // just the device info and the step after it, which reads the pairing state and begins the
    // token check.
    return FutureSteps::after(_micEvents.fetchSystemDeviceInfo(), this, [this](const QFuture<void> &) {
        getBluetoothDevice();
        _controller->fetchRetryToken();
    });
}

void HomePageState::_handleAppInactive()
{
    if (!_focusListenerAttached) {
        // The first time only starts listening to focus changes; the timers keep running.
        _lifecycle.setWatchesFocus(true);
        // Nothing here sets this back, so from the second Inactive on the timers are stopped each
        // time.
        _focusListenerAttached = true;
        emit focusListenerAttachedChanged();
        return;
    }
    _controller->cancelAllTimersOnNavigation(_page);
}

void HomePageState::_handleFocusChange()
{
    // The future is dropped: unlike a resume, a focus change asks for neither the Corvel device
    // event nor the mic info.
    _handleAppResumed();
}

void HomePageState::getCorvelDeviceEvent()
{
    afterNextFrame([this] { _micEvents.fetchCorvelDeviceEvent(); });
}

void HomePageState::getMicInfo()
{
    _micEvents.fetchMicInfo();
}

void HomePageState::getBluetoothDevice()
{
    // A failure leaves the pairing state "notpaired"; the page shows no message.
    _micEvents.getBluetoothPairState();
}
