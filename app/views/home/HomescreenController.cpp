/*
 * Holds the home screen's observable state and keeps it current by polling the base station over
 * UDP, reading its status page and relaying the campus calls and the screen saver. After a start
 * delay the poll timer asks for the level; an answer clears the unreachable flag and restarts the
 * watchdog, while a time-out or the watchdog sets the flag. startGetVolumeDataTimer() and
 * stopPolls() move the poll timer, the watchdog and the campus poll together, and they have to
 * stay paired. Demo mode takes level and mute from DemoVolumeStore instead. onClose() sets
 * _closed, which keeps late callbacks from polling again.
 */
#include "views/home/HomescreenController.h"

#include "database/DatabaseHelper.h"
#include "network_call/HttpClient.h"
#include "network_call/UdpQuery.h"
#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "utilities/AppLog.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/SelectedBackground.h"
#include "utilities/SnackBarMessage.h"
#include "view_models/BaseStationViewModel.h"
#include "view_models/CorvelViewModel.h"
#include "view_models/ReachabilityRules.h"
#include "view_models/SpeechFeatureQueries.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationReply.h"
#include "view_models/session/DemoModeStore.h"
#include "view_models/session/DemoVolumeStore.h"
#include "view_models/session/SessionRefresh.h"
#include "views/home/HomescreenRules.h"
#include "views/home/HomescreenTimings.h"

#include <QPromise>

#include <memory>

namespace {
// The constant exists for the side effect of its initialiser: during static initialisation it
// registers this class as the implementation of HomeStatusLight.
[[maybe_unused]] const bool registered = ControllerRegistry::addImplementation<HomeStatusLight, HomescreenController>();

// The home screen takes the profile's numeric role as it comes, and keeps the e-mail in the
// session only.
const SessionRefresh::ProfileUse homeProfile{&UserProfileModel::role, false};

bool isDemo()
{
    return DemoModeStore::instance()->isDemoMode();
}

// A future that is already complete, for checks that end before they ask anything.
QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

// The lambda given to _campusCalls reads the flag whenever it is asked, so the campus check
// follows the current state and not the one at construction.
HomescreenController::HomescreenController(QObject *parent)
    : HomeStatusLight(parent), _masterVolume(isDemo() ? 17 : 0), _screenSaver(this),
      _backgroundImage(QString::fromLatin1(SelectedBackground::defaultPath)),
      _campusCalls([this] { return _audioDeviceUnreachable.get(); }, this)
{
    const HomescreenTimings &timings = HomescreenTimings::current();
    // The periods are the product's own: a coarse timer runs up to 5 % late.
    for (QTimer *timer : ownTimers())
        timer->setTimerType(Qt::PreciseTimer);
    _displayTimer.setSingleShot(true);
    _displayTimer.setInterval(timings.volumeOverlayMs);
    connect(&_displayTimer, &QTimer::timeout, this, [this] { setShowVolumeOverlay(false); });

    // Watchdog: levelReplied() restarts it while the polls run, so it fires only after staleMs
    // without an answer or a fresh start of the polls.
    _staleTimer.setInterval(timings.staleMs);
    connect(&_staleTimer, &QTimer::timeout, this, [this] { setAudioDeviceUnreachable(true); });

    _volumePollTimer.setInterval(timings.levelPollMs);
    connect(&_volumePollTimer, &QTimer::timeout, this, [this] {
        getMasterVolumeData();
        runSpeechFeatureQueries();
    });

    // The campus values live in _campusCalls; its signals are passed on so that bindings need to
    // know this controller alone.
    connect(&_campusCalls, &HomeCampusCalls::campusServerUnreachableChanged, this,
        &HomescreenController::campusServerUnreachableChanged);
    connect(&_campusCalls, &HomeCampusCalls::intercomLabelChanged, this, &HomescreenController::intercomLabelChanged);
    connect(&_campusCalls, &HomeCampusCalls::alertLabelChanged, this, &HomescreenController::alertLabelChanged);
    connect(&_campusCalls, &HomeCampusCalls::campusCallNotSent, this, &HomescreenController::campusCallNotSent);

    // The clock opens over the page: the polls and the watchdog stand still under it, as under any
    // other page.
    connect(&_screenSaver, &HomescreenSaver::showing, this, &HomescreenController::stopPolls);
    connect(&_screenSaver, &HomescreenSaver::returned, this, &HomescreenController::startGetVolumeDataTimer);

    // Each change of the unreachable flag restarts this timer, so a flag that flips several times
    // in quick succession leads to one _checkConditions(), after the last flip.
    _unreachableDebounce.setSingleShot(true);
    _unreachableDebounce.setInterval(timings.unreachableDebounceMs);
    connect(&_unreachableDebounce, &QTimer::timeout, this, &HomescreenController::_checkConditions);

    _startTimer.setSingleShot(true);
    _startTimer.setInterval(timings.startDelayMs);
    connect(&_startTimer, &QTimer::timeout, this, [this] {
        checkDravikServerActive();
        getMasterVolumeData();
        startGetVolumeDataTimer();
    });

    // shouldShowButton() is computed from these two flags and stored nowhere, so a change of
    // either has to announce it, even when the combined result stays the same.
    for (void (HomescreenController::*flag)() :
        {&HomescreenController::audioDeviceUnreachableChanged, &HomescreenController::campusServerUnreachableChanged})
        connect(this, flag, this, &HomescreenController::shouldShowButtonChanged);
}

// ---- start and end

void HomescreenController::onInit()
{
    Controller::onInit();
    setShowVolumeOverlay(false);
    setVolumeChangePending(false);
    // The campus check and the polls begin when this fires, not here; onReady() already asks for
    // the level once.
    _startTimer.start();
    fetchRetryToken();
    // Every notification of the flag, its first one included, restarts the quiet period.
    connect(
        this, &HomescreenController::audioDeviceUnreachableChanged, &_unreachableDebounce, qOverload<>(&QTimer::start));
}

void HomescreenController::onReady()
{
    // The requests below are independent of one another: their futures are dropped and each result
    // updates its own state when it arrives.
    getBackgroundImage();
    fetchGlimraCheckBody();
    startScreenSaverTimer(_screenSaver.context());
    getMasterVolumeData();
    corvelStatus();
    checkBaseStationStatus();
    _micEvents.getBluetoothPairState();
    _micEvents.fetchSystemDeviceInfo();
    fetchPresetsFromDatabase();
}

void HomescreenController::onClose()
{
    // The route that registered this controller is gone: nothing of it may run on.
    _closed = true;
    // _closed is set first, so a callback that runs during or after the stop finds
    // startGetVolumeDataTimer() and the level query already shut.
    stopEverything();
}

std::array<QTimer *, 5> HomescreenController::ownTimers()
{
    // The constructor makes these timers precise and stopEverything() stops them through this one
    // list, so a new timer of this class belongs here too, with the array size raised.
    return {&_displayTimer, &_staleTimer, &_volumePollTimer, &_unreachableDebounce, &_startTimer};
}

void HomescreenController::stopEverything()
{
    for (QTimer *timer : ownTimers())
        timer->stop();
    _screenSaver.close();
    _campusCalls.stop();
    // The queries are found as children of this object. Cancelling them keeps an answer or a
    // time-out from reaching a closed controller.
    for (UdpQuery *query : findChildren<UdpQuery *>())
        query->cancel();
    // findChildren() returns a list of its own, so deleting the children does not disturb the
    // loop.
    for (SpeechFeatureQueries *queries : findChildren<SpeechFeatureQueries *>())
        delete queries;
}

// ---- reactive values

void HomescreenController::setIsMuted(bool muted)
{
    // The value is stored before the signal goes out, so a listener that reads it back sees the
    // new one. The other setters of reactive values work the same way.
    if (_isMuted.set(muted))
        emit isMutedChanged();
}

void HomescreenController::setMasterVolume(int level)
{
    if (_masterVolume.set(level))
        emit masterVolumeChanged();
}

void HomescreenController::setShowVolumeOverlay(bool shown)
{
    if (_showVolumeOverlay.set(shown))
        emit showVolumeOverlayChanged();
}

void HomescreenController::setVolumeChangePending(bool pending)
{
    // This one is a plain bool, so the test for a real change is made here by hand.
    if (_volumeChangePending == pending)
        return;
    _volumeChangePending = pending;
    emit volumeChangePendingChanged();
}

void HomescreenController::setAudioDeviceUnreachable(bool unreachable)
{
    if (_audioDeviceUnreachable.set(unreachable))
        emit audioDeviceUnreachableChanged();
}

void HomescreenController::setRequestIdle(bool idle)
{
    if (_requestIdle.set(idle))
        emit requestIdleChanged();
}

void HomescreenController::setStatusLightPresent(bool present)
{
    if (_statusLightPresent.set(present))
        emit statusLightPresentChanged();
}

void HomescreenController::setCameraPresent(bool present)
{
    if (_cameraPresent.set(present))
        emit cameraPresentChanged();
}

void HomescreenController::getBackgroundImage()
{
    if (_backgroundImage.set(SelectedBackground::selectedBackgroundImagePath()))
        emit backgroundImageChanged();
}

// ---- master level

void HomescreenController::getMasterVolumeData()
{
    // Demo mode finishes within this call, without a socket: the level and mute state come from
    // the store, and the overlay rule is applied as it would be for a real answer.
    if (isDemo()) {
        setMasterVolume(int(DemoVolumeStore::masterLevel()));
        setIsMuted(DemoVolumeStore::muted());
        applyOverlayRule();
        return;
    }
    if (_closed || !_requestIdle)
        return;
    const BaseStationLink::Admission station
        = BaseStationLink::admit(BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Network});
    // A closed link or a missing address ends quietly; the remaining refusals are logged below.
    if (station.isClosed() || station.refusal() == BaseStationLink::Refusal::NoAddress)
        return;
    if (!station) {
        AppLog::print(QStringLiteral("Invalid IP Address"));
        return;
    }

    // Lowered only while the query is being set up. It is raised again at the end of this
    // function, before the answer comes, so a slow answer does not hold back the next poll and two
    // queries may be open together.
    setRequestIdle(false);
    UdpQuery::Request request;
    request.payload = levelQuery;
    request.timeoutMs = HomescreenTimings::current().levelQueryTimeoutMs;
    UdpQuery *query = BaseStationLink::query(
        this, station, request,
        [](const QByteArray &datagram) {
            return BaseStationReply::isMasterAnswer(BaseStationReply::decodeUtf8(datagram)) ? UdpQuery::Verdict::Accept
                                                                                            : UdpQuery::Verdict::Drop;
        },
        [this](const QByteArray &datagram) { levelReplied(BaseStationReply::decodeUtf8(datagram)); },
        [this] { levelQueryTimedOut(); });
    // When no query could be made, the earlier one keeps its time-out callback and can still
    // report silence.
    if (query) {
        // Only the newest query's silence marks the base station unreachable; the older one
        // still closes at its own time-out.
        if (_levelQuery)
            _levelQuery->cancelTimeoutCallback();
        _levelQuery = query;
    } else {
        AppLog::print(QStringLiteral("error the UDP socket cannot be bound"));
    }
    setRequestIdle(true);
}

void HomescreenController::levelReplied(const QString &reply)
{
    setRequestIdle(true);
    // Any accepted answer proves the base station reachable, even one that holds no readable
    // level.
    setAudioDeviceUnreachable(false);
    const std::optional<int> level = VolumeLevelsViewModel::getVolumeData(reply);
    // The watchdog runs with the polls: an answer that lands while they stand still (under another
    // page) may not arm it, or it would fire there and greet the return with a false alarm.
    if (_volumePollTimer.isActive())
        _staleTimer.start();
    applyOverlayRule();
    // An answer without a level leaves both the level and the mute state as they were, so the two
    // stay from the same reply.
    if (level) {
        setMasterVolume(*level);
        setIsMuted(VolumeLevelsViewModel::isDeviceMuted(reply));
    }
}

void HomescreenController::levelQueryTimedOut()
{
    setRequestIdle(true);
    // There is no retry here: while the polls run the next tick asks again, and its answer clears
    // the flag.
    setAudioDeviceUnreachable(true);
    AppLog::print(QStringLiteral("No response received within the timeout period getMasterVolumeData"));
}

void HomescreenController::applyOverlayRule()
{
    // A volume tap sets both flags. The first answer clears the pending one and starts the hide
    // timer; later poll answers find it cleared and leave the timer alone, otherwise polling would
    // keep the overlay open.
    if (_showVolumeOverlay && _volumeChangePending) {
        setVolumeChangePending(false);
        startDisplayTimer();
    }
}

void HomescreenController::startDisplayTimer()
{
    // Starting a running timer begins its period again, so after several quick steps the overlay
    // closes one full period after the last answered one.
    _displayTimer.start();
}

void HomescreenController::askLevelWhereShown()
{
    // The poll timer runs only while the polls are wanted, so its state tells whether the level is
    // on show; under another page nothing is asked.
    if (_volumePollTimer.isActive())
        getMasterVolumeData();
}

void HomescreenController::startGetVolumeDataTimer()
{
    if (isDemo() || _closed)
        return;
    // A call while the timers already run just begins their periods anew. The watchdog gets its
    // full period here, so time spent under another page does not count as silence.
    _volumePollTimer.start();
    _staleTimer.start();
    _campusCalls.startPoll();
}

void HomescreenController::runSpeechFeatureQueries()
{
    // Each tick asks on an object of its own; the answers are not used here.
    auto *queries = new SpeechFeatureQueries(this);
    // The object is a child of this controller, which lets stopEverything() find and delete one
    // that still waits for an answer.
    queries->getClarune();
    queries->getTeacherMicPriority();
    queries->deleteWhenIdle();
}

void HomescreenController::stopPolls()
{
    _volumePollTimer.stop();
    _staleTimer.stop();
    _campusCalls.stopPoll();
}

void HomescreenController::cancelAllTimersOnNavigation(QObject *context)
{
    // The window has one message bar, whichever page asks.
    Q_UNUSED(context)
    stopPolls();
    // startGetVolumeDataTimer() does not bring the screen saver back, so a page's return has to
    // call startScreenSaverTimer() as well.
    _screenSaver.stop();
    SnackBarMessage::clearSnackbarMessage();
}

void HomescreenController::_checkConditions()
{
    // The Corvel state is asked again only if the reachability rule still holds once the flag has
    // been quiet for the whole debounce period.
    if (shouldShowButton())
        corvelStatus();
}

// ---- demo volume

void HomescreenController::demoVolumeIncreament()
{
    // The level stops at 30: 29 becomes 30, and a further step leaves it there. Level and mute are
    // written back even then, because getMasterVolumeData() reads them from the store.
    if (_masterVolume >= 0 && _masterVolume < 30)
        setMasterVolume(_masterVolume + 1);
    DemoVolumeStore::setMasterLevel(_masterVolume);
    setIsMuted(false);
    DemoVolumeStore::setMuted(false);
}

void HomescreenController::demoVolumeDecreament()
{
    // 1 becomes 0 and 0 stays. As with a step up, a step down also lifts the mute.
    if (_masterVolume > 0)
        setMasterVolume(_masterVolume - 1);
    DemoVolumeStore::setMasterLevel(_masterVolume);
    setIsMuted(false);
    DemoVolumeStore::setMuted(false);
}

void HomescreenController::muteUnmuteFunction()
{
    setIsMuted(!_isMuted);
    // Written after the flip, so the store receives the new state and the next demo read does not
    // undo it.
    DemoVolumeStore::setMuted(_isMuted);
}

// ---- campus server, status light, camera

bool HomescreenController::shouldShowButton() const
{
    return ReachabilityRules::shouldShowButton(_audioDeviceUnreachable, campusServerUnreachable());
}

bool HomescreenController::checkDravikIpPresence()
{
    return HomescreenRules::campusCallsPresent(
        isDemo(), GetIpAddressFromTextfeild::getdravikServerValue(), GetIpAddressFromTextfeild::audioDevice());
}

QFuture<void> HomescreenController::checkDravikServerActive()
{
    return _campusCalls.checkDravikServerActive();
}

bool HomescreenController::checkVistrelPresence()
{
    // Demo mode counts as having a camera, even with no address entered.
    setCameraPresent(!GetIpAddressFromTextfeild::getvistrelValue().isEmpty() || isDemo());
    return _cameraPresent;
}

QFuture<void> HomescreenController::fetchGlimraCheckBody()
{
    const BaseStationLink::Admission station = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (!station) {
        // Demo mode shows the status light; otherwise nothing asked means no light.
        setStatusLightPresent(station.refusal() == BaseStationLink::Refusal::Demo);
        return done();
    }
    // The promise is shared with the reply callback because it must outlive this function. It
    // finishes after the flag is set, so whoever waits on the future sees the new state. If the
    // callback is discarded without running, the promise's destructor cancels the future.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    BaseStationLink::get(station, QString::fromLatin1(BaseStationHttpApi::statusPagePath),
        HomescreenTimings::current().statusLightTimeoutMs, this, [this, promise](const HttpResponse &response) {
            setStatusLightPresent(response.isOk() && getGlimraStatusCode(response.text()));
            promise->finish();
        });
    return promise->future();
}

bool HomescreenController::getGlimraStatusCode(const QString &pageText)
{
    // Reads the number between the first marker and the next semicolon. After the marker, " 1 ;"
    // gives true and "0;" gives false; text that is not a decimal number, a missing semicolon or a
    // missing marker gives false as well.
    const QString marker = QString::fromLatin1(statusLightMarker);
    const qsizetype markerAt = pageText.indexOf(marker);
    if (markerAt < 0)
        return false;
    const qsizetype start = markerAt + marker.size();
    const qsizetype end = pageText.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        return false;
    bool isNumber = false;
    const qlonglong state = pageText.mid(start, end - start).trimmed().toLongLong(&isNumber, 10);
    return isNumber && state != 0;
}

// ---- alert and intercom

void HomescreenController::manageAlert()
{
    _campusCalls.manageAlert();
}

void HomescreenController::manageIntercom()
{
    _campusCalls.manageIntercom();
}

// ---- token, profile, screen saver

QFuture<void> HomescreenController::fetchRetryToken()
{
    if (isDemo())
        return done();
    // The local check comes first, so a token that is still valid causes no renewal.
    _tokenExpired = UserDetailsCheck::isTokenExpired();
    if (!_tokenExpired)
        return done();
    return FutureSteps::after(
        SessionRefresh(_cloudApi).renewIfExpired(this, homeProfile), this, [this](const QFuture<bool> &renewed) {
            // After a failed renewal the flag stays true, and the next call of this method tries
            // again.
            if (FutureSteps::resultOf(renewed))
                _tokenExpired = false;
        });
}

QFuture<void> HomescreenController::fetchUserProfile()
{
    // A failure is the profile holder's error message; nothing is retried.
    return FutureSteps::after(
        SessionRefresh(_cloudApi).fetchProfile(this, homeProfile), this, [](const QFuture<UserProfileModel> &) {});
}

void HomescreenController::startScreenSaverTimer(QObject *context)
{
    _screenSaver.start(context);
}

// ---- device state held by the shared view models

QFuture<void> HomescreenController::corvelStatus()
{
    // The view model owns the request: it lives until its answer, and no longer than this.
    auto *corvel = new CorvelViewModel(this);
    return FutureSteps::after(
        corvel->fetchCorvelDevice(), this, [corvel](const QFuture<void> &) { corvel->deleteLater(); });
}

QFuture<void> HomescreenController::checkBaseStationStatus()
{
    // Each call has a view model of its own, so overlapping checks do not share one. The bool
    // result is not used here, and deleteLater() puts the deletion off until control is back in
    // the event loop.
    auto *baseStation = new BaseStationViewModel(this);
    return FutureSteps::after(baseStation->fetchBaseStationStatus(), this,
        [baseStation](const QFuture<bool> &) { baseStation->deleteLater(); });
}

QFuture<void> HomescreenController::fetchPresetsFromDatabase()
{
    return FutureSteps::after(
        DatabaseHelper::instance()->getPresetList(), this, [this](const QFuture<QList<PresetModelClass>> &presets) {
            // A future that ended without a result, such as a cancelled one, keeps the earlier
            // list; result() may be read only when there is one.
            if (presets.resultCount() > 0)
                _presetList = presets.result();
        });
}
