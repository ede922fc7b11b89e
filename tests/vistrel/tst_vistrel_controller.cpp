// The camera page's state and controller against the fake camera (commands and the power
// inquiry on UDP 1259, the login page on HTTP) with a player library that only records.

#include "CameraPageTestState.h"
#include "RecordingMediaKit.h"
#include "database/DatabaseHelper.h"
#include "network_call/UdpQuery.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCamera.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/ConstantList.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/VistrelPresetViewModel.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/VistrelCommands.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VistrelController.h"
#include "views/vistrel/VistrelState.h"
#include "views/vistrel/VistrelTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Each fake peer has its own loopback address, so what arrives at one of them shows which device
// the page addressed.
const QHostAddress cameraA(QStringLiteral("127.0.0.160"));
const QHostAddress baseStation(QStringLiteral("127.0.0.161"));
const QHostAddress cameraB(QStringLiteral("127.0.0.162"));
// The length is given because the zero byte would otherwise end the literal after three bytes.
const QByteArray inquiry("\x81\x09\x04\x00\xFF", 5);
const QByteArray stop = QByteArray::fromHex("8101060100000303FF");
const QByteArray zoomStop = QByteArray::fromHex("8101040700FF");

QByteArray framed(const QHostAddress &camera, const QByteArray &command)
{
    return "#NET[F2,I" + camera.toString().toLatin1() + ",P1259,T2," + command + "];";
}

// Carries the "open " prefix of RecordingMediaKit's log, so the result compares directly with
// opens().
QString streamOf(const QHostAddress &camera)
{
    return QStringLiteral("open rtsp://%1:554/live/av0").arg(camera.toString());
}

// Waits up to five seconds for the future. A timeout ends the whole test program through qFatal,
// because a helper that must return a value cannot fail just the current test. For QFuture<void>
// the return is compiled out.
template <typename T> T await(QFuture<T> future)
{
    if (!TestTimeouts::waitFor([&] { return future.isFinished(); }, 5000))
        qFatal("a future did not finish");
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

CameraModelClass camera(const QHostAddress &address, const QString &name, bool selected)
{
    CameraModelClass row;
    row.ip = address.toString();
    row.cameraName = name;
    row.isCameraSelected = selected;
    return row;
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row starts with new fake cameras, a
// new base station, a new player log and an empty database file. Tests set flags and scripted
// answers first, build the page's state with makeState(), act on it, and then compare what the
// cameras received and what the player was asked to do.
class TestVistrelController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void directionCommands_data();
    void directionCommands();
    void movementStops_data();
    void movementStops();
    void powerButton_data();
    void powerButton();
    void streamStart_data();
    void streamStart();
    void playerErrorsClearReachabilityAfterAFailedTest();
    void landscapeOpeningTestsTwiceAndOpensOnce();
    void refusedStreamMeansNoCamera();
    void onlyTheLatestTestSettlesTheFlags();
    void powerAnswerAfterTheTest_data();
    void powerAnswerAfterTheTest();
    void lifecycle_data();
    void lifecycle();
    void cameraSwitch();
    void switchedCameraAnswersForItself_data();
    void switchedCameraAnswersForItself();
    void lostStreamIsLookedForAgain_data();
    void lostStreamIsLookedForAgain();
    void noPictureSinceTheStart_data();
    void noPictureSinceTheStart();
    void cameraTapIgnoredWhileTesting();
    void demoModeContactsOnlyThePowerInquiry();

    void seededPresetRow();
    void plusSaveAndDelete();
    void presetRecallNeedsANetwork();
    void malformedCommandKeepsTheDialogOpen();
    void missingNameShowsTheDefault();

private:
    std::unique_ptr<VistrelState> makeState();
    // Sends a marker from outside demo mode: once it arrives, anything sent before it has too.
    void flushCamera(FakeCamera &camera);
    // What camera A received, in order, without the power inquiries and the markers of
    // flushCamera().
    QList<QByteArray> commandsAtA() const;

    // Neither of these two pointers owns its object; the media kit belongs to the registry from
    // init() on.
    FakeConnectivity *_network = nullptr;
    RecordingMediaKit *_media = nullptr;
    std::unique_ptr<FakeCamera> _cameraA;
    std::unique_ptr<FakeCamera> _cameraB;
    std::unique_ptr<FakeBaseStationUdp> _baseStation;
    QTemporaryDir _databaseFolder;
    // Counts up to name the database files: the first row uses 1.db, the next 2.db.
    int _databases = 0;
};

void TestVistrelController::initTestCase()
{
    TestEnvironment::setUpApplication();
}

void TestVistrelController::init()
{
    _network = StationSession::startOnline();
    // When a check in init() fails, Qt Test skips the test function, so the tests can use these
    // members without checking them again.
    QVERIFY(_network);
    auto media = std::make_unique<RecordingMediaKit>();
    // The pointer has to be taken before the move, which leaves the local unique_ptr empty.
    _media = media.get();
    TestEnvironment::registry().publish<MediaKit>(std::move(media));
    resetCameraPageState();

    // The old peers let go of their ports first.
    _cameraA.reset();
    _cameraB.reset();
    _baseStation.reset();
    DatabaseHelper::resetForTesting(_databaseFolder.filePath(QStringLiteral("%1.db").arg(++_databases)));
    // make_unique builds the new peer before the assignment destroys the old one. Without the
    // resets above, both would want the same address and port for a moment.
    _cameraA = std::make_unique<FakeCamera>(cameraA);
    _cameraB = std::make_unique<FakeCamera>(cameraB);
    _baseStation = StationSession::listenUdp(baseStation);
    QVERIFY(_cameraA->isListening() && _cameraB->isListening() && _baseStation);
    // Both cameras are reachable unless a test scripts another answer.
    _cameraA->setLogin(loginAnswer(200));
    _cameraB->setLogin(loginAnswer(200));
    GetIpAddressFromTextfeild::setHostAddess(baseStation.toString());
    GetIpAddressFromTextfeild::setvistrelValue(cameraA.toString());
}

void TestVistrelController::cleanup()
{
    // The view model is shared by all tests, so a query left running could deliver its answer into
    // the next one.
    UdpQueries::cancelAll(*VistrelViewModel::instance());
    // Pending database work has to end before the next init() changes to another file.
    DatabaseHelper::instance()->waitForIdle();
    // The page talks to the camera itself: nothing of it goes through the base station.
    QUIET_COMPARE(_baseStation->payloads(), QList<QByteArray>(), 20);
    WelcomeController::setIsDemoMode(false);
}

std::unique_ptr<VistrelState> TestVistrelController::makeState()
{
    auto state = std::make_unique<VistrelState>();
    // What the controller's route does once it is put (its next turn of the event loop).
    QCoreApplication::processEvents();
    return state;
}

// Demo mode and the current camera address are changed for the marker and put back afterwards, so
// a test can call this in the middle of its own setup. It has to run before commandsAtA() is
// compared: without it, an empty or short list could just mean that datagrams were still on their
// way.
void TestVistrelController::flushCamera(FakeCamera &camera)
{
    const bool demo = WelcomeController::isDemoMode();
    const QString current = GetIpAddressFromTextfeild::getvistrelValue();
    WelcomeController::setIsDemoMode(false);
    GetIpAddressFromTextfeild::setvistrelValue(camera.udp.address().toString());
    // Counted before sending, so that the wait below ends with the marker and not with an earlier
    // datagram.
    const qsizetype before = camera.udp.received().size();
    // "00" goes out as a single zero byte, which commandsAtA() recognises and leaves out.
    VistrelCommands().sendPresetCommand(QStringLiteral("00"));
    QVERIFY(camera.udp.waitForDatagrams(before + 1));
    GetIpAddressFromTextfeild::setvistrelValue(current);
    WelcomeController::setIsDemoMode(demo);
}

QList<QByteArray> TestVistrelController::commandsAtA() const
{
    QList<QByteArray> commands;
    for (const QByteArray &payload : _cameraA->udp.payloads()) {
        // The marker is compared in its frame, the inquiry without one, just as they arrive.
        if (payload != inquiry && payload != framed(cameraA, QByteArray(1, '\0')))
            commands.append(payload);
    }
    return commands;
}

// The indexes go counter-clockwise from "right" in steps of 45 degrees. In the expected bytes only
// the two before the final FF differ between directions: 02 03 is right, 03 01 is up, and up-right
// combines them to 02 01. The indexes 8 and -1, outside the eight directions, both mean home.
void TestVistrelController::directionCommands_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("0 right") << 0 << QByteArray::fromHex("8101060118140203FF");
    QTest::newRow("1 up-right") << 1 << QByteArray::fromHex("8101060118140201FF");
    QTest::newRow("2 up") << 2 << QByteArray::fromHex("8101060118140301FF");
    QTest::newRow("3 up-left") << 3 << QByteArray::fromHex("8101060118140101FF");
    QTest::newRow("4 left") << 4 << QByteArray::fromHex("8101060118140103FF");
    QTest::newRow("5 down-left") << 5 << QByteArray::fromHex("8101060118140102FF");
    QTest::newRow("6 down") << 6 << QByteArray::fromHex("8101060118140302FF");
    QTest::newRow("7 down-right") << 7 << QByteArray::fromHex("8101060118140202FF");
    QTest::newRow("8 home") << 8 << QByteArray::fromHex("81010604FF");
    QTest::newRow("-1 home") << -1 << QByteArray::fromHex("81010604FF");
}

void TestVistrelController::directionCommands()
{
    QFETCH(int, index);
    QFETCH(QByteArray, command);
    auto state = makeState();
    state->handleControlCommands(index);
    // Releasing sends a stop after each of these commands, home included.
    state->arrowReleased();
    flushCamera(*_cameraA);
    QCOMPARE(commandsAtA(), (QList<QByteArray>{framed(cameraA, command), framed(cameraA, stop)}));
}

// Two kinds of press times five ways to end it give ten rows; the expected stop depends on the
// kind of press alone.
void TestVistrelController::movementStops_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QByteArray>("expected");
    for (const char *end : {"release", "cancel", "window deactivated", "window hidden", "page closed"}) {
        QTest::addRow("arrow, %s", end) << "arrow" << end << stop;
        QTest::addRow("zoom, %s", end) << "zoom" << end << zoomStop;
    }
}

// A camera that has started to move keeps moving until it is told to stop, so each way in which a
// press can end must send the matching stop exactly once.
void TestVistrelController::movementStops()
{
    QFETCH(QString, press);
    QFETCH(QString, end);
    QFETCH(QByteArray, expected);
    // The state is held by pointer so that the "page closed" rows can destroy it while the button
    // is still down.
    auto state = makeState();
    if (press == QLatin1String("arrow"))
        state->handleControlCommands(2);
    else
        state->zoomPressed(true);
    if (end == QLatin1String("release"))
        press == QLatin1String("arrow") ? state->arrowReleased() : state->zoomReleased();
    else if (end == QLatin1String("cancel"))
        state->pressCancelled();
    else if (end == QLatin1String("window deactivated"))
        state->lifecycle().applicationStateChanged(Qt::ApplicationInactive);
    else if (end == QLatin1String("window hidden"))
        state->lifecycle().windowVisibilityChanged(QWindow::Minimized);
    else
        state.reset();
    // A second ending sends nothing more.
    if (state)
        state->pressCancelled();
    flushCamera(*_cameraA);
    const QList<QByteArray> commands = commandsAtA();
    // One command for the press and one for its end; a second stop would make three.
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.last(), framed(cameraA, expected));
}

// The button is green when the camera is both reachable and on, and a tap then switches it off. In
// the other combinations listed here it is red, and a tap switches the camera on. Switching off
// puts the address on the list of cameras switched off, switching on removes it.
void TestVistrelController::powerButton_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("onAfter");
    QTest::addColumn<bool>("listedAfter");
    const QByteArray powerOn = QByteArray::fromHex("8101040002FF");
    const QByteArray powerOff = QByteArray::fromHex("8101040003FF");
    QTest::newRow("green: off") << true << true << false << powerOff << false << true;
    // The list does not decide: a camera the inquiry found on after it was switched off here
    // shows green and is switched off again.
    QTest::newRow("green, listed: off") << true << true << true << powerOff << false << true;
    QTest::newRow("red, reachable and off: on") << true << false << true << powerOn << true << false;
    // The flag already says on, yet the command is sent, because the button is red.
    QTest::newRow("red, not reachable but on: on") << false << true << false << powerOn << true << false;
}

void TestVistrelController::powerButton()
{
    QFETCH(bool, available);
    QFETCH(bool, on);
    QFETCH(bool, listed);
    QFETCH(QByteArray, command);
    QFETCH(bool, onAfter);
    QFETCH(bool, listedAfter);
    auto state = makeState();
    // The flags are set after the state is made, so the tap finds exactly the combination of this
    // row.
    VistrelViewModel::setIsVistrelAvailable(available);
    VistrelViewModel::setIsCameraOnOff(on);
    if (listed)
        ConstantList::instance()->addCheckCameraIp(cameraA.toString());
    state->powerTapped();
    flushCamera(*_cameraA);
    QCOMPARE(commandsAtA(), QList<QByteArray>{framed(cameraA, command)});
    QCOMPARE(VistrelViewModel::isCameraOnOff(), onAfter);
    // The exact count also shows that switching off a camera that is already listed does not list
    // it twice.
    QCOMPARE(ConstantList::instance()->checkCameraIp().count(cameraA.toString()), listedAfter ? 1 : 0);
    // Switching on opens the stream at once; switching off leaves the player alone.
    QCOMPARE(_media->opens(), onAfter ? QStringList{streamOf(cameraA)} : QStringList());
}

// A stream needs both a login page that answers 200 and a camera known to be on. The power flag
// has no influence on reachability: with 200 and off, the camera is available but nothing opens.
void TestVistrelController::streamStart_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("opened");
    QTest::newRow("200, on") << 200 << true << true << true;
    QTest::newRow("200, off") << 200 << false << true << false;
    QTest::newRow("404, on") << 404 << true << false << false;
    QTest::newRow("500, on") << 500 << true << false << false;
}

void TestVistrelController::streamStart()
{
    QFETCH(int, status);
    QFETCH(bool, on);
    QFETCH(bool, available);
    QFETCH(bool, opened);
    _cameraA->setLogin(loginAnswer(status));
    VistrelViewModel::setIsCameraOnOff(on);
    auto state = makeState();
    await(state->initializeMediaPlayer());
    QCOMPARE(VistrelViewModel::isVistrelAvailable(), available);
    // The flag that marks a running test is cleared after a failed test as well as after a good
    // one.
    QVERIFY(!VistrelViewModel::isCameraFetching());
    QCOMPARE(_media->opens(), opened ? QStringList{streamOf(cameraA)} : QStringList());
}

// After a test has failed, a player error has to clear the reachability flag even if something set
// it again in the meantime.
void TestVistrelController::playerErrorsClearReachabilityAfterAFailedTest()
{
    _cameraA->setLogin(loginAnswer(404));
    auto state = makeState();
    await(state->initializeMediaPlayer());
    await(state->initializeMediaPlayer());
    // The video view makes the player when it binds.
    QVERIFY(state->controller()->player());
    // Set by hand, since the 404 answers left it false and the error would then have nothing to
    // clear.
    VistrelViewModel::setIsVistrelAvailable(true);
    // Created after the flag was set, so the spy sees the clearing alone.
    QSignalSpy cleared(VistrelViewModel::instance(), &VistrelViewModel::isVistrelAvailableChanged);
    _media->raiseError(QStringLiteral("connection refused"));
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    // One subscription for both failed tests.
    QCOMPARE(cleared.size(), 1);
}

// Opening the page in landscape tests the camera twice, but the stream may open just once.
void TestVistrelController::landscapeOpeningTestsTwiceAndOpensOnce()
{
    VistrelViewModel::setIsCameraOnOff(true);
    // The camera stays silent on its power state, so the flag set above remains as it is for the
    // whole test.
    _cameraA->setInquiryReplies({});
    auto state = makeState();
    state->start(true);
    QVERIFY(_cameraA->http.waitForRequests(2));
    TRY_VERIFY(VistrelViewModel::isVistrelAvailable() && !VistrelViewModel::isCameraFetching());
    // No third request may follow within 50 ms.
    QUIET_COMPARE(_cameraA->http.requests().size(), 2, 50);
    QCOMPARE(_media->opens(), QStringList{streamOf(cameraA)});
    // The inquiry went out once, to the camera.
    QCOMPARE(_cameraA->udp.payloads().count(inquiry), 1);

    // Each later change of orientation tests again; the same orientation does not.
    state->metricsChanged(true);
    state->metricsChanged(false);
    QVERIFY(_cameraA->http.waitForRequests(3));
    // The first open came from the start of the page, the second from the change to portrait.
    TRY_COMPARE(_media->opens().size(), 2);
}

// The web page answers but the stream server refuses: the page shows that there is no camera.
void TestVistrelController::refusedStreamMeansNoCamera()
{
    VistrelViewModel::setIsCameraOnOff(true);
    auto state = makeState();
    await(state->initializeMediaPlayer());
    QCOMPARE(_media->opens(), QStringList{streamOf(cameraA)});
    // The test itself succeeded; it is the player's error below that takes the camera away again.
    QVERIFY(VistrelViewModel::isVistrelAvailable());
    _media->raiseError(QStringLiteral("connection refused"));
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
}

// Two tests overlap, and the older one gets its good answer last. The result of the newer one, a
// 404, has to stand.
void TestVistrelController::onlyTheLatestTestSettlesTheFlags()
{
    VistrelViewModel::setIsCameraOnOff(true);
    // The first test's answer comes last: it must not open the stream nor touch the flags.
    _cameraA->setLogin(loginAnswer(200, 600));
    auto state = makeState();
    QFuture<void> first = state->initializeMediaPlayer();
    // The second answer may be scripted only once the first request has arrived; otherwise the
    // first test could get the 404 as well.
    QVERIFY(_cameraA->http.waitForRequests(1));
    _cameraA->setLogin(loginAnswer(404));
    QFuture<void> second = state->initializeMediaPlayer();
    await(second);
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    // By now the delayed 200 of the first test has had its chance to set the flag, so the check is
    // repeated.
    await(first);
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    QVERIFY(!VistrelViewModel::isCameraFetching());
    QCOMPARE(_media->opens(), QStringList());
}

// The third byte of the answer tells the two cases apart: 02 in the rows for on, 03 in the row for
// off.
void TestVistrelController::powerAnswerAfterTheTest_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("tapPower");
    QTest::addColumn<int>("opens");
    const QByteArray on("\x90\x50\x02\xFF", 4);
    QTest::newRow("on: the stream starts") << on << false << 1;
    QTest::newRow("off: nothing") << QByteArray("\x90\x50\x03\xFF", 4) << false << 0;
    // The button opened the stream already; the answer does not open it a second time.
    QTest::newRow("power tapped first") << on << true << 1;
}

// The reachability test ends while the power state is still unknown, so it cannot open the stream.
// The later answer has to do so, unless the power button was quicker.
void TestVistrelController::powerAnswerAfterTheTest()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, tapPower);
    QFETCH(int, opens);
    // The camera's web page answers at once, its power state only later.
    ScriptedUdpPeer::Reply late = udpReply(answer);
    late.delayMs = 1000;
    _cameraA->setInquiryReplies({late});
    auto state = makeState();
    state->start(false);
    // Reachable, and the test is over, but the power flag is still false from the reset in init(),
    // which is why nothing is open yet.
    TRY_VERIFY(VistrelViewModel::isVistrelAvailable() && !VistrelViewModel::isCameraFetching());
    QCOMPARE(_media->opens(), QStringList());
    if (tapPower)
        state->powerTapped();
    // The inquiry is over once its query is gone.
    QVERIFY(UdpQueries::waitForNoQueries(*VistrelViewModel::instance()));
    // The list repeats the same entry: 0 gives an empty list, 1 a single open.
    QCOMPARE(_media->opens(), QStringList(opens, streamOf(cameraA)));
}

// "meanwhile" is what the player reports after the first test, "away" how the page leaves the
// foreground. "opens" counts the opening by that first test too, so 1 means that the return added
// none and 2 that it opened the stream again.
void TestVistrelController::lifecycle_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("away");
    QTest::addColumn<int>("opens");
    // The stream of the same camera plays: a return of the focus or of the window keeps it.
    QTest::newRow("focus back, stream playing") << 200 << true << "playing"
                                                << "focus" << 1;
    QTest::newRow("resumed, stream playing") << 200 << true << "playing"
                                             << "suspended" << 1;
    QTest::newRow("window mapped again, stream playing") << 200 << true << "playing"
                                                         << "unmapped" << 1;
    // Nothing plays any more: it opens again for a camera found reachable and on, and only then.
    // An ended stream counts as a camera gone, which the return looks for at once.
    QTest::newRow("stream ended, camera reachable and on") << 200 << true << "ended"
                                                           << "unmapped" << 2;
    QTest::newRow("camera not reachable") << 404 << true << ""
                                          << "unmapped" << 0;
    QTest::newRow("camera not reachable, player error") << 404 << true << "error"
                                                        << "suspended" << 0;
    QTest::newRow("camera reachable, off") << 200 << false << ""
                                           << "unmapped" << 0;
}

// Runs one trip to the background and back. What the return does depends on whether a stream still
// plays and whether the camera was found reachable and on.
void TestVistrelController::lifecycle()
{
    QFETCH(int, status);
    QFETCH(bool, on);
    QFETCH(QString, meanwhile);
    QFETCH(QString, away);
    QFETCH(int, opens);
    _cameraA->setLogin(loginAnswer(status));
    VistrelViewModel::setIsCameraOnOff(on);
    auto state = makeState();
    // Asking for the player creates it, which sets the event handler that the calls below use
    // directly.
    QVERIFY(state->controller()->player());
    await(state->initializeMediaPlayer());
    if (meanwhile == QLatin1String("playing"))
        _media->log->handler({MediaPlayer::Event::Type::Started, {}});
    else if (meanwhile == QLatin1String("ended"))
        _media->log->handler({MediaPlayer::Event::Type::EndOfFile, {}});
    else if (meanwhile == QLatin1String("error"))
        _media->raiseError(QStringLiteral("connection refused"));

    AppLifecycleObserver &lifecycle = state->lifecycle();
    if (away == QLatin1String("focus"))
        lifecycle.applicationStateChanged(Qt::ApplicationInactive);
    else if (away == QLatin1String("suspended"))
        lifecycle.applicationStateChanged(Qt::ApplicationSuspended);
    else
        lifecycle.windowVisibilityChanged(QWindow::Hidden);
    // The application becomes active again in each row, also in those where just the window was
    // hidden.
    lifecycle.applicationStateChanged(Qt::ApplicationActive);
    // A stream that ended is looked for again at once; the camera answers, the stream opens.
    TRY_COMPARE(_media->opens(), QStringList(opens, streamOf(cameraA)));
    // Exactly one "play" is expected in each row, even where no stream was ever opened.
    QCOMPARE(_media->calls().count(QStringLiteral("play")), 1);
    if (away == QLatin1String("suspended"))
        QVERIFY(_media->calls().contains(QStringLiteral("pause")));

    // A closed page no longer answers.
    state->close();
    // The count is taken after closing, so calls made by close() itself do not matter.
    const qsizetype calls = _media->calls().size();
    lifecycle.applicationStateChanged(Qt::ApplicationSuspended);
    lifecycle.applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(_media->calls().size(), calls);
}

// A tap on another camera has to move everything that names the current one: the player, the
// address in memory, the stored preference, and the selection in the list and in the database.
void TestVistrelController::cameraSwitch()
{
    DatabaseHelper *database = DatabaseHelper::instance();
    // The rows are inserted before the state is made, so the page finds both cameras when it loads
    // its list.
    await(database->insertCamera(camera(cameraA, QStringLiteral("Front"), true)));
    await(database->insertCamera(camera(cameraB, QStringLiteral("Back"), false)));
    VistrelViewModel::setIsCameraOnOff(true);
    _cameraB->setInquiryReplies({udpReply(QByteArray::fromHex("905002FF"))});
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    TRY_COMPARE(controller->cameraList().size(), 2);
    // Creates the player before the tap, so that there is one to stop.
    QVERIFY(state->controller()->player());

    state->cameraTapped(1);
    TRY_COMPARE(_media->opens(), QStringList{streamOf(cameraB)});
    // The old stream is stopped before the new one opens.
    QCOMPARE(_media->calls().first(), QStringLiteral("stop"));
    QCOMPARE(GetIpAddressFromTextfeild::getvistrelValue(), cameraB.toString());
    QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::vistrelValue), cameraB.toString());
    TRY_VERIFY(controller->cameraList().size() == 2 && controller->cameraList().at(1).isCameraSelected);
    QVERIFY(!controller->cameraList().at(0).isCameraSelected);
    // Read from the database itself, since the controller's list could be right while the stored
    // rows are not.
    const QList<CameraModelClass> stored = await(database->getCameraList());
    QCOMPARE(stored.at(0).isCameraSelected, false);
    QCOMPARE(stored.at(1).isCameraSelected, true);
    // The new camera was asked for its power state and tested.
    QVERIFY(_cameraB->udp.waitForDatagrams(1));
    QCOMPARE(_cameraB->udp.payloads().first(), inquiry);
    // One reachability test is enough for a switch.
    QCOMPARE(_cameraB->http.requests().size(), 1);
}

// The delays decide which of the new camera's two answers comes first: with 400 and 0 the login
// page answers before the power state, with 0 and 400 after it. The stream may open only if the
// new camera itself says that it is on.
void TestVistrelController::switchedCameraAnswersForItself_data()
{
    QTest::addColumn<QByteArray>("answerOfB");
    QTest::addColumn<int>("answerDelayMs");
    QTest::addColumn<int>("loginDelayMs");
    QTest::addColumn<bool>("lateAnswerOfA");
    QTest::addColumn<bool>("opened");
    const QByteArray on = QByteArray::fromHex("905002FF");
    const QByteArray off = QByteArray::fromHex("905003FF");
    QTest::newRow("off, after its test") << off << 400 << 0 << false << false;
    QTest::newRow("off, before its test") << off << 0 << 400 << false << false;
    QTest::newRow("on, after its test") << on << 400 << 0 << false << true;
    // The camera left behind says "on" once the new one has said "off".
    QTest::newRow("off, the first camera's answer late") << off << 0 << 0 << true << false;
}

// The first camera was on; the new one's test and power inquiry run side by side.
void TestVistrelController::switchedCameraAnswersForItself()
{
    QFETCH(QByteArray, answerOfB);
    QFETCH(int, answerDelayMs);
    QFETCH(int, loginDelayMs);
    QFETCH(bool, lateAnswerOfA);
    QFETCH(bool, opened);
    DatabaseHelper *database = DatabaseHelper::instance();
    await(database->insertCamera(camera(cameraA, QStringLiteral("Front"), true)));
    await(database->insertCamera(camera(cameraB, QStringLiteral("Back"), false)));
    // The state left behind by the first camera. If it were taken for the second one, the rows
    // with "off" would open a stream.
    VistrelViewModel::setIsCameraOnOff(true);
    ScriptedUdpPeer::Reply answer = udpReply(answerOfB);
    answer.delayMs = answerDelayMs;
    _cameraB->setInquiryReplies({answer});
    _cameraB->setLogin(loginAnswer(200, loginDelayMs));
    // Sends an inquiry to camera A before the switch. Its "on" is due 600 ms later, when camera B
    // has already answered "off".
    if (lateAnswerOfA) {
        ScriptedUdpPeer::Reply late = udpReply(QByteArray::fromHex("905002FF"));
        late.delayMs = 600;
        _cameraA->setInquiryReplies({late});
        VolumeLevelsViewModel().checkCameraStatus();
        // The inquiry must have reached camera A before the tap, or the late answer would not
        // belong to the camera left behind.
        QVERIFY(_cameraA->udp.waitForDatagrams(1));
    }
    auto state = makeState();
    TRY_COMPARE(state->vistrelController()->cameraList().size(), 2);
    QVERIFY(state->controller()->player());

    state->cameraTapped(1);
    TRY_VERIFY(_cameraB->http.requests().size() == 1 && !VistrelViewModel::isCameraFetching());
    // Every inquiry has ended once its query is gone.
    QVERIFY(UdpQueries::waitForNoQueries(*VistrelViewModel::instance()));
    QUIET_COMPARE(_media->opens(), opened ? QStringList{streamOf(cameraB)} : QStringList(), 50);
    QCOMPARE(VistrelViewModel::isCameraOnOff(), opened);
    QVERIFY(VistrelViewModel::isCameraOnOffKnownFor(cameraB.toString()));
}

// Three ways to lose a stream: the player reports its end, the player reports an error, or no
// event comes at all and the pictures just cease.
void TestVistrelController::lostStreamIsLookedForAgain_data()
{
    QTest::addColumn<QString>("loss");
    QTest::newRow("stream ended") << "ended";
    QTest::newRow("player error") << "error";
    QTest::newRow("no new picture") << "stall";
}

// Follows one loss from start to finish: the page drops the camera, repeats its test quietly while
// the camera is away, opens the stream when the camera answers again, and then ends the repeated
// tests.
void TestVistrelController::lostStreamIsLookedForAgain()
{
    QFETCH(QString, loss);
    constexpr int retryMs = 200;
    // Takes a copy of the timings before they are changed and puts it back when the function ends,
    // also when a failed check returns early.
    const auto restore = qScopeGuard([before = VistrelTimings::current()] { VistrelTimings::setForTesting(before); });
    TestTimings::set(&VistrelTimings::retestIntervalMs, retryMs);
    // The stall time is long against the 50 ms between the simulated pictures, so a running stream
    // is not taken for a stalled one.
    TestTimings::set(&VistrelTimings::stallTimeoutMs, 400);
    QTimer pictures;
    // Plays the decoder's part: while the timer runs, the number of decoded pictures keeps
    // growing.
    connect(&pictures, &QTimer::timeout, this, [this] { ++_media->log->pictures; });
    auto started = [&] {
        pictures.start(50);
        _media->log->handler({MediaPlayer::Event::Type::Started, {}});
    };

    VistrelViewModel::setIsCameraOnOff(true);
    auto state = makeState();
    QVERIFY(state->controller()->player());
    await(state->initializeMediaPlayer());
    started();
    QCOMPARE(state->controller()->state(), VideoPlayerController::State::Playing);
    QVERIFY(VistrelViewModel::isVistrelAvailable());

    // The camera goes away.
    _cameraA->setLogin(loginAnswer(404));
    // The number of requests before the loss; the repeated tests are counted from here.
    const qsizetype tests = _cameraA->http.requests().size();
    // Created after the first test, which uses the flag itself, so that just the repeated tests
    // are watched.
    QSignalSpy selectorBusy(VistrelViewModel::instance(), &VistrelViewModel::isCameraFetchingChanged);
    QElapsedTimer clock;
    clock.start();
    if (loss == QLatin1String("ended"))
        _media->log->handler({MediaPlayer::Event::Type::EndOfFile, {}});
    else if (loss == QLatin1String("error"))
        _media->raiseError(QStringLiteral("connection reset"));
    else
        pictures.stop();
    TRY_VERIFY(!VistrelViewModel::isVistrelAvailable());
    // A stalled player reports nothing, so the page has to stop it itself.
    if (loss == QLatin1String("stall"))
        QCOMPARE(_media->calls().last(), QStringLiteral("stop"));

    // Asked for again and again at the retry's pace, quietly: the selector stays usable.
    TRY_VERIFY(_cameraA->http.requests().size() >= tests + 3);
    // An upper limit for the pace: after 650 ms at most 650 / 200 + 1 = 4 tests are allowed. The
    // extra one admits a test made at once when the stream is lost.
    QVERIFY(_cameraA->http.requests().size() - tests <= clock.elapsed() / retryMs + 1);
    QCOMPARE(selectorBusy.size(), 0);
    QCOMPARE(_media->opens().size(), 1);

    // Back: the stream opens again, and the page shows the camera once its picture is there.
    _cameraA->setLogin(loginAnswer(200));
    TRY_COMPARE(_media->opens().size(), 2);
    // A good answer from the login page opens the stream, but does not yet make the camera
    // available; the player's start event does.
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    started();
    QVERIFY(VistrelViewModel::isVistrelAvailable());
    const qsizetype found = _cameraA->http.requests().size();
    // Three retry intervals, here 600 ms, without a new request show that the repeated tests have
    // ended.
    QUIET_COMPARE(_cameraA->http.requests().size(), found, retryMs * 3);
    QCOMPARE(state->controller()->state(), VideoPlayerController::State::Playing);
}

// None of these rows delivers a picture. They differ in what happens between opening the stream
// and the wait for its end.
void TestVistrelController::noPictureSinceTheStart_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("opened only") << "";
    QTest::newRow("started without a picture") << "started";
    QTest::newRow("paused a while first") << "paused";
}

// No new picture within the stall rule's time from the open ends the stream as a stall after
// pictures does; time paused does not count.
void TestVistrelController::noPictureSinceTheStart()
{
    QFETCH(QString, before);
    constexpr int stallMs = 400;
    // Inside the guard, "before" is the copy of the timings and not the column of the same name.
    const auto restore = qScopeGuard([before = VistrelTimings::current()] { VistrelTimings::setForTesting(before); });
    TestTimings::set(&VistrelTimings::stallTimeoutMs, stallMs);
    // Uses the player's controller alone, without the page's state, so no test of the camera
    // interferes.
    VideoPlayerController video;
    QVERIFY(video.player());
    QSignalSpy ended(&video, &VideoPlayerController::endOfFile);
    QElapsedTimer clock;
    clock.start();
    // Cuts off the five characters of "open ", which leaves the plain address of the stream.
    video.open(streamOf(cameraA).mid(5));
    if (before == QLatin1String("started"))
        _media->log->handler({MediaPlayer::Event::Type::Started, {}});
    if (before == QLatin1String("paused")) {
        video.pause();
        // Paused for 800 ms, twice the stall time, and still no end is reported.
        QUIET_COMPARE(ended.size(), 0, stallMs * 2);
        // From here the full stall time has to pass again, so the clock starts with the resumed
        // playback.
        clock.restart();
        video.play();
    }
    TRY_COMPARE(ended.size(), 1);
    // The end must not come early either: at least 400 ms after the open, or after the resumption
    // in the paused row.
    QVERIFY2(clock.elapsed() >= stallMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(video.state(), VideoPlayerController::State::Ended);
    QCOMPARE(_media->calls().last(), QStringLiteral("stop"));
}

void TestVistrelController::cameraTapIgnoredWhileTesting()
{
    DatabaseHelper *database = DatabaseHelper::instance();
    await(database->insertCamera(camera(cameraA, QStringLiteral("Front"), true)));
    await(database->insertCamera(camera(cameraB, QStringLiteral("Back"), false)));
    auto state = makeState();
    TRY_COMPARE(state->vistrelController()->cameraList().size(), 2);
    // Set by hand to stand for a test that is still running.
    VistrelViewModel::setIsCameraFetching(true);
    state->cameraTapped(1);
    // The address is watched for 100 ms, because a switch could also take effect a little after
    // the tap.
    QUIET_COMPARE(GetIpAddressFromTextfeild::getvistrelValue(), cameraA.toString(), 100);
    QCOMPARE(_media->calls(), QStringList());
}

// Goes through the page's controls in demo mode. Of all this, only the power inquiry may reach the
// camera: no command, no login request and no stream.
void TestVistrelController::demoModeContactsOnlyThePowerInquiry()
{
    WelcomeController::setIsDemoMode(true);
    VistrelViewModel::setIsCameraOnOff(true);
    auto state = makeState();
    state->start(true);
    state->handleControlCommands(2);
    state->arrowReleased();
    state->zoomPressed(false);
    state->pressCancelled();
    state->homeTapped();
    state->powerTapped();
    state->vistrelController()->recallPreset(0);
    QVERIFY(_cameraA->udp.waitForDatagrams(1));
    // The marker is sent outside demo mode and so does arrive. A command sent by one of the calls
    // above would have come in before it.
    flushCamera(*_cameraA);
    QCOMPARE(commandsAtA(), QList<QByteArray>());
    QCOMPARE(_cameraA->udp.payloads().first(), inquiry);
    QCOMPARE(_cameraA->http.requests().size(), 0);
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    // The power button still switches the flag, but power-on opens no stream.
    QCOMPARE(_media->opens(), QStringList());
}

void TestVistrelController::seededPresetRow()
{
    // Writes the initial presets before the page reads them.
    QVERIFY(await(VistrelPresetViewModel().generateBackgroundImageDatabase()));
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    // Four presets in use and the "+" item.
    TRY_COMPARE(controller->visiblePresetCount(), 5);
    QVERIFY(controller->isPlusShown());
    QStringList labels;
    // The items are maps made for the QML view, so the label is read by its key.
    for (const QVariant &item : controller->presetItems())
        labels.append(item.toMap().value(QStringLiteral("label")).toString());
    QCOMPARE(labels, (QStringList{"Preset 1", "Preset 2", "Preset 3", "Preset 4", "+"}));
    for (int row = 0; row < 4; ++row)
        QCOMPARE(controller->deleteButtonText(row), QStringLiteral("Clear"));
}

// Takes the fifth preset through saving and deleting, then the second one, which cannot disappear
// from the row. After a change, the list is read again from the database, so the checks cover what
// was stored and not just what the controller holds in memory.
void TestVistrelController::plusSaveAndDelete()
{
    QVERIFY(await(VistrelPresetViewModel().generateBackgroundImageDatabase()));
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    TRY_COMPARE(controller->visiblePresetCount(), 5);

    // "+" edits row 4; the name is cut to ten characters.
    QVERIFY(controller->savePreset(4, QStringLiteral("Whiteboard left")));
    await(controller->fetchPresetsFromDatabase());
    QCOMPARE(controller->visiblePresetCount(), 6);
    QVERIFY(controller->isPlusShown());
    QCOMPARE(controller->presetList().at(4).presetActiveName, QStringLiteral("Whiteboard"));
    QCOMPARE(controller->presetList().at(4).isActive, 1);
    QCOMPARE(controller->deleteButtonText(4), QStringLiteral("Delete"));
    // The fourth stays at "Clear": the label "Delete" applies from the fifth preset on.
    QCOMPARE(controller->deleteButtonText(3), QStringLiteral("Clear"));

    QVERIFY(controller->clearPreset(4));
    await(controller->fetchPresetsFromDatabase());
    // Without the fifth, the row is back to four presets and "+".
    QCOMPARE(controller->visiblePresetCount(), 5);
    QCOMPARE(controller->presetList().at(4).presetActiveName, QStringLiteral("Preset 5"));
    QCOMPARE(controller->presetList().at(4).isActive, 0);

    // Clearing one of the first four restores its name and keeps it in use.
    QVERIFY(controller->savePreset(1, QStringLiteral("Door")));
    QVERIFY(controller->clearPreset(1));
    await(controller->fetchPresetsFromDatabase());
    QCOMPARE(controller->presetList().at(1).presetActiveName, QStringLiteral("Preset 2"));
    QCOMPARE(controller->presetList().at(1).isActive, 1);

    flushCamera(*_cameraA);
    // In the order of the calls above: save and clear for row 4, then save and clear for row 1.
    // The sixth byte carries the row.
    QCOMPARE(commandsAtA(),
        (QList<QByteArray>{framed(cameraA, QByteArray::fromHex("FF010003000408")),
            framed(cameraA, QByteArray::fromHex("FF01000500040A")),
            framed(cameraA, QByteArray::fromHex("FF010003000105")),
            framed(cameraA, QByteArray::fromHex("FF010005000107"))}));
}

// A recall without a connection is dropped and not kept for later: once the network is back, only
// the second recall arrives at the camera.
void TestVistrelController::presetRecallNeedsANetwork()
{
    QVERIFY(await(VistrelPresetViewModel().generateBackgroundImageDatabase()));
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    TRY_COMPARE(controller->visiblePresetCount(), 5);
    _network->kinds = {};
    // Makes sure that the application really counts as offline before the recall; the same check
    // below confirms the return.
    QVERIFY(!ConnectionUtil::instance()->checkStatus());
    controller->recallPreset(2);
    _network->kinds = {ConnectionKind::Ethernet};
    QVERIFY(ConnectionUtil::instance()->checkStatus());
    controller->recallPreset(3);
    flushCamera(*_cameraA);
    // The command of row 3 alone; that of row 2 would have arrived before it.
    QCOMPARE(commandsAtA(), QList<QByteArray>{framed(cameraA, QByteArray::fromHex("FF01000700030B"))});
}

void TestVistrelController::malformedCommandKeepsTheDialogOpen()
{
    PresetModelClass broken = PresetModelClass::seed(0);
    // Nine digits cannot be split into pairs, so there is no valid command to send.
    broken.presetSaveCommands = QStringLiteral("FF0100030");
    await(DatabaseHelper::instance()->insertPreset(broken));
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    TRY_COMPARE(controller->presetList().size(), 1);
    // Qt Test fails the test if this message does not appear, so the line is a check as well as a
    // filter.
    QTest::ignoreMessage(QtInfoMsg, "Camera command not sent: it is not made of hexadecimal pairs");
    // The result false is what tells the dialog to stay open.
    QVERIFY(!controller->savePreset(0, QStringLiteral("Board")));
    QCOMPARE(controller->presetList().at(0).presetActiveName, QStringLiteral("Board"));
    // Only memory changed.
    QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).at(0).presetActiveName, QStringLiteral("Preset 1"));
}

void TestVistrelController::missingNameShowsTheDefault()
{
    PresetModelClass unnamed = PresetModelClass::seed(0);
    // An empty name in the stored row, as opposed to the default name that seed() sets.
    unnamed.presetActiveName.clear();
    await(DatabaseHelper::instance()->insertPreset(unnamed));
    auto state = makeState();
    VistrelController *controller = state->vistrelController();
    TRY_COMPARE(controller->presetItems().size(), 1);
    QCOMPARE(
        controller->presetItems().at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Preset 1"));
    // The name offered for editing falls back in the same way as the label on the button.
    QCOMPARE(controller->activeName(0), QStringLiteral("Preset 1"));
}

QTEST_MAIN(TestVistrelController)
#include "tst_vistrel_controller.moc"
