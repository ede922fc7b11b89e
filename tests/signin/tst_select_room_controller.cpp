// The room page's controller against a fake cloud and fake base stations: loading the rooms,
// the reachability probe of the chosen room, and what a successful choice stores.

#include "database/DatabaseHelper.h"
#include "network_call/HttpClient.h"
#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "support/CloudTestPki.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCloud.h"
#include "support/FakeConnectivity.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/RoomListHandover.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/ReachabilityRules.h"
#include "view_models/session/RoomSelection.h"
#include "views/select_room/RoomDeviceAddresses.h"
#include "views/select_room/SelectRoomController.h"
#include "views/select_room/SelectRoomTimings.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QPointer>
#include <QtTest>

#include <memory>

using Content = SelectRoomController::Content;
using Reply = ScriptedUdpPeer::Reply;
// Lets Content be stored in a QVariant, which the "content" column of contentOfThePage_data relies
// on.
Q_DECLARE_METATYPE(SelectRoomController::Content)

namespace {
// Each fake host has a loopback address of its own, so a test can tell from the address alone
// which one was asked, which one answered and which one was stored.
const char *cloudAddress = "127.0.0.190";
const QHostAddress answeringStation(QStringLiteral("127.0.0.191"));
const QHostAddress silentStation(QStringLiteral("127.0.0.192"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.193"));

const QString profilePath = QStringLiteral("/WendroWebApi/api/GetProfileInfo");
const QString roomsPath = QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2");
const QString tokenPath = QStringLiteral("/WendroWebApi/token");
// A room choice sends this query first; whoQuery goes out once the station has answered it.
const QByteArray levelQuery("#AUD1[];");
const QByteArray whoQuery("#WHO[];");
const QString timeoutLine = QStringLiteral("❌ No response received within the timeout period");

QByteArray device(const QHostAddress &address, const char *type)
{
    // The JSON is joined without escaping, so the type must not contain quotes or backslashes; the
    // same holds for the name passed to room().
    return R"({"DeviceIP":")" + address.toString().toLatin1() + R"(","DeviceType":")" + type + R"("})";
}

QByteArray room(int id, const QByteArray &name, const QList<QByteArray> &devices)
{
    return R"({"RoomID":)" + QByteArray::number(id) + R"(,"RoomName":")" + name + R"(","userDevices":[)"
        + devices.join(',') + "]}";
}

// One school of the given rooms, as the cloud answers the room list.
FakeCloud::Answer roomsAnswer(const QList<QByteArray> &rooms, const QByteArray &lastName = "Löw")
{
    return FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":")" + lastName
        + R"(","Email":"ana@school.example","Schools":[{"SchoolName":"North","DravikDetails":[],"Rooms":[)"
        + rooms.join(',') + "]}]}}");
}

// The room whose base station replies. It also has a Dravik address and two cameras with
// differently cased types, so a successful choice has something to store in each preference and in
// the camera table.
const QByteArray answeringRoom = room(12, "Lab",
    {device(answeringStation, "Audio"), device(QHostAddress(QStringLiteral("127.0.0.194")), "Dravik"),
        device(QHostAddress(QStringLiteral("127.0.0.195")), "CAMERA"),
        device(QHostAddress(QStringLiteral("127.0.0.196")), "camera")});
// The station of this room gets no script in init(), so a probe reaches it and nothing comes back.
const QByteArray silentRoom = room(13, "Hall", {device(silentStation, "audio")});

// Waiting on a future that has not started runs it at once on this thread, ahead of the
// statements issued before it: let those run first.
template <typename T> T awaited(QFuture<T> future)
{
    // The order matters: the statements already queued have to finish before the wait, or the
    // query could read the table without them.
    DatabaseHelper::instance()->waitForIdle();
    future.waitForFinished();
    return future.result();
}

QStringList cameraRows()
{
    QFuture<QList<CameraModelClass>> rows = DatabaseHelper::instance()->getCameraList();
    QStringList lines;
    for (const CameraModelClass &camera : awaited(rows))
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(camera.id.value_or(-1))
                         .arg(camera.ip.value_or(QString()), camera.cameraName.value_or(QString()))
                         .arg(camera.isCameraSelected));
    return lines;
}

QString preference(const PreferenceKeys::TextKey &key)
{
    // The dash stands for a key that is not set, which keeps it apart from a key that holds an
    // empty text.
    return PreferencesStore::instance()->getString(key).value_or(QStringLiteral("-"));
}
} // namespace

// Each test runs the real controller against a TLS-style fake cloud and two UDP stations that
// init() builds anew, so request and datagram counts start at zero. The usual path is
// openController(), waitForLoad(), then selectRoom() with a row index: 0 is the answering room and
// 1 the silent one. Results are read from the singletons, the preferences, the camera table and
// the captured log, whose "Opening the home page" line marks a completed choice.
class TestSelectRoomController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contentOfThePage_data();
    void contentOfThePage();
    void connectionAddressesOfARoom();
    void shownListIsTheUserRecordsUntilItIsReplaced();

    void roomListLoadsAfterTheProfile();
    void failedRoomListKeepsThePreviousOneAndSaysSo();
    void failedProfileShowsItsMessage();
    void pageFollowsTheNetworkAndRetryLoadsAgain();
    void answersAfterThePageClosedAreDropped();

    void answeredProbeStoresTheRoomAndOpensHome();
    void singleRoomFromASignInIsChosenAtOnce();
    void unansweredProbe_data();
    void unansweredProbe();
    void blankReplyReturnsTheListQuietly();
    void newChoiceEndsTheEarlierProbe();
    void demoModeSendsNothing();

private:
    SelectRoomController *openController(bool fromLogin);
    bool waitForLoad(SelectRoomController *controller) const;

    // Created once for the whole run and used by each new FakeCloud, so it is declared ahead of
    // _cloud and destroyed after it.
    std::optional<CloudTestPki> _pki;
    MemoryProtectedData _protection;
    std::unique_ptr<FakeCloud> _cloud;
    std::unique_ptr<FakeBaseStationUdp> _answering;
    std::unique_ptr<FakeBaseStationUdp> _silent;
    // A plain pointer that init() replaces for each test; this class does not delete it.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<LogCapture> _log;
};

void TestSelectRoomController::initTestCase()
{
    TestEnvironment::setUpApplication();
    // Platform is given the address of a member, so _protection has to stay alive for as long as
    // the tests use protected data.
    Platform::setProtectedData(&_protection);
    // Made for the same address that init() lets the fake cloud listen on; the two have to change
    // together.
    _pki = CloudTestPki::createTrusted(QString::fromLatin1(cloudAddress));
    QVERIFY(_pki);
    _log = std::make_unique<LogCapture>(LogCapture::Messages::All);
}

void TestSelectRoomController::init()
{
    // Preferences and database live in files and singletons that outlast a test. Both are cleared
    // here, because a left-over address, camera row or room list would change what the next test
    // sees.
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    TestEnvironment::resetState();
    _network = TestEnvironment::installFakeConnectivity();
    RoomSelection::instance()->resetForTesting();
    UserProfileSingleton::instance()->resetAccountDetails();
    WelcomeController::setIsDemoMode(false);
    SplashScreenController::setIsLogin(true);
    SnackBarMessage::clearSnackbarMessage();
    PreferencesStore::holdAppPreferences();
    // The session starts as signed in. The id and the token are also the texts that
    // failedProfileShowsItsMessage looks for in the log.
    GetIpAddressFromTextfeild::setUserId(QStringLiteral("1001"));
    GetIpAddressFromTextfeild::setToken(QStringLiteral("session-token"));
    _log->clear();

    _cloud = std::make_unique<FakeCloud>(*_pki);
    QVERIFY(_cloud->listen(QHostAddress(QString::fromLatin1(cloudAddress))));
    // Role 2 is what roomListLoadsAfterTheProfile expects to read back as "Teacher".
    _cloud->setAnswer(profilePath, FakeCloud::json(R"({"Email":"ana@school.example","MemberRole":2,"UserID":1001})"));
    // Two rooms, because a single room is chosen without a click after a sign-in and would start a
    // probe on its own.
    _cloud->setAnswer(roomsPath, roomsAnswer({answeringRoom, silentRoom}));

    _answering = StationSession::listenUdp(answeringStation);
    _silent = StationSession::listenUdp(silentStation);
    QVERIFY(_answering && _silent);
    _answering->script(levelQuery, {Reply{"AUD1 M0 0 55"}});
    // The fields are separated by tabs; the fourth, RQ-2K, is the one that ends up as the
    // session's audio device.
    _answering->script(whoQuery, {Reply{"Torvane\tAB:CD\t2.1\tRQ-2K"}});
}

void TestSelectRoomController::cleanup()
{
    // The controllers go first, while the cloud and the stations they talk to still exist.
    ControllerRegistry::instance()->clearForTesting();
    _cloud.reset();
    _answering.reset();
    _silent.reset();
}

// Registers a controller, points it at the fake cloud and opens the page. The registry holds the
// controller, so the returned pointer can dangle after a removal; tests that go that far keep a
// QPointer.
SelectRoomController *TestSelectRoomController::openController(bool fromLogin)
{
    auto *controller = ControllerRegistry::instance()->put<SelectRoomController>();
    // Both before the controller is ready, as the page does in the turn that puts it.
    controller->setCloudApi(NetworkApiService(_cloud->baseUrl()));
    controller->setFromLogin(fromLogin);
    controller->pageOpened();
    return controller;
}

bool TestSelectRoomController::waitForLoad(SelectRoomController *controller) const
{
    // True means that loading has ended, not that it succeeded: a failed answer or a missing
    // network ends it too, so callers check the content afterwards.
    return TestTimeouts::waitFor([controller] { return !controller->isRoomListLoading(); }, 20'000);
}

void TestSelectRoomController::contentOfThePage_data()
{
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("profileLoaded");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<Content>("content");

    // The rows fix an order of precedence. A settled room hides even three loaded rooms, and a
    // missing network comes next.
    QTest::newRow("settled") << true << true << true << 3 << false << Content::NothingToChoose;
    QTest::newRow("offline") << false << false << true << 3 << false << Content::NoNetwork;
    QTest::newRow("rooms") << false << true << true << 3 << false << Content::RoomList;
    // Rooms that are present win over a missing profile and, two of them in a later row, over a
    // failed reload.
    QTest::newRow("rooms without a profile") << false << true << false << 3 << false << Content::RoomList;
    QTest::newRow("no room") << false << true << true << 0 << false << Content::NoRoomAssigned;
    QTest::newRow("failed load") << false << true << true << 0 << true << Content::RoomListError;
    QTest::newRow("failed reload keeps the list") << false << true << true << 2 << true << Content::RoomList;
    // With no rooms, a missing profile outranks the failed load: the same failure gives
    // RoomListError in the row "failed load", where the profile is there.
    QTest::newRow("no profile, no room") << false << true << false << 0 << true << Content::ProfileError;
}

void TestSelectRoomController::contentOfThePage()
{
    QFETCH(bool, settled);
    QFETCH(bool, internet);
    QFETCH(bool, profileLoaded);
    QFETCH(int, rooms);
    QFETCH(bool, failed);
    QFETCH(Content, content);
    QCOMPARE(SelectRoomController::contentFor(settled, internet, profileLoaded, rooms, failed), content);
}

void TestSelectRoomController::connectionAddressesOfARoom()
{
    RoomListModel entry;
    entry.deviceIpList = {{QStringLiteral("10.0.0.1"), QStringLiteral("Audio"), {}},
        {QStringLiteral("10.0.0.9"), QStringLiteral("CAMERA"), {}},
        {QStringLiteral("10.0.0.2"), QStringLiteral("dravik"), {}},
        {QStringLiteral("10.0.0.3"), QStringLiteral("audio"), {}},
        {QStringLiteral("10.0.0.8"), QStringLiteral("Glimra"), {}},
        {QStringLiteral("10.0.0.4"), QStringLiteral("DRAVIK"), {}},
        {QStringLiteral("10.0.0.10"), QStringLiteral("camera"), {}},
        {QStringLiteral("10.0.0.11"), QStringLiteral("Camera"), {}}};
    const RoomDeviceAddresses addresses = RoomDeviceAddresses::of(entry);
    // Of several base stations and campus servers the last counts; of the cameras the first.
    QCOMPARE(addresses.ipAddress, QStringLiteral("10.0.0.3"));
    QCOMPARE(addresses.dravikServerAddress, QStringLiteral("10.0.0.4"));
    QCOMPARE(addresses.vistrelAddress, QStringLiteral("10.0.0.9"));
    QStringList cameras;
    for (const CameraModelClass &camera : addresses.cameras)
        cameras.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(*camera.id)
                           .arg(*camera.ip, *camera.cameraName)
                           .arg(camera.isCameraSelected));
    // Camera ids and names count from 1 in list order, without gaps for the other devices, and
    // just the first camera is selected.
    QCOMPARE(cameras, (QStringList{"1 10.0.0.9 Camera 1 1", "2 10.0.0.10 Camera 2 0", "3 10.0.0.11 Camera 3 0"}));
}

void TestSelectRoomController::shownListIsTheUserRecordsUntilItIsReplaced()
{
    RoomSelection *selection = RoomSelection::instance();
    RoomListModel lab(QStringLiteral("Ana"), QStringLiteral("Lab"), QStringLiteral("North, Lab"), {}, {}, 12);
    // After a load the shown list and the rooms of the user record are one: an edit of the shown
    // list appears in both.
    selection->takeLoadedUser({QStringLiteral("Ana"), QStringLiteral("Löw"), {}, {lab}});
    // The mixer's label edits reach the user record, whose rooms the next load carries over.
    selection->editDeviceDetails([](QList<RoomListModel> &rooms) { rooms[0].audioIn1Name = QStringLiteral("Piano"); });
    QCOMPARE(selection->userDetails().rooms.first().audioIn1Name, QStringLiteral("Piano"));

    // Replacing the user record parts the two. The next edit reaches the shown list alone and
    // leaves the new, empty record empty.
    selection->replaceUserDetails({});
    selection->editDeviceDetails([](QList<RoomListModel> &rooms) { rooms[0].usbName = QStringLiteral("Laptop"); });
    QVERIFY(selection->userDetails().rooms.isEmpty());
    QCOMPARE(selection->deviceDetails().first().usbName, QStringLiteral("Laptop"));

    // Leaving the mixer by its back control makes the shown list the user record's again.
    RoomListHandover::handOver();
    QCOMPARE(selection->userDetails().rooms.first().usbName, QStringLiteral("Laptop"));
    // A second edit after the handover shows that the link itself is back, not just that the rooms
    // were copied once.
    selection->editDeviceDetails([](QList<RoomListModel> &rooms) { rooms[0].usbName = QStringLiteral("Tablet"); });
    QCOMPARE(selection->userDetails().rooms.first().usbName, QStringLiteral("Tablet"));
}

void TestSelectRoomController::roomListLoadsAfterTheProfile()
{
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));

    QCOMPARE(_cloud->requestsTo(profilePath).size(), 1);
    QCOMPARE(_cloud->requestsTo(roomsPath).size(), 1);
    // The address comes from the profile answer, which is why the rooms can be requested only
    // after the profile.
    QCOMPARE(_cloud->requestsTo(roomsPath).first().field(QStringLiteral("Email")),
        std::optional<QString>(QStringLiteral("ana@school.example")));
    QCOMPARE(UserProfileSingleton::instance()->email(), QStringLiteral("ana@school.example"));
    QCOMPARE(UserProfileSingleton::instance()->accountRole(), QStringLiteral("Teacher"));
    QCOMPARE(preference(PreferenceKeys::email), QStringLiteral("ana@school.example"));

    QCOMPARE(SelectRoomController::deviceDetails().size(), 2);
    QCOMPARE(SelectRoomController::deviceDetails().first().schoolAndRoomName, QStringLiteral("North, Lab"));
    // With two rooms nothing is chosen for the user, so -1 stands for no selection.
    QCOMPARE(SelectRoomController::selectedIndex(), -1);
    QCOMPARE(controller->content(), Content::RoomList);
    QVERIFY(!controller->isRoomSettled());
    QVERIFY(!controller->isConnecting());
    QVERIFY(!controller->showsRetry());
    // The profile is also written to the database; awaited() lets that write finish before the row
    // is read.
    const std::optional<UserProfileModel> row = awaited(DatabaseHelper::instance()->fetchData());
    QVERIFY(row.has_value());
    QCOMPARE(row->memberRole, std::optional<int>(2));
}

void TestSelectRoomController::failedRoomListKeepsThePreviousOneAndSaysSo()
{
    // A failure on the very first load: there is no earlier list to fall back on, so the page
    // shows the error and the retry control.
    _cloud->setAnswer(roomsPath, FakeCloud::json("{}", 500));
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));
    QCOMPARE(controller->content(), Content::RoomListError);
    QVERIFY(controller->showsRetry());
    QVERIFY(SelectRoomController::deviceDetails().isEmpty());

    // A good load, then a failing one: the list stays as it was.
    _cloud->setAnswer(roomsPath, roomsAnswer({answeringRoom, silentRoom}));
    controller->retry();
    TRY_COMPARE(controller->content(), Content::RoomList);
    // This answer arrives with a success status, but its school has no rooms member; it counts as
    // a failed load, not as an empty list.
    _cloud->setAnswer(roomsPath, FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"Schools":[{}]}})"));
    controller->retryData();
    // The content is RoomList both before and after this load, so the failure flag is what shows
    // that it has ended.
    TRY_VERIFY(controller->roomListFailed());
    QCOMPARE(SelectRoomController::deviceDetails().size(), 2);
    QCOMPARE(controller->content(), Content::RoomList);
}

void TestSelectRoomController::failedProfileShowsItsMessage()
{
    _cloud->setAnswer(profilePath, FakeCloud::json("{}", 401));
    SelectRoomController *controller = openController(true);
    TRY_COMPARE(controller->content(), Content::ProfileError);
    QCOMPARE(
        UserProfileSingleton::instance()->errorMessage(), QStringLiteral("Something went Wrong. Please try again!"));
    // A failed profile stops the chain: the room list is not requested at all.
    QVERIFY(_cloud->requestsTo(roomsPath).isEmpty());
    QVERIFY(_log->printed.contains(
        QStringLiteral("Exception--->Error occured while Communication with Server with StatusCode : 401,")));

    // Retry asks for a fresh token first, then loads again.
    _cloud->setAnswer(profilePath, FakeCloud::json(R"({"Email":"ana@school.example","MemberRole":1})"));
    // The token path gets an answer just in this test, since the other loads here go through with
    // the token from init().
    _cloud->setAnswer(tokenPath, FakeCloud::json(R"({"access_token":"fresh-token"})"));
    GetIpAddressFromTextfeild::setEmail(QStringLiteral("ana@school.example"));
    controller->retry();
    TRY_COMPARE(controller->content(), Content::RoomList);
    QCOMPARE(_cloud->requestsTo(tokenPath).size(), 1);
    // The last room request carries the new token instead of "session-token", so the renewal came
    // before the reload.
    QCOMPARE(
        _cloud->requestsTo(roomsPath).last().header("Authorization"), std::optional<QByteArray>("bearer fresh-token"));
    // No printed line may hold a token or the user id 1001; the word "token" matches both token
    // values used here. std::as_const keeps the loop from detaching the shared list.
    for (const QString &line : std::as_const(_log->printed))
        QVERIFY2(!line.contains(QLatin1String("token")) && !line.contains(QLatin1String("1001")), qPrintable(line));
}

void TestSelectRoomController::pageFollowsTheNetworkAndRetryLoadsAgain()
{
    // The network is gone before the page opens, so loading ends without a single request reaching
    // the cloud.
    _network->kinds = {ConnectionKind::None};
    SelectRoomController *controller = openController(false);
    QVERIFY(waitForLoad(controller));
    QVERIFY(!controller->isInternet());
    QCOMPARE(controller->content(), Content::NoNetwork);
    QVERIFY(_cloud->requests().isEmpty());

    _network->change({ConnectionKind::Wifi});
    // The controller has to notice the new network first; a retry before that would still find it
    // offline.
    TRY_VERIFY(controller->isInternet());
    controller->retry();
    TRY_COMPARE(controller->content(), Content::RoomList);

    // The rooms are loaded by now, yet the missing network takes over the page.
    _network->change({ConnectionKind::None});
    TRY_COMPARE(controller->content(), Content::NoNetwork);
}

void TestSelectRoomController::answersAfterThePageClosedAreDropped()
{
    FakeCloud::Answer slowProfile = FakeCloud::json(R"({"Email":"ana@school.example","MemberRole":2})");
    // Holds the answer back for 300 ms so that the controller can be removed while the request is
    // under way. The quiet check at the end lasts 600 ms and so covers the moment the answer
    // arrives.
    slowProfile.delayMs = 300;
    _cloud->setAnswer(profilePath, slowProfile);
    QPointer<SelectRoomController> controller = openController(true);
    // Without this wait the controller could be gone before it sent anything, and the test would
    // prove nothing about late answers.
    TRY_COMPARE(_cloud->requestsTo(profilePath).size(), 1);
    QVERIFY(ControllerRegistry::instance()->remove<SelectRoomController>());
    // The QPointer turns null when the object is destroyed; waiting for it allows for a deletion
    // that happens in a later turn of the event loop.
    TRY_VERIFY(!controller);

    // The profile answer arrives for a controller that is gone: no crash, nothing follows.
    QUIET_VERIFY(_cloud->requestsTo(roomsPath).isEmpty(), 600);
    QVERIFY(RoomSelection::instance()->deviceDetails().isEmpty());
}

void TestSelectRoomController::answeredProbeStoresTheRoomAndOpensHome()
{
    PreferencesStore *prefs = PreferencesStore::instance();
    // A different stored station makes this choice a change of station, which is why the cached
    // microphone info set next must be gone afterwards.
    prefs->setString(PreferenceKeys::ipAddress, QStringLiteral("127.0.0.250"));
    prefs->setString(PreferenceKeys::cachedMicInfo, QStringLiteral("{}"));
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));
    QPointer<SelectRoomController> alive(controller);

    controller->selectRoom(0);
    // The connecting state is set within selectRoom() itself, before any reply can be processed.
    QVERIFY(controller->isConnecting());
    QVERIFY(_answering->waitForDatagrams(1));
    QCOMPARE(_answering->payloads().first(), levelQuery);
    // The values below are read only after this line has appeared, because storing the room
    // happens on the way to the home page.
    TRY_VERIFY(_log->diagnostics.contains(QStringLiteral("Opening the home page")));

    QCOMPARE(GetIpAddressFromTextfeild::getHostAddess(), answeringStation.toString());
    QCOMPARE(preference(PreferenceKeys::ipAddress), answeringStation.toString());
    QCOMPARE(preference(PreferenceKeys::dravikServerValue), QStringLiteral("127.0.0.194"));
    QCOMPARE(preference(PreferenceKeys::vistrelValue), QStringLiteral("127.0.0.195"));
    QCOMPARE(preference(PreferenceKeys::roomName), QStringLiteral("Lab"));
    // The display name comes from the last name in the room list answer, not from the first name.
    QCOMPARE(preference(PreferenceKeys::name), QStringLiteral("Löw"));
    QCOMPARE(GetIpAddressFromTextfeild::getName(), QStringLiteral("Löw"));
    QCOMPARE(preference(PreferenceKeys::cachedMicInfo), QStringLiteral("-"));
    QCOMPARE(cameraRows(), (QStringList{"1 127.0.0.195 Camera 1 1", "2 127.0.0.196 Camera 2 0"}));
    QVERIFY(_log->printed.contains(QStringLiteral("previousRoomId--->127.0.0.250 127.0.0.191 true")));
    QVERIFY(!_log->printed.contains(timeoutLine));

    // The model probe follows from port 7262 and its answer reaches the session.
    QVERIFY(_answering->waitForDatagrams(2));
    QCOMPARE(_answering->received().at(1).payload, whoQuery);
    QCOMPARE(_answering->received().at(1).senderPort, quint16(7262));
    // The reply is handled after the home page has opened, so this value needs a wait of its own.
    TRY_COMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("RQ-2K"));

    // Opened from a sign-in: the home page goes on top and the controller leaves the container,
    // staying alive for the room page below.
    QVERIFY(!ControllerRegistry::instance()->find<SelectRoomController>());
    QVERIFY(alive);
    QVERIFY(controller->isRoomSettled());
    QVERIFY(!SnackBarMessage::instance()->shown());
    // Counted last, so the answer to the model probe is shown not to open the home page a second
    // time.
    QCOMPARE(_log->diagnostics.count(QStringLiteral("Opening the home page")), 1);
}

void TestSelectRoomController::singleRoomFromASignInIsChosenAtOnce()
{
    _cloud->setAnswer(roomsPath, roomsAnswer({answeringRoom}, ""));
    // The stored address already equals that of the only room, so this is no change of station.
    PreferencesStore::instance()->setString(PreferenceKeys::ipAddress, answeringStation.toString());
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicInfo, QStringLiteral("{}"));
    SelectRoomController *controller = openController(true);
    // No test code selects a room here; the longer limit covers the profile, the room list and the
    // probe together.
    TRY_VERIFY_WITHIN(_log->diagnostics.contains(QStringLiteral("Opening the home page")), 20'000);
    QCOMPARE(SelectRoomController::selectedIndex(), 0);
    QVERIFY(controller->isRoomSettled());
    // No last name: the display name is the placeholder; the same base station keeps its caches.
    QCOMPARE(preference(PreferenceKeys::name), QStringLiteral("Your name"));
    QCOMPARE(preference(PreferenceKeys::cachedMicInfo), QStringLiteral("{}"));
}

void TestSelectRoomController::unansweredProbe_data()
{
    // The sign-in state decides which message a failed probe shows. In the last row a reply does
    // arrive, but from another address, and it has to count as silence.
    QTest::addColumn<bool>("replyFromStranger");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("message");
    const QString noAudio = QString::fromLatin1(SelectRoomController::noAudioDeviceMessage);
    QTest::newRow("silent, signed in") << false << true << noAudio;
    QTest::newRow("silent, not signed in")
        << false << false << QString::fromLatin1(ReachabilityRules::audioDeviceMessage);
    QTest::newRow("answered by another host") << true << true << noAudio;
}

void TestSelectRoomController::unansweredProbe()
{
    QFETCH(bool, replyFromStranger);
    QFETCH(bool, signedIn);
    QFETCH(QString, message);
    SplashScreenController::setIsLogin(signedIn);
    if (replyFromStranger) {
        QVERIFY(_silent->setOtherAddress(strangerAddress));
        // The text is the same valid reply the answering station sends, so the sender's address is
        // the one thing that can rule it out.
        _silent->script(levelQuery, {Reply{"AUD1 M0 0 55", 0, Reply::From::OtherAddress}});
    }
    // A camera row from before the choice; it must survive, which shows that the table is not
    // rewritten until a station has answered.
    DatabaseHelper::instance()->insertCamera(
        {1, QStringLiteral("127.0.0.197"), QStringLiteral("Camera 1"), true, true});
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));

    // Read before the choice, so the test can check that a failure restores the earlier index and
    // does not merely clear it.
    const int selectedBefore = SelectRoomController::selectedIndex();
    controller->selectRoom(1);
    // The row is marked at once, before the outcome of the probe is known.
    QCOMPARE(SelectRoomController::selectedIndex(), 1);
    QVERIFY(_silent->waitForDatagrams(1));
    // The limit of 8 s leaves room beyond the probe's own time-out of 5 s.
    TRY_VERIFY_WITHIN(_log->printed.contains(timeoutLine), 8'000);
    QCOMPARE(SnackBarMessage::instance()->message(), message);
    QVERIFY(!controller->isConnecting());
    QVERIFY(!controller->isRoomSettled());
    // The unreachable room's row is no longer marked as the chosen one.
    QCOMPARE(SelectRoomController::selectedIndex(), selectedBefore);
    // Nothing of the room is stored: not the session, not the camera table.
    QCOMPARE(preference(PreferenceKeys::ipAddress), QStringLiteral("-"));
    QVERIFY(GetIpAddressFromTextfeild::getHostAddess().isEmpty());
    QCOMPARE(cameraRows(), QStringList{"1 127.0.0.197 Camera 1 1"});
    QVERIFY(!_log->diagnostics.contains(QStringLiteral("Opening the home page")));
    QCOMPARE(_log->printed.count(timeoutLine), 1);
}

void TestSelectRoomController::blankReplyReturnsTheListQuietly()
{
    // A reply of blanks only still ends the wait: it brings no time-out and no message, but the
    // room is not accepted either.
    _silent->script(levelQuery, {Reply{"  \r\n"}});
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));
    controller->selectRoom(1);
    // The limit of 2 s is shorter than the probe's time-out, so the reply must have ended the
    // connecting state.
    TRY_VERIFY_WITHIN(!controller->isConnecting(), 2'000);
    QVERIFY(!controller->isRoomSettled());
    // Watches until 500 ms past the full time-out, to catch a timer that was left running after
    // the reply.
    QUIET_VERIFY(!_log->printed.contains(timeoutLine), SelectRoomTimings{}.probeTimeoutMs + 500);
    QVERIFY(!SnackBarMessage::instance()->shown());
    QCOMPARE(preference(PreferenceKeys::ipAddress), QStringLiteral("-"));
}

void TestSelectRoomController::newChoiceEndsTheEarlierProbe()
{
    // The second room's base station answers only after the first probe's follow-up would have
    // fired (3 s after its time-out), well inside the new probe's 5 s.
    _answering->script(levelQuery, {Reply{"AUD1 M0 0 55", SelectRoomTimings{}.followUpMs + 1'300}});
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));

    controller->selectRoom(1);
    // The first probe has timed out here and its follow-up is still pending, which is the moment
    // at which the second choice could be disturbed.
    TRY_VERIFY_WITHIN(_log->printed.contains(timeoutLine), 8'000);
    controller->selectRoom(0);
    QVERIFY(controller->isConnecting());
    QUIET_VERIFY2(controller->isConnecting(), "the earlier probe's follow-up cleared the new choice",
        SelectRoomTimings{}.followUpMs + 200);
    // About 3200 ms have passed by now and the reply is due at 4300 ms, so 3 s more are enough.
    TRY_VERIFY_WITHIN(_log->diagnostics.contains(QStringLiteral("Opening the home page")), 3'000);
    QUIET_COMPARE(_log->diagnostics.count(QStringLiteral("Opening the home page")), 1, 500);
    // The one time-out belongs to the first room; the second probe was answered in time.
    QCOMPARE(_log->printed.count(timeoutLine), 1);
}

void TestSelectRoomController::demoModeSendsNothing()
{
    SelectRoomController *controller = openController(true);
    QVERIFY(waitForLoad(controller));
    // Switched on after the load, so the rooms come from the cloud as usual and just the choice
    // itself runs in demo mode.
    WelcomeController::setIsDemoMode(true);
    controller->selectRoom(0);
    TRY_VERIFY(!controller->isConnecting());
    // Row 0 belongs to the answering station, so a probe sent in spite of demo mode would show up
    // here.
    QUIET_VERIFY(_answering->received().isEmpty(), 300);
    QVERIFY(!controller->isRoomSettled());
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSelectRoomController)
#include "tst_select_room_controller.moc"
