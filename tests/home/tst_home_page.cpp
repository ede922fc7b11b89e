/*
 * Drives the home page as a user sees it: it loads the QML in a window, clicks its items and reads
 * back what they show, while a fake base station on a loopback address records and answers the
 * datagrams. Each test writes its settings into shared static stores first and then calls
 * loadPage, since the page and its controller start working from those values on load. The
 * controller is reached through the registry, the page through the harness. Expected changes are
 * waited for, and expected silence is watched over a span longer than the activity it rules out.
 */
#include "routes/ControllerRegistry.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCampusServer.h"
#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/session/DemoVolumeStore.h"
#include "views/home/HomePageState.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenTimings.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// Loopback addresses, so that the tests need no network. The fake station binds this one, and the
// campus server setting points to it as well.
const QHostAddress stationAddress(QStringLiteral("127.0.0.174"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.175"));
const QByteArray query("#AUD1[];");

// A missing item counts as not shown, and so does one with an empty size. Qt reports an item as
// invisible when one of its ancestors is, so a hidden container is covered too.
bool shows(QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}
} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // First, while the process has loaded no effect.
    void effectsLoadOnlyWhenShown();
    void orientation_data();
    void orientation();
    void demoMode();
    void liveVolumeAndMute();
    void unreachableBaseStation();
    void offline();
    void lifecycle();

private:
    // The home page in a window of that size, with the controller the route would have put.
    QObject *loadPage(const QSize &size);
    HomescreenController *controller() const { return ControllerRegistry::instance()->find<HomescreenController>(); }
    // The command and the datagram that followed it: the periodic poll may land before the
    // command, so the check starts at the command wherever it lies.
    QList<QByteArray> commandAndNext(const QByteArray &command) const
    {
        // One copy serves both the search and the slice. While the query has not arrived, the
        // slice holds the command alone, so a caller that compares against two payloads has to
        // retry. A poll landing between the two does no harm, as it has the same bytes as the
        // query.
        const QList<QByteArray> payloads = _station->payloads();
        const qsizetype at = payloads.indexOf(command);
        return at < 0 ? QList<QByteArray>() : payloads.mid(at, 2);
    }
    // Keeps a picture of the window when the run asks for them.
    void shoot(const QString &name, int waitMs = 300);

    // Handed out by startOnline and not deleted here. Tests change its kinds to take the link
    // away.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<QmlHarness> _harness;
};

void TestHomePage::initTestCase()
{
    TestEnvironment::setUpApplication();
    // The periods are shortened but keep their relation: a poll every 400 ms plus 150 ms for its
    // answer makes 550 ms, still below the 650 ms after which the station counts as silent. With a
    // smaller staleMs, a healthy station could be reported as unreachable between two polls.
    HomescreenTimings timings;
    timings.levelPollMs = 400;
    timings.levelQueryTimeoutMs = 150;
    timings.staleMs = 650;
    timings.volumeOverlayMs = 200;
    timings.pageStartDelayMs = 50;
    HomescreenTimings::setForTesting(timings);
}

void TestHomePage::init()
{
    _network = StationSession::startOnline();
    QVERIFY(_network);
    SplashScreenController::setIsLogin(true);
    // These stores and the settings below are static and outlive a test, so they are written again
    // before each one. That lets a test change the server, the model or the names without putting
    // them back.
    DemoVolumeStore::resetForTesting();
    BaseStationStore::resetForTesting();
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    GetIpAddressFromTextfeild::setName(QStringLiteral("Ms. Alvarez"));
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 204"));
    GetIpAddressFromTextfeild::setdravikServerValue(stationAddress.toString());
    _station = StationSession::listenUdp(stationAddress);
    QVERIFY(_station);
}

void TestHomePage::cleanup()
{
    // The page goes first, so that no live item is bound to a controller the registry has dropped.
    // The socket closes last.
    _harness.reset();
    ControllerRegistry::instance()->clearForTesting();
    _station.reset();
    // Done here rather than at the end of demoMode, because a failing check returns from the test
    // early and the following tests would then run in demo mode.
    WelcomeController::setIsDemoMode(false);
}

// Returns null when the QML does not load. QVERIFY returns without a value and cannot be used in
// this function, so the errors are printed here and the caller checks the pointer.
QObject *TestHomePage::loadPage(const QSize &size)
{
    _harness = std::make_unique<QmlHarness>(size);
    QObject *page = _harness->load(QStringLiteral("views/home/HomePage.qml"));
    if (!page)
        qWarning() << _harness->errors();
    _harness->settle();
    return page;
}

void TestHomePage::shoot(const QString &name, int waitMs)
{
    _harness->saveShot(name, waitMs);
}

void TestHomePage::orientation_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("landscape") << QSize(1280, 800) << true;
    // The layout is landscape when the width exceeds the height, so 800 by 800 falls on the
    // portrait side and 801 by 800 is the smallest landscape window at that height.
    QTest::newRow("square is portrait") << QSize(800, 800) << false;
    QTest::newRow("one pixel wider") << QSize(801, 800) << true;
    QTest::newRow("portrait") << QSize(800, 1280) << false;
}

namespace {
bool effectsModuleLoaded()
{
    // A plugin library that has been loaded appears by its path in the process's memory map, which
    // Linux offers as a file. If the file cannot be opened the answer is false; the check after
    // the help has opened expects true and would expose that.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("graphicaleffects");
}
} // namespace

void TestHomePage::effectsLoadOnlyWhenShown()
{
    // Signed in without a campus server: the frosted buttons are hidden, the help closed, and
    // the page's first frame needs none of the graphical effects.
    GetIpAddressFromTextfeild::setdravikServerValue(QString());
    QVERIFY(loadPage(QSize(1280, 800)));
    QVERIFY(!shows(_harness->find(QStringLiteral("alertButton"))));
    QVERIFY(!effectsModuleLoaded());

    // The help's card has its glow.
    _harness->click(_harness->find(QStringLiteral("helpIcon")));
    TRY_VERIFY(shows(_harness->find(QStringLiteral("helpTitle"))));
    QVERIFY(effectsModuleLoaded());
}

void TestHomePage::orientation()
{
    QFETCH(QSize, size);
    QFETCH(bool, landscape);

    // The tower system shows its microphone buttons without a status page.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-ZORLA"));
    GetIpAddressFromTextfeild::setvistrelValue(QStringLiteral("127.0.0.175"));
    _station->scriptDefault({{"AUD1 0 57"}});
    FakeCampusServer campus(stationAddress);
    // A running campus server is needed here: the test expects the alert button to be visible and
    // the error strip to be hidden.
    campus.setStatusDocument("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
    QVERIFY(loadPage(size));
    TRY_COMPARE(_harness->find(QStringLiteral("volumeDigits"))->property("text").toString(), QStringLiteral("17"));

    QQuickItem *teacher = _harness->find(QStringLiteral("teacherMicButton"));
    QQuickItem *digits = _harness->find(QStringLiteral("volumeDigits"));
    QQuickItem *alert = _harness->find(QStringLiteral("alertButton"));
    QVERIFY(shows(teacher) && shows(digits) && shows(alert));
    // The items may sit in different containers, so their own x and y are not comparable. Mapped
    // to the scene, all three positions share one origin.
    const QPointF teacherAt = teacher->mapToScene(QPointF(0, 0));
    const QPointF digitsAt = digits->mapToScene(QPointF(0, 0));
    const QPointF alertAt = alert->mapToScene(QPointF(0, 0));
    if (landscape) {
        // Three columns side by side.
        QVERIFY(teacherAt.x() < digitsAt.x());
        QVERIFY(digitsAt.x() < alertAt.x());
        // The digits start in the upper 70 percent of the window, which is above y = 560 for a
        // height of 800.
        QVERIFY(digitsAt.y() < size.height() * 0.7);
    } else {
        // One column: the feature buttons, the volume, then intercom and alert.
        QVERIFY(teacherAt.y() < digitsAt.y());
        QVERIFY(digitsAt.y() < alertAt.y());
    }
    QCOMPARE(_harness->find(QStringLiteral("homeTitle"))->property("text").toString(),
        QStringLiteral("Ms. Alvarez: Room 204"));
    TRY_VERIFY(!campus.requests().isEmpty());
    QVERIFY(!shows(_harness->find(QStringLiteral("homeErrorStrip"))));
    shoot(QStringLiteral("home-live-%1x%2").arg(size.width()).arg(size.height()));
}

void TestHomePage::demoMode()
{
    WelcomeController::setIsDemoMode(true);
    GetIpAddressFromTextfeild::setName(QStringLiteral("Your name"));
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room"));
    GetIpAddressFromTextfeild::setdravikServerValue(QString());
    // One step below the top: the first click reaches 30 and the second one meets the limit.
    DemoVolumeStore::setMasterLevel(29);
    QVERIFY(loadPage(QSize(1280, 800)));
    TRY_COMPARE(_harness->find(QStringLiteral("volumeDigits"))->property("text").toString(), QStringLiteral("29"));
    for (const char *name : {"teacherMicButton", "studentMicButton", "glimraButton", "vistrelButton", "intercomButton",
             "alertButton", "controlsButton", "exitDemoModeStrip"})
        QVERIFY2(shows(_harness->find(QString::fromLatin1(name))), name);
    QVERIFY(!shows(_harness->find(QStringLiteral("corvelButton"))));
    shoot(QStringLiteral("home-demo-landscape"));

    // Up twice: 30 and no further, the level bar shows and goes again after its time.
    QQuickItem *up = _harness->find(QStringLiteral("volumeUpArrow"));
    _harness->click(up);
    _harness->click(up);
    TRY_COMPARE(_harness->find(QStringLiteral("volumeDigits"))->property("text").toString(), QStringLiteral("30"));
    QVERIFY(shows(_harness->find(QStringLiteral("levelBar"))));
    // The bar runs from 0 to 100, so level 30 of 30 fills it.
    QCOMPARE(_harness->find(QStringLiteral("levelBar"))->property("value").toDouble(), 100.0);
    // Taken without a wait, because the bar stays for only 200 ms and the default delay of 300 ms
    // would miss it.
    shoot(QStringLiteral("home-demo-level-bar"), 0);
    TRY_VERIFY(!shows(_harness->find(QStringLiteral("levelBarBox"))));

    // Mute dims the digits and leaves the level bar alone; the store follows.
    _harness->click(_harness->find(QStringLiteral("muteIcon")));
    TRY_VERIFY(DemoVolumeStore::muted());
    QCOMPARE(_harness->find(QStringLiteral("volumeDigits"))->opacity(), 0.5);
    QVERIFY(!shows(_harness->find(QStringLiteral("levelBarBox"))));

    // Longer than the 400 ms poll period, so a running poll would be caught. Nothing was cleared
    // before, so the page's start and the clicks are covered too.
    QUIET_VERIFY2(_station->received().isEmpty(), "demo mode sends nothing", 500);
}

void TestHomePage::liveVolumeAndMute()
{
    _station->script(query, {{"AUD1 0 57"}});
    QVERIFY(loadPage(QSize(1280, 800)));
    TRY_COMPARE(_harness->find(QStringLiteral("volumeDigits"))->property("text").toString(), QStringLiteral("17"));
    _station->clear();

    // Scripted before the click, so that the query following the command finds the new level. The
    // station answers in percent and the page shows 30 steps: 57 percent was 17, and 60 percent is
    // 18.
    _station->script(query, {{"AUD1 0 60"}});
    _harness->click(_harness->find(QStringLiteral("volumeUpArrow")));
    TRY_COMPARE(_harness->find(QStringLiteral("volumeDigits"))->property("text").toString(), QStringLiteral("18"));
    TRY_COMPARE(commandAndNext("#AUD1[M0,V+];"), (QList<QByteArray>{"#AUD1[M0,V+];", query}));
    QVERIFY(shows(_harness->find(QStringLiteral("levelBar"))));

    _station->clear();
    _station->script(query, {{"AUD1 1 60"}});
    _harness->click(_harness->find(QStringLiteral("muteIcon")));
    TRY_VERIFY(controller()->isMuted());
    TRY_COMPARE(commandAndNext("#AUD1[M+];"), (QList<QByteArray>{"#AUD1[M+];", query}));
    // A live mute hides the level bar at once.
    QVERIFY(!shows(_harness->find(QStringLiteral("levelBarBox"))));
    QCOMPARE(_harness->find(QStringLiteral("volumeDigits"))->opacity(), 0.5);
}

void TestHomePage::unreachableBaseStation()
{
    // Nobody answers at the base station's address.
    QVERIFY(loadPage(QSize(800, 1280)));
    TRY_VERIFY(controller()->audioDeviceUnreachable());
    QQuickItem *strip = _harness->find(QStringLiteral("homeErrorStrip"));
    TRY_VERIFY(shows(strip));
    // The text names both devices, since no campus server is listening in this test either.
    QCOMPARE(strip->property("text").toString(),
        QStringLiteral("Cannot communicate with the Audio device and Dravik Server. Please contact your IT admin"));
    // The page puts this word on the button while the station is unreachable. The controller keeps
    // its own label, which is compared at the end of the test: had the tap got through, it would
    // have asked for confirmation.
    QCOMPARE(
        _harness->find(QStringLiteral("alertButton"))->property("label").toString(), QStringLiteral("Unavailable"));
    shoot(QStringLiteral("home-unreachable-portrait"));

    // The arrows and the mute icon ignore taps.
    _station->clear();
    _harness->click(_harness->find(QStringLiteral("volumeUpArrow")));
    _harness->click(_harness->find(QStringLiteral("volumeDownArrow")));
    _harness->click(_harness->find(QStringLiteral("muteIcon")));
    _harness->click(_harness->find(QStringLiteral("alertButton")));
    // The polls go on while the station is silent, so silence cannot be demanded. What may arrive
    // are the level query and the #OPT queries; a volume, mute or alert command fails the check.
    // The loop below repeats it to name the offending payload.
    QVERIFY(TestTimeouts::expectQuiet(100, [&] {
        const QList<QByteArray> sent = _station->payloads();
        return std::all_of(sent.begin(), sent.end(),
            [](const QByteArray &payload) { return payload == query || payload.startsWith("#OPT"); });
    }));
    for (const QByteArray &payload : _station->payloads())
        QVERIFY2(payload == query || payload.startsWith("#OPT"), payload.constData());
    QCOMPARE(controller()->alertLabel(), QStringLiteral("Alert"));
}

void TestHomePage::offline()
{
    // The fake only holds the state; checkStatus makes the application notice it. Both come before
    // the page loads, so that it starts offline.
    _network->kinds = {};
    ConnectionUtil::instance()->checkStatus();
    QVERIFY(loadPage(QSize(1280, 800)));
    TRY_VERIFY(shows(_harness->find(QStringLiteral("noInternetConnectionStrip"))));
    QVERIFY(!shows(_harness->find(QStringLiteral("homeErrorStrip"))));
    _harness->click(_harness->find(QStringLiteral("volumeDownArrow")));
    _harness->click(_harness->find(QStringLiteral("volumeUpArrow")));
    // The record has not been cleared since init, so this also proves that loading the page
    // offline sent no query.
    QUIET_VERIFY(_station->received().isEmpty(), 200);
    QVERIFY(!shows(_harness->find(QStringLiteral("levelBarBox"))));
    shoot(QStringLiteral("home-offline-landscape"));
}

void TestHomePage::lifecycle()
{
    _station->scriptDefault({{"AUD1 0 57"}});
    QObject *page = loadPage(QSize(1280, 800));
    QVERIFY(page);
    // The state object is looked up in the page's object tree, so it has to remain a descendant of
    // the page. Its lifecycle handlers are called directly below, without touching the real
    // window.
    auto *state = page->findChild<HomePageState *>();
    QVERIFY(state);
    QVERIFY(_station->waitForDatagrams(2));

    // The first deactivation only starts listening to focus changes: the polls go on.
    state->lifecycle().applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(state->focusListenerAttached());
    // Datagrams are counted from the last clear, so the one awaited next must have been sent after
    // the deactivation.
    _station->clear();
    QVERIFY(_station->waitForDatagrams(1));

    // Back, then away again: from now on the polls stop.
    state->lifecycle().applicationStateChanged(Qt::ApplicationActive);
    state->lifecycle().applicationStateChanged(Qt::ApplicationInactive);
    // The last poll before the stop has its answer.
    QVERIFY(UdpQueries::waitForNoQueries(*controller()));
    _station->clear();
    // Two poll periods, 800 ms here, so that a poll still running would show whatever its phase.
    QUIET_VERIFY2(_station->received().isEmpty(), "the second deactivation stops the polls",
        HomescreenTimings::current().levelPollMs * 2);

    // A focus change with something focused runs the resume steps: a query at once.
    state->lifecycle().focusObjectChanged(page);
    QVERIFY(_station->waitForDatagrams(1));
    QCOMPARE(_station->payloads().first(), query);

    // Minimised: stopped again.
    state->lifecycle().windowVisibilityChanged(QWindow::Minimized);
    QVERIFY(UdpQueries::waitForNoQueries(*controller()));
    _station->clear();
    QUIET_VERIFY(_station->received().isEmpty(), HomescreenTimings::current().levelPollMs * 2);
}

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
