/*
 * Takes the user from a loaded profile and room list to the home screen of one room. retryData()
 * fetches the profile if needed and then the rooms; a tap, or a single room after sign-in, goes
 * through navigateToScreenBasedOnDeviceType(), which stores the room's addresses in RoomSelection
 * and schedules the probe. An answer saves the room and opens the home screen after a delay, while
 * the other outcomes lead to returnToTheList(). RoomSelection holds the rooms, the chosen index
 * and the addresses, so they are shared with the rest of the application; the page's own flags
 * decide through contentFor() what it shows.
 */
#include "views/select_room/SelectRoomController.h"

#include "database/DatabaseHelper.h"
#include "model_Class/RoomListBuilder.h"
#include "network_call/CloudAccountApi.h"
#include "network_call/NetworkApiException.h"
#include "routes/ControllerRegistry.h"
#include "routes/HomeRoute.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/ReachabilityRules.h"
#include "view_models/ScanNetworkViewModel.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/session/RoomSelection.h"
#include "view_models/session/SessionRefresh.h"
#include "view_models/session/SessionSignOut.h"
#include "view_models/session/SignInStore.h"
#include "views/select_room/RoomDeviceAddresses.h"
#include "views/select_room/SelectRoomTimings.h"

#include <QCoreApplication>

#include <utility>

namespace {
// Registered under the RoomListRefresh interface, so code that knows only that interface can reach
// this controller.
[[maybe_unused]] const bool registered = ControllerRegistry::addImplementation<RoomListRefresh, SelectRoomController>();

using Session = GetIpAddressFromTextfeild;

// Room selection keeps the profile's e-mail for the room list and takes its member role.
const SessionRefresh::ProfileUse roomProfile{&UserProfileModel::memberRole, true};
} // namespace

SelectRoomController::SelectRoomController(QObject *parent) : RoomListRefresh(parent), _probe(this)
{
    _probeDelay.setSingleShot(true);
    _probeDelay.setTimerType(Qt::PreciseTimer);
    _probeDelay.setInterval(SelectRoomTimings::current().probeDelayMs);
    connect(&_probeDelay, &QTimer::timeout, this, &SelectRoomController::getAudioDeviceStatus);
    _homeDelay.setSingleShot(true);
    _homeDelay.setTimerType(Qt::PreciseTimer);
    _homeDelay.setInterval(SelectRoomTimings::current().homeDelayMs);
    connect(&_homeDelay, &QTimer::timeout, this, &SelectRoomController::openHome);

    connect(&_probe, &RoomReachabilityProbe::answered, this, [this] {
        // The choice is now final: with the remembered index gone, a later returnToTheList()
        // cannot move the selection back.
        _indexBeforeChoice.reset();
        messageReceived();
        setIsConnecting(false);
        setIsRoomSettled(true);
    });
    connect(&_probe, &RoomReachabilityProbe::timedOut, this, &SelectRoomController::probeTimedOut);
    // Runs returnToTheList() a second time after a time-out. The first run already used up the
    // remembered index, so this one just clears the two flags again.
    connect(&_probe, &RoomReachabilityProbe::followUp, this, &SelectRoomController::returnToTheList);
    // A blank reply is no answer; the list comes back without a message.
    connect(&_probe, &RoomReachabilityProbe::blankReply, this, &SelectRoomController::returnToTheList);

    // content() also reads the profile and the room list, which live in the two singletons, so
    // their changes must be passed on as changes of the content.
    connect(
        UserProfileSingleton::instance(), &UserProfileSingleton::changed, this, &SelectRoomController::contentChanged);
    connect(
        RoomSelection::instance(), &RoomSelection::deviceDetailsChanged, this, &SelectRoomController::contentChanged);
}

const UserDetailsModel &SelectRoomController::userDetails()
{
    return RoomSelection::instance()->userDetails();
}

const QList<RoomListModel> &SelectRoomController::deviceDetails()
{
    return RoomSelection::instance()->deviceDetails();
}

void SelectRoomController::editDeviceDetails(const std::function<void(QList<RoomListModel> &)> &edit)
{
    RoomSelection::instance()->editDeviceDetails(edit);
}

int SelectRoomController::selectedIndex()
{
    return RoomSelection::instance()->selectedIndex();
}

void SelectRoomController::setSelectedIndex(int index)
{
    RoomSelection::instance()->setSelectedIndex(index);
}

QString SelectRoomController::getIpAddress()
{
    return RoomSelection::instance()->getIpAddress();
}

QString SelectRoomController::getDravikServerAddress()
{
    return RoomSelection::instance()->getDravikServerAddress();
}

QString SelectRoomController::getVistrelAddress()
{
    return RoomSelection::instance()->getVistrelAddress();
}

bool SelectRoomController::isProfileLoaded()
{
    // The e-mail stands for the whole profile: an empty one counts as not loaded.
    return !UserProfileSingleton::instance()->email().isEmpty();
}

// The order of the tests is the priority. A settled room hides everything else, and a missing
// network outranks rooms already loaded. A missing profile matters only without rooms: online with
// no profile and 3 rooms gives RoomList, with 0 rooms ProfileError. The failed flag is consulted
// last, so a failed reload over an existing list still shows that list.
SelectRoomController::Content SelectRoomController::contentFor(
    bool isRoomSettled, bool isInternet, bool profileLoaded, qsizetype roomCount, bool roomListFailed)
{
    if (isRoomSettled)
        return NothingToChoose;
    if (!isInternet)
        return NoNetwork;
    if (!profileLoaded && roomCount == 0)
        return ProfileError;
    if (roomCount > 0)
        return RoomList;
    return roomListFailed ? RoomListError : NoRoomAssigned;
}

SelectRoomController::Content SelectRoomController::content() const
{
    return contentFor(_isRoomSettled, _isInternet, isProfileLoaded(), deviceDetails().size(), _roomListFailed);
}

bool SelectRoomController::showsRetry() const
{
    // Retry disappears only when both the profile and at least one room are there.
    return !(isProfileLoaded() && !deviceDetails().isEmpty());
}

void SelectRoomController::setFromLogin(bool fromLogin)
{
    if (_fromLogin == fromLogin)
        return;
    _fromLogin = fromLogin;
    emit fromLoginChanged();
}

void SelectRoomController::onInit()
{
    ConnectionUtil *connection = ConnectionUtil::instance();
    connection->initialise();
    // The page follows the monitor, so Retry works again once the network is back.
    setIsInternet(connection->online());
    connect(connection, &ConnectionUtil::onlineChanged, this,
        [this] { setIsInternet(ConnectionUtil::hasInternetConnection()); });
}

void SelectRoomController::onReady()
{
    getBackgroundImage();
    retryData();
}

// Stops the query, its follow-up and both delays, so a closed page neither probes a base station
// nor opens the home screen.
void SelectRoomController::onClose()
{
    _probe.cancel();
    _probeDelay.stop();
    _homeDelay.stop();
}

void SelectRoomController::pageOpened()
{
    // No row is chosen when the page opens; -1 is also what selectRoom() then remembers as the
    // index to go back to.
    setSelectedIndex(-1);
    logContentCheck();
}

void SelectRoomController::retryData()
{
    // After a sign-in the room request needs the session's e-mail, so the profile comes first when
    // it or that e-mail is missing. A successful fetch continues in getLoginData() and not here,
    // so an e-mail that stays empty cannot cause a loop.
    if (_fromLogin && (!isProfileLoaded() || Session::getEmail().isEmpty())) {
        fetchUserProfile();
        return;
    }
    getLoginData();
}

void SelectRoomController::fetchUserProfile()
{
    FutureSteps::then(
        SessionRefresh(_api).fetchProfile(this, roomProfile), this,
        [this](const UserProfileModel &) { getLoginData(); },
        [this](const std::exception &error) { profileFetchFailed(NetworkApiException::textOf(error)); });
}

void SelectRoomController::profileFetchFailed(const QString &error)
{
    // The profile holder already shows the error message.
    AppLog::print(QStringLiteral("Exception--->") + error + QLatin1Char(','));
    setIsConnecting(false);
    setIsRoomSettled(false);
}

void SelectRoomController::getLoginData()
{
    // Offline nothing is requested, and all three flags are cleared so that the page shows its
    // no-network content without a busy state.
    if (!_isInternet) {
        setIsRoomSettled(false);
        setIsConnecting(false);
        setIsRoomListLoading(false);
        return;
    }
    FutureSteps::then(
        fetchUserLoginData(Session::getEmail()), this,
        [this](const UserDetailsModel &) {
            // fetchUserLoginData() turns a failed load into the details already held, so this step
            // also runs after a failure and then counts the previous rooms.
            const qsizetype count = deviceDetails().size();
            if (count == 1 && _fromLogin) {
                // Settled before the room has answered, so that the page does not offer a list of
                // one. If the probe fails, returnToTheList() takes it back and the room can be
                // tapped.
                setIsRoomSettled(true);
                setIsConnecting(true);
                setIsRoomListLoading(false);
                setSelectedIndex(0);
                navigateToScreenBasedOnDeviceType(0);
                return;
            }
            // A single room opened from elsewhere than a sign-in is still offered: with nothing to
            // tap the page could not be left.
            setIsConnecting(false);
            setIsRoomSettled(false);
            setIsRoomListLoading(false);
        },
        [](const std::exception &) {});
}

QFuture<UserDetailsModel> SelectRoomController::fetchUserLoginData(const QString &email)
{
    // Clears the mark of an earlier failure, so the page does not report it while the new request
    // runs.
    setRoomListFailed(false);
    // Copied before the request goes out, so the builder gets the rooms as they were at that
    // moment even if the list changes meanwhile.
    const QList<RoomListModel> previousRooms = userDetails().rooms;
    // The loaded list is the session's: it is taken even when this page has gone meanwhile.
    QFuture<UserDetailsModel> loaded = FutureSteps::after(CloudAccountApi(_api).fetchUserDeviceDetails(email),
        QCoreApplication::instance(), [previousRooms](const QFuture<TorvaneAccountAndDeviceInfo> &answer) {
            std::optional<UserDetailsModel> built
                = RoomListBuilder::build(FutureSteps::resultOf(answer), previousRooms);
            // Thrown inside the step, the exception fails the future and reaches the catch below,
            // where it is handled like a network error. RoomSelection is not touched in that case.
            if (!built)
                throw NetworkApiException(QStringLiteral("A school without rooms has no campus devices"));
            RoomSelection::instance()->takeLoadedUser(*built);
            return *built;
        });
    return FutureSteps::after(loaded, this, [this](const QFuture<UserDetailsModel> &result) {
        // resultOf() rethrows what the load failed with. Catching everything here means that
        // callers get usable details either way and learn of the failure from roomListFailed.
        try {
            return FutureSteps::resultOf(result);
        } catch (...) {
            // The previous list stays; the page says that loading failed.
            setRoomListFailed(true);
            return userDetails();
        }
    });
}

void SelectRoomController::selectRoom(int index)
{
    if (!ConnectionUtil::hasInternetConnection())
        return;
    // Remembered before the next line overwrites it. With -1 selected, a tap on row 2 selects 2,
    // and a station that does not answer brings back -1.
    _indexBeforeChoice = selectedIndex();
    setSelectedIndex(index);
    setIsConnecting(true);
    // False means that the index was outside the list and no probe is coming, so nothing else
    // would clear the connecting flag.
    if (!navigateToScreenBasedOnDeviceType(index))
        setIsConnecting(false);
}

// Prepares the connection to the room at the index and schedules the probe. True means only that
// the probe is pending; whether the station answers shows later through the probe's signals. An
// index outside the list returns false after the previous probe was cancelled, leaving the stored
// addresses alone.
bool SelectRoomController::navigateToScreenBasedOnDeviceType(int index)
{
    // A new choice ends whatever the previous one still had pending.
    _probe.cancel();
    _probeDelay.stop();
    if (index < 0 || index >= deviceDetails().size())
        return false;
    setDisplayName(userDetails().lastName);
    RoomSelection *selection = RoomSelection::instance();
    selection->setAddresses({}, {}, {});
    const RoomListModel &room = deviceDetails().at(index);
    // A room without devices leaves the previous room name standing, while its addresses become
    // empty.
    if (!room.deviceIpList.isEmpty())
        setRoomName(room.roomName);
    const RoomDeviceAddresses addresses = RoomDeviceAddresses::of(room);
    selection->setAddresses(addresses.ipAddress, addresses.dravikServerAddress, addresses.vistrelAddress);
    // Held back until the station answers; rebuildCameraTable() writes them then, so a failed
    // attempt leaves the camera table as it was.
    _pendingCameras = addresses.cameras;
    _probeDelay.start();
    return true;
}

// Runs when the probe delay ends and reads the address stored by
// navigateToScreenBasedOnDeviceType(). Each way out without a running probe goes through
// returnToTheList(), since no probe signal would follow to end the connecting state.
void SelectRoomController::getAudioDeviceStatus()
{
    // Nothing may reach a base station in demo mode or without a network; the list comes back.
    const BaseStationLink::Admission station = BaseStationLink::admit(BaseStationLink::Peer::BaseStation,
        getIpAddress(), {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (station.isClosed()) {
        returnToTheList();
        return;
    }
    // Tested before the general refusal below, because a room without a base station gets a
    // message while an invalid address is just logged.
    if (station.refusal() == BaseStationLink::Refusal::NoAddress) {
        returnToTheList();
        SnackBarMessage::snackbarMessage(QString::fromLatin1(noAudioDeviceMessage));
        return;
    }
    // Removes an older message, so it does not stand beside the new attempt.
    SnackBarMessage::clearSnackbarMessage();
    if (!station) {
        AppLog::print(QStringLiteral("🚨 Exception ---> Invalid internet address: ") + station.address());
        returnToTheList();
        return;
    }
    if (!_probe.start(station))
        returnToTheList();
}

void SelectRoomController::probeTimedOut()
{
    AppLog::print(QStringLiteral("❌ No response received within the timeout period"));
    returnToTheList();
    // A signed-in user sees the same message as for a room without an audio device, others the
    // general one about an unreachable device.
    SnackBarMessage::snackbarMessage(QString::fromLatin1(
        SignInStore::instance()->isLogin() ? noAudioDeviceMessage : ReachabilityRules::audioDeviceMessage));
}

void SelectRoomController::returnToTheList()
{
    // A room that could not be reached is not the chosen one: its row is not left highlighted.
    if (_indexBeforeChoice) {
        setSelectedIndex(*_indexBeforeChoice);
        // Used once: the follow-up after a time-out calls this method again and must not override
        // a selection made since.
        _indexBeforeChoice.reset();
    }
    setIsRoomSettled(false);
    setIsConnecting(false);
}

// Makes the room that answered the current one. The addresses and names go both to the
// preferences, which outlast the run, and to the session, which the running application reads.
// Then the camera table is rebuilt, the device model is scanned and the home screen is scheduled.
void SelectRoomController::messageReceived()
{
    setIsConnecting(false);
    if (_displayName.get().isEmpty())
        setDisplayName(QStringLiteral("Your name"));
    Session::setName(_displayName);

    PreferencesStore *handle = PreferencesStore::appPreferences();
    // Must be read before the new address is saved under the same key below; afterwards the two
    // would be equal and the microphone cache would stay.
    const QString previousAddress
        = handle ? handle->getString(PreferenceKeys::ipAddress).value_or(QString()) : QString();
    const QString address = getIpAddress();

    saveDataInPreference(_displayName, PreferenceKeys::name);
    saveDataInPreference(address, PreferenceKeys::ipAddress);
    Session::setHostAddess(address);
    AppLog::print(QStringLiteral("getIpAddress.value 1--->") + address);
    saveDataInPreference(getDravikServerAddress(), PreferenceKeys::dravikServerValue);
    Session::setdravikServerValue(getDravikServerAddress());
    saveDataInPreference(getVistrelAddress(), PreferenceKeys::vistrelValue);
    Session::setvistrelValue(getVistrelAddress());
    saveDataInPreference(_roomName, PreferenceKeys::roomName);
    Session::setRoomName(_roomName);

    // Without a preferences handle the previous address is unknown, so the room counts as changed
    // and the cache is dropped. Choosing the same station again keeps it.
    const bool changed = !handle || previousAddress != address;
    AppLog::print(QStringLiteral("previousRoomId--->") + previousAddress + QLatin1Char(' ') + address + QLatin1Char(' ')
        + (changed ? QStringLiteral("true") : QStringLiteral("false")));
    // The cached microphone documents belong to the previous base station.
    if (changed) {
        PreferencesStore *prefs = PreferencesStore::instance();
        for (const PreferenceKeys::Key *key :
            {&PreferenceKeys::cachedMicEvent, &PreferenceKeys::cachedMicInfo, &PreferenceKeys::cachedMicOptions})
            prefs->remove(*key);
    }
    rebuildCameraTable();

    // Scans the address put into the session above, so it has to follow setHostAddess().
    ScanNetworkViewModel().scanDeviceModel(Session::getHostAddess());
    _homeDelay.start();
}

void SelectRoomController::rebuildCameraTable()
{
    // Statements run in the order issued, so every later reader sees the new rows.
    DatabaseHelper *database = DatabaseHelper::instance();
    // Emptied first, so the cameras of the previous room do not mix with the new ones; a room
    // without cameras leaves the table empty.
    database->deleteVistrelData();
    for (const CameraModelClass &camera : std::as_const(_pendingCameras))
        database->insertCamera(camera);
    _pendingCameras.clear();
}

// Reloads the rooms as if after a sign-in: the profile is fetched if it is missing, and a single
// room is connected without a tap. The extra flag marks the difference for openHome(), which must
// then replace the open routes.
void SelectRoomController::refreshFromDeviceInfo()
{
    setIsRoomListLoading(true);
    setFromLogin(true);
    _replacesRoutesOnHome = true;
    retryData();
}

void SelectRoomController::openHome()
{
    // Reading the flag also resets it, so it affects one opening of the home screen and not a
    // later one.
    const bool replacesRoutes = std::exchange(_replacesRoutesOnHome, false);
    // Straight after a sign-in the home route is pushed and this controller unregistered, with
    // none of its members used afterwards. In the other cases all routes are replaced.
    if (_fromLogin && !replacesRoutes) {
        HomeRoute::push();
        ControllerRegistry::instance()->unregister<SelectRoomController>();
    } else {
        HomeRoute::replaceAll();
    }
}

void SelectRoomController::retry()
{
    setIsConnecting(true);
    if (_fromLogin && !isProfileLoaded()) {
        // The renewal's result is ignored: retryData() runs whether or not a new token came, and a
        // profile fetch that then fails clears the connecting flag itself.
        FutureSteps::after(SessionRefresh(_api).renewToken(this), this, [this](const QFuture<bool> &) { retryData(); });
        return;
    }
    retryData();
}

void SelectRoomController::removeSavedPreferncesAtSignOut()
{
    SessionSignOut::run(SessionSignOut::fromRoomPage);
}

void SelectRoomController::saveDataInPreference(const QString &value, const PreferenceKeys::TextKey &key)
{
    PreferencesStore::holdAppPreferences()->setString(key, value);
}

void SelectRoomController::logContentCheck()
{
    AppLog::print(QStringLiteral("Check Internet selectRoomController.isInternet.value--->")
        + (_isInternet ? QStringLiteral("true") : QStringLiteral("false")));
}

void SelectRoomController::setIsConnecting(bool value)
{
    // The signal goes out only when set() returns true; the setters below follow the same pattern.
    if (_isConnecting.set(value))
        emit isConnectingChanged();
}

void SelectRoomController::setIsRoomListLoading(bool value)
{
    if (_isRoomListLoading.set(value))
        emit isRoomListLoadingChanged();
}

void SelectRoomController::setDisplayName(const QString &name)
{
    if (_displayName.set(name))
        emit displayNameChanged();
}

void SelectRoomController::setIsRoomSettled(bool value)
{
    // content() depends on this flag, so its signal is sent as well, after the value is stored;
    // bindings that read content() on it see the new state.
    if (_isRoomSettled.set(value)) {
        emit isRoomSettledChanged();
        emit contentChanged();
    }
}

void SelectRoomController::setRoomName(const QString &name)
{
    if (_roomName.set(name))
        emit roomNameChanged();
}

void SelectRoomController::setIsInternet(bool value)
{
    if (_isInternet.set(value)) {
        emit isInternetChanged();
        emit contentChanged();
        // Logged on each change of the network state, in addition to the entry written by
        // pageOpened().
        logContentCheck();
    }
}

void SelectRoomController::setRoomListFailed(bool value)
{
    // fetchUserLoginData() clears this at the start and sets it on failure. The content is
    // announced too, because the flag decides between RoomListError and NoRoomAssigned when there
    // are no rooms.
    if (_roomListFailed.set(value)) {
        emit roomListFailedChanged();
        emit contentChanged();
    }
}
