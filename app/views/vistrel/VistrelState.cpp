#include "views/vistrel/VistrelState.h"

#include "database/DatabaseHelper.h"
#include "routes/ClickThroughGuard.h"
#include "routes/ControllerRegistry.h"
#include "utilities/AppLog.h"
#include "utilities/ConstantList.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/VistrelCommands.h"
#include "view_models/session/DemoModeStore.h"
#include "views/vistrel/VistrelScreenRules.h"
#include "views/vistrel/VistrelTimings.h"

#include <QPromise>

#include <memory>

VistrelState::VistrelState(QObject *parent)
    : QObject(parent), _vistrelController(ControllerRegistry::instance()->put<VistrelController>()),
      _video(new VideoPlayerController(this))
{
    connect(&_lifecycle, &AppLifecycleObserver::stateChanged, this, &VistrelState::didChangeAppLifecycleState);
    connect(
        VistrelViewModel::instance(), &VistrelViewModel::cameraPowerSettled, this, &VistrelState::cameraPowerChanged);
    connect(_video, &VideoPlayerController::endOfFile, this, &VistrelState::streamLost);
    connect(_video, &VideoPlayerController::firstFrame, this, &VistrelState::pictureArrived);
    // While the camera is not found the page asks for it again, and opens the stream once it
    // answers.
    _retry.setInterval(VistrelTimings::current().retestIntervalMs);
    connect(&_retry, &QTimer::timeout, this, &VistrelState::retestCamera);
}

VistrelState::~VistrelState()
{
    close();
}

void VistrelState::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    _page = page;
    _lifecycle.followWindowOf(page);
    emit pageChanged();
}

void VistrelState::start(bool landscape)
{
    if (_started)
        return;
    _started = true;
    VolumeLevelsViewModel().checkCameraStatus();
    initializeMediaPlayer();
    // The orientation is taken as portrait until the first build: a landscape window starts the
    // stream a second time.
    metricsChanged(landscape);
}

void VistrelState::metricsChanged(bool landscape)
{
    if (_closed || landscape == _landscape)
        return;
    _landscape = landscape;
    initializeMediaPlayer();
}

QFuture<void> VistrelState::initializeMediaPlayer()
{
    const quint64 run = ++_streamStart;
    _openWhenOn = false;
    stopRetry();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    VistrelViewModel::fetchVistrelStatus(this, [this, run, done](bool available) {
        // Only the latest start may open the stream: an older test's answer is out of date.
        if (!_closed && run == _streamStart) {
            if (available && cameraKnownOn())
                openStream();
            else if (available)
                _openWhenOn = true;
            else
                cameraNotFound();
        }
        done->finish();
    });
    return future;
}

bool VistrelState::cameraKnownOn()
{
    // Just after a change of camera the flag still tells the previous camera's state.
    return VistrelViewModel::isCameraOnOffKnownFor(GetIpAddressFromTextfeild::getvistrelValue())
        && VistrelViewModel::isCameraOnOff();
}

void VistrelState::cameraPowerChanged()
{
    // The power inquiry and the reachability test run side by side; when the test finished first,
    // the inquiry's "on" is what lets the stream start.
    if (!_openWhenOn || _closed || !cameraKnownOn())
        return;
    _openWhenOn = false;
    openStream();
}

void VistrelState::openStream()
{
    const QString url = VistrelCommands::liveStreamUrl(GetIpAddressFromTextfeild::getvistrelValue());
    if (url.isEmpty()) {
        AppLog::diagnostic(QStringLiteral("Camera stream not opened: the camera address is not an IPv4 address"));
        return;
    }
    // A camera whose web page answers may still refuse its stream: the page then says there is no
    // camera instead of staying black.
    watchForNoCamera();
    stopRetry();
    // Opened while the camera counts as absent (found again, or switched on by hand): its first
    // picture is what shows it is back.
    _awaitingPicture = !VistrelViewModel::isVistrelAvailable();
    _sinceOpen.start();
    _video->open(url);
}

void VistrelState::resumeStream()
{
    // Opening again what plays would tear the picture down for a black gap at every return of the
    // focus; and a camera the latest test did not find reachable and on shows its overlay, with
    // nothing to play behind it.
    const QString url = VistrelCommands::liveStreamUrl(GetIpAddressFromTextfeild::getvistrelValue());
    if (_video->isLive(url))
        return;
    if (VistrelViewModel::isVistrelAvailable() && VistrelViewModel::isCameraOnOff())
        openStream();
    else if (_retry.isActive())
        // The teacher is back: the camera that is looked for is asked for now, not at the next turn.
        retestCamera();
}

void VistrelState::watchForNoCamera()
{
    _video->subscribeToErrors(this, [this](const QString &) { streamLost(); });
}

void VistrelState::cameraNotFound()
{
    watchForNoCamera();
    startRetry();
}

void VistrelState::streamLost()
{
    if (_closed)
        return;
    // The last picture must not stand there as if live: the page says there is no camera, and
    // looks for it again.
    _awaitingPicture = false;
    VistrelViewModel::setIsVistrelAvailable(false);
    startRetry();
    // A stream that lasted a whole period (it played, or its server held the request) is looked
    // for again at once: an attempt is then out nearly all the time, and a camera that comes back
    // answers it at once. One that fails at once waits for the period.
    if (_sinceOpen.isValid() && _sinceOpen.elapsed() >= VistrelTimings::current().retestIntervalMs)
        retestCamera();
}

void VistrelState::pictureArrived()
{
    if (!_awaitingPicture || _closed)
        return;
    _awaitingPicture = false;
    VistrelViewModel::setIsVistrelAvailable(true);
}

void VistrelState::startRetry()
{
    if (_closed || DemoModeStore::instance()->isDemoMode() || GetIpAddressFromTextfeild::getvistrelValue().isEmpty())
        return;
    if (!_retry.isActive())
        _retry.start();
}

void VistrelState::stopRetry()
{
    _retry.stop();
    // A probe still out answers for a search that is over.
    ++_retryRun;
}

void VistrelState::retestCamera()
{
    if (_closed || _probing)
        return;
    _probing = true;
    const quint64 run = _retryRun;
    const QString camera = GetIpAddressFromTextfeild::getvistrelValue();
    // Quietly: the flags and the selector stay as they are until the camera is found.
    VistrelViewModel::probeCamera(this, [this, run, camera](bool answered) {
        _probing = false;
        if (!answered || _closed || run != _retryRun || camera != GetIpAddressFromTextfeild::getvistrelValue())
            return;
        stopRetry();
        if (cameraKnownOn()) {
            openStream();
            return;
        }
        VistrelViewModel::setIsVistrelAvailable(true);
        _openWhenOn = true;
    });
}

void VistrelState::handleControlCommands(int index)
{
    _moving = true;
    VistrelScreenRules::sendDirection(VistrelCommands(), index);
}

void VistrelState::arrowReleased()
{
    _moving = false;
    VistrelCommands().stopCameraMovement();
}

void VistrelState::zoomPressed(bool zoomIn)
{
    _zooming = true;
    if (zoomIn)
        VistrelCommands().setCameraZoomIn();
    else
        VistrelCommands().setCameraZoomOut();
}

void VistrelState::zoomReleased()
{
    _zooming = false;
    VistrelCommands().stopZoomCameraMovement();
}

void VistrelState::pressCancelled()
{
    stopMovement();
}

void VistrelState::stopMovement()
{
    if (_moving)
        arrowReleased();
    if (_zooming)
        zoomReleased();
}

void VistrelState::homeTapped() const
{
    VistrelCommands().sendPresetCommand(QString::fromLatin1(VistrelScreenRules::homeCommand));
}

void VistrelState::powerTapped()
{
    // The teacher decides now: the stream follows the button, not a pending inquiry.
    _openWhenOn = false;
    const QString address = GetIpAddressFromTextfeild::getvistrelValue();
    const VistrelCommands commands;
    // The button does what its colour promises: a green one switches the camera off.
    if (VistrelScreenRules::powerShownOn(VistrelViewModel::isCameraOnOff(), VistrelViewModel::isVistrelAvailable())) {
        commands.powerOffCamera();
        VistrelViewModel::setIsCameraOnOff(false);
        if (!address.isEmpty() && !ConstantList::instance()->checkCameraIp().contains(address))
            ConstantList::instance()->addCheckCameraIp(address);
        return;
    }
    commands.powerOnCamera();
    VistrelViewModel::setIsCameraOnOff(true);
    if (!DemoModeStore::instance()->isDemoMode())
        openStream();
    if (!address.isEmpty())
        ConstantList::instance()->removeCheckCameraIp(address);
}

void VistrelState::cameraTapped(int index)
{
    if (VistrelViewModel::isCameraFetching() || !_vistrelController)
        return;
    const QList<CameraModelClass> &cameras = _vistrelController->cameraList();
    if (index < 0 || index >= cameras.size())
        return;
    // The switch restarts the picture: a double click switches once, not twice.
    ClickThroughGuard::instance()->viewChanged(_page.data());
    handleCameraSelection(cameras.at(index));
}

QFuture<void> VistrelState::handleCameraSelection(const CameraModelClass &chosen)
{
    DatabaseHelper *database = DatabaseHelper::instance();
    // The store answers from its worker thread; each step runs while the page lives, and a failed
    // step skips the rest to the log line.
    auto reloadCameras = [this] {
        return _vistrelController ? _vistrelController->fetchCamerasFromDatabaseController()
                                  : QtFuture::makeReadyFuture();
    };
    QFuture<int> selected = FutureSteps::after(
        database->getCameraList(), this, [this, chosen, database](const QFuture<QList<CameraModelClass>> &read) {
            const QList<CameraModelClass> rows = FutureSteps::resultOf(read);
            stopVideoController();
            for (CameraModelClass row : rows) {
                if (row.isCameraSelected) {
                    row.isCameraSelected = false;
                    database->updateCamera(row);
                }
            }
            const QString address = chosen.ip.value_or(QString());
            if (_vistrelController)
                _vistrelController->savedDataInPreference(address);
            GetIpAddressFromTextfeild::setvistrelValue(address);
            CameraModelClass camera = chosen;
            camera.isCameraSelected = true;
            VolumeLevelsViewModel().checkCameraStatus();
            // The store runs its statements in order: this write follows the ones above.
            return database->updateCamera(camera);
        }).unwrap();
    QFuture<void> listed = FutureSteps::after(selected, this, [reloadCameras](const QFuture<int> &written) {
        FutureSteps::resultOf(written);
        return reloadCameras();
    }).unwrap();
    QFuture<void> playing = FutureSteps::after(listed, this, [this](const QFuture<void> &done) {
        QFuture<void>(done).waitForFinished();
        return initializeMediaPlayer();
    }).unwrap();
    QFuture<void> relisted = FutureSteps::after(playing, this, [reloadCameras](const QFuture<void> &done) {
        QFuture<void>(done).waitForFinished();
        return reloadCameras();
    }).unwrap();
    return FutureSteps::then(
        relisted, this, [] {},
        [](const std::exception &error) {
            AppLog::print(QStringLiteral("e---->%1 , ").arg(QString::fromUtf8(error.what())));
        });
}

void VistrelState::stopVideoController()
{
    // Whatever was pending belongs to the camera being left.
    stopRetry();
    _openWhenOn = false;
    _awaitingPicture = false;
    _video->stop();
}

void VistrelState::didChangeAppLifecycleState(AppLifecycleObserver::State state)
{
    if (_closed)
        return;
    switch (state) {
    case AppLifecycleObserver::State::Paused:
        _video->pause();
        break;
    case AppLifecycleObserver::State::Resumed:
        _video->play();
        // A demo reaches no camera.
        if (!DemoModeStore::instance()->isDemoMode())
            resumeStream();
        break;
    case AppLifecycleObserver::State::Inactive:
    case AppLifecycleObserver::State::Hidden:
        // A camera must not go on turning while nobody can release the button.
        stopMovement();
        break;
    case AppLifecycleObserver::State::Detached:
        break;
    }
}

void VistrelState::close()
{
    if (_closed)
        return;
    _closed = true;
    stopRetry();
    stopMovement();
    disconnect(&_lifecycle, nullptr, this, nullptr);
    _lifecycle.followWindowOf(nullptr);
    _video->dispose();
}
