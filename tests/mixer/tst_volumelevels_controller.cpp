/*
 * Runs the mixer page's controller against a fake base station on loopback UDP and checks which
 * datagrams it sends, in what order and how far apart, and what the replies do to the levels, the
 * mute state, the stored preferences and the error flag. A chain of queries begins with the master
 * channel; the next link goes out after the answer to the one before, a refused query keeps the
 * chain going and silence ends it. Tests script the station's replies first, then either open the
 * route with openMixer(), which also starts the poll, or build a controller on the stack and ask
 * it directly. Much of the state lives in singletons and static stores, so init() and cleanup()
 * have to put it back around each test.
 */
#include "network_call/UdpQuery.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/session/DemoVolumeStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/select_room/SelectRoomController.h"
#include "views/volumeLevels/MixerChannels.h"
#include "views/volumeLevels/VolumelevelsController.h"
#include "views/volumeLevels/VolumelevelsTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Channel = MixerChannel::Channel;

namespace {
// A loopback address, so the datagrams stay on this machine. init() also sets it as the host
// address the controller sends to.
const QHostAddress stationAddress(QStringLiteral("127.0.0.240"));
// Another host on the network, which must never be taken for the base station.
const QHostAddress strangerAddress(QStringLiteral("127.0.0.241"));

// The queries are spelled out as bytes, so comparing them with the station's payloads also checks
// the text the controller builds. The same bytes are the keys under which replies are scripted.
const QByteArray master("#AUD1[];");
const QByteArray lineOut("#AOT1[O1];");
// The number is the one inside the command, not a position in the chain: on the RQ-2K the query
// after input(2) is input(4).
QByteArray input(int number)
{
    return "#AIN1[I" + QByteArray::number(number) + "];";
}

// The periods must keep their order: the query timeout below the poll period, so that a silent
// query has ended before the next tick, and the watchdog above it, so that answered polls keep the
// error flag down.
VolumelevelsTimings shortTimings()
{
    VolumelevelsTimings t;
    // Long enough for a loaded machine running the sanitizers to answer in time.
    t.pollMs = 1200;
    t.queryTimeoutMs = 400;
    // 1.3 times the poll period, the same ratio as the product's 6500 to 5000. An answered poll
    // therefore has 360 ms to spare before the watchdog would fire.
    t.watchdogMs = 1560;
    // The product's own value; chainFollowsTheModel measures the gaps between links against it.
    t.linkDelayMs = 10;
    return t;
}

// Every query answered with a distinct level: master 50 % (15 steps), line out 60 % (18), input n
// at 30 + 3n % (I1 → 10 steps … I6 → 14).
void answerEveryQuery(FakeBaseStationUdp &station)
{
    // A later script() for the same query replaces the reply given here, so tests call this
    // function first and then override single channels. One scripted reply serves every repetition
    // of its query, which the polling tests need.
    station.script(master, {{"AUD1 0 50"}});
    station.script(lineOut, {{"AOT1 60"}});
    // Levels are rounded to the nearest of 30 steps: 33 % is 9.9 and gives 10, 36 % is 10.8 and
    // gives 11. Inputs 5 and 6, at 45 % (13.5) and 48 % (14.4), both come to 14.
    for (int n = 1; n <= 6; ++n)
        station.script(input(n), {{"AIN1 I" + QByteArray::number(n) + " " + QByteArray::number(30 + 3 * n)}});
}
} // namespace

// A controller built on the stack sends just what the test asks of it, with no poll in the
// background; watchdogAfterTheLastValidMasterReply depends on that, since a poll would keep
// restarting the watchdog. Tests that need the poll or the route go through openMixer().
class TestVolumelevelsController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void productTimings();
    void chainFollowsTheModel_data();
    void chainFollowsTheModel();
    void reply_data();
    void reply();
    void silentMasterRaisesTheErrorAndEndsTheChain();
    void silentInputEndsTheChainQuietly();
    void repliesFromOtherHostsAreIgnored();
    void watchdogAfterTheLastValidMasterReply();
    void waitingChannelIsNotAskedTwice();
    void singleChannelQuery();
    void unusableAddress_data();
    void unusableAddress();
    void offlineSendsNothing();
    void pollStartsAChainEveryPeriod();
    void firstPollKeepsTheProductPeriod();
    void liveSaveAndRevertSendOneDatagramEach();
    void openingLoadsStoredLevelsAndAPlaceholderRoom();
    void placeholderIsTheRoomSelectedInANonEmptyList();
    void secondOpeningKeepsTheRoomAndItsNames();
    void demoMode();
    void demoSaveMoveRevert();
    void closingStopsEverything();

private:
    // Opens the mixer's route as the home screen does; the controller its binding put.
    static VolumelevelsController *openMixer(int *routeId = nullptr);

    // Set again by each init() and not deleted here. A change to its kinds takes effect for the
    // controller after ConnectionUtil::checkStatus(), as in offlineSendsNothing.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
    // Lines written through AppLog since the end of init().
    QStringList _printed;
    // Entry i is the time at which the station's datagram i arrived, in milliseconds since init().
    // The indexes match those of payloads() only until _station->clear(), which does not empty
    // this list.
    QList<qint64> _arrivals;
    QElapsedTimer _clock;
};

void TestVolumelevelsController::initTestCase()
{
    TestEnvironment::setUpApplication();
    // Set once for the whole run, so a test that installs other periods has to put these back
    // before it returns.
    VolumelevelsTimings::setForTesting(shortTimings());
    // The sink captures this object and stays installed for all the tests; init() empties the list
    // it fills.
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestVolumelevelsController::init()
{
    // Levels stored by the test before would otherwise be loaded again;
    // openingLoadsStoredLevelsAndAPlaceholderRoom expects channels without a stored value to start
    // at 0.
    QFile::remove(PreferencesStore::defaultFilePath());
    TestEnvironment::resetState();
    RoomSelection::instance()->resetForTesting();
    ControllerRegistry::instance()->clearForTesting();
    _network = TestEnvironment::installFakeConnectivity();
    // The controller sends nothing while offline, so tests that wait for datagrams need the status
    // to be online from the start.
    QVERIFY(ConnectionUtil::instance()->checkStatus());
    WelcomeController::setIsDemoMode(false);
    DemoVolumeStore::resetForTesting();
    // These two are the defaults for every test: the fake station's address and a model with the
    // four-link chain. Tests for the other chain set the device again before they build or open a
    // controller.
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    _station = StationSession::listenUdp(stationAddress, strangerAddress);
    QVERIFY(_station);
    _clock.start();
    _arrivals.clear();
    // The connection ends with the station object, so the new station made for each test needs its
    // own.
    connect(_station.get(), &ScriptedUdpPeer::datagramReceived, this, [this] { _arrivals.append(_clock.elapsed()); });
    // Emptied last, so that lines printed during the setup do not count.
    // silentInputEndsTheChainQuietly expects exactly one timeout line, and unusableAddress checks
    // the start of every line.
    _printed.clear();
}

void TestVolumelevelsController::cleanup()
{
    // The routes and the registered controllers go before the station, so that no controller
    // registered by a test is still polling when the socket closes or when the next test sets up
    // its own.
    Router::instance()->resetForTesting();
    ControllerRegistry::instance()->clearForTesting();
    _station.reset();
    WelcomeController::setIsDemoMode(false);
}

VolumelevelsController *TestVolumelevelsController::openMixer(int *routeId)
{
    // A page has to lie under the mixer so that closing it pops back to something. A second
    // opening in the same test finds that page still there and does not push it again.
    Router *router = Router::instance();
    if (router->depth() == 0)
        router->push(QStringLiteral("views/home/Below.qml"));
    // Created after the home page was pushed, so the first recorded signal belongs to the mixer
    // and its first argument is the mixer's route id.
    QSignalSpy pushes(router, &Router::pushRequested);
    // The isMuted argument does not mute a live controller by itself: closingStopsEverything opens
    // with it and still finds isMuted() false.
    router->toNamed(QStringLiteral("/VolumeLevelScreen"), {{QStringLiteral("isMuted"), true}});
    if (routeId && !pushes.isEmpty())
        *routeId = pushes.first().first().toInt();
    // Null if the binding put no controller, so callers check the result before using it.
    return ControllerRegistry::instance()->find<VolumelevelsController>();
}

void TestVolumelevelsController::productTimings()
{
    // A default-constructed object holds the product's periods even though initTestCase() has
    // already installed the short ones; firstPollKeepsTheProductPeriod uses the same property.
    const VolumelevelsTimings product;
    QCOMPARE(product.pollMs, 5000);
    QCOMPARE(product.queryTimeoutMs, 3000);
    QCOMPARE(product.watchdogMs, 6500);
    QCOMPARE(product.linkDelayMs, 10);
}

void TestVolumelevelsController::chainFollowsTheModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<QByteArray>>("chain");

    // On these models the line out comes right after the master and input 3 is left out, which
    // makes seven links against four for the others.
    const QList<QByteArray> corvel{master, lineOut, input(1), input(2), input(4), input(5), input(6)};
    const QList<QByteArray> others{master, input(1), input(2), input(3)};
    QTest::newRow("RQ-410") << "RQ-410" << others;
    QTest::newRow("RQ-ZORLA") << "RQ-ZORLA" << others;
    QTest::newRow("WV-OLP") << "WV-OLP" << others;
    QTest::newRow("no code") << "" << others;
    QTest::newRow("RQ-2K") << "RQ-2K" << corvel;
    // The model is matched without regard to case, and the leading R is not needed.
    QTest::newRow("q-2k in lower case") << "q-2k" << corvel;
}

void TestVolumelevelsController::chainFollowsTheModel()
{
    QFETCH(QString, model);
    QFETCH(QList<QByteArray>, chain);
    // Has to be set before the mixer opens, because the chain begins soon after that and its links
    // depend on the model.
    GetIpAddressFromTextfeild::setAudioDevice(model);
    answerEveryQuery(*_station);

    VolumelevelsController *controller = openMixer();
    QVERIFY(controller);
    QVERIFY2(_station->received().isEmpty(), "the chain starts on a later turn of the event loop");
    QVERIFY(_station->waitForDatagrams(chain.size()));
    // The last query's answer must have been handled before the levels below are read; the arrival
    // of its datagram at the station alone does not show that.
    QVERIFY(UdpQueries::waitForNoQueries(*controller));
    // Only the first chain is compared, so a poll that starts meanwhile on a slow machine does not
    // fail the test.
    QCOMPARE(_station->payloads().mid(0, chain.size()), chain);
    // Each link 10 ms after the answer to the one before (the fake answers at once).
    for (qsizetype i = 1; i < chain.size(); ++i)
        QVERIFY2(_arrivals[i] - _arrivals[i - 1] >= 9, qPrintable(QStringLiteral("link %1").arg(i)));
    for (const ScriptedUdpPeer::Datagram &datagram : _station->received())
        QVERIFY(datagram.senderPort != 0);

    // The levels and what is kept of them.
    PreferencesStore *store = PreferencesStore::instance();
    QCOMPARE(controller->masterLevel(), 15.0);
    QCOMPARE(store->getDouble(PreferenceKeys::changeMasterVol), std::optional<double>(15.0));
    // The preference keys do not follow the channel names: changeAllMics keeps input 1,
    // changeAudio1 keeps input 2 and changeAudio2Key keeps input 3. Swapping them to match their
    // names would mix up the stored levels.
    QCOMPARE(controller->audioIn1Level(), 10.0);
    QCOMPARE(store->getDouble(PreferenceKeys::changeAllMics), std::optional<double>(10.0));
    QCOMPARE(controller->audioIn2Level(), 11.0);
    QCOMPARE(store->getDouble(PreferenceKeys::changeAudio1), std::optional<double>(11.0));
    // Seven links mark the RQ-2K chain; the other models have four and take the other branch.
    if (chain.size() == 7) {
        QCOMPARE(controller->lineOutLevel(), 18.0);
        QCOMPARE(store->getDouble(PreferenceKeys::changeLineOutKey), std::optional<double>(18.0));
        QCOMPARE(controller->usbLevel(), 13.0);
        QCOMPARE(controller->bluetoothLevel(), 14.0);
        QCOMPARE(controller->microphonesLevel(), 14.0);
        QCOMPARE(store->getDouble(PreferenceKeys::changeMicrophoneKey), std::optional<double>(14.0));
        // Input 3 is not in this chain, so its level stays at the initial 0 although the station
        // has an answer for it.
        QCOMPARE(controller->audioIn3Level(), 0.0);
    } else {
        QCOMPARE(controller->audioIn3Level(), 12.0);
        QCOMPARE(store->getDouble(PreferenceKeys::changeAudio2Key), std::optional<double>(12.0));
        // The Corvel channels are never asked, not even directly.
        _station->clear();
        controller->getVolumeDataUsb();
        controller->getVolumeDataBluetooth();
        controller->getVolumeDataMicrophones();
        QUIET_VERIFY(_station->received().isEmpty(), 50);
    }
    QVERIFY(!controller->communicationError());
}

void TestVolumelevelsController::reply_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("reply");
    // -1: the level stays at the stored 7.
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("muted");
    // The master reply counts as the base station answering.
    QTest::addColumn<bool>("heard");

    // On the master reply the first number is the mute state and the second the percentage: 100 %
    // gives 30 steps, and "1 50" gives 15 steps and muted.
    QTest::newRow("master full") << int(Channel::Master) << QByteArray("AUD1 0 100") << 30 << false << true;
    QTest::newRow("master half, muted") << int(Channel::Master) << QByteArray("AUD1 1 50") << 15 << true << true;
    // Blanks and line ends around the reply are ignored. The 0 here is a real level and must
    // replace the stored 7.
    QTest::newRow("master padded") << int(Channel::Master) << QByteArray(" AUD1 0 0\r\n") << 0 << false << true;
    // A percentage out of range drops the whole reply: the level stays at 7 and the mute digit 1
    // is not taken either. It still shows that the base station is alive, so the error flag is
    // cleared.
    QTest::newRow("master above 100") << int(Channel::Master) << QByteArray("AUD1 1 101") << -1 << false << true;
    QTest::newRow("master refused") << int(Channel::Master) << QByteArray("<Command FAILED>") << -1 << false << false;
    // An empty datagram still answers the query, so the chain goes on, but it is no sign of life
    // and leaves the error flag up.
    QTest::newRow("master empty") << int(Channel::Master) << QByteArray() << -1 << false << false;
    // Bytes that are no number are handled like the value above 100: level and mute are kept, and
    // the error flag is cleared.
    QTest::newRow("master non-ASCII") << int(Channel::Master) << QByteArray("AUD1 1 \xff\xfe") << -1 << false << true;
    // Text after the value is ignored, and 30 % gives 9 steps. Even a valid line out reply leaves
    // the error flag up; clearing it takes a master reply.
    QTest::newRow("line out") << int(Channel::LineOut) << QByteArray("AOT1 30 x") << 9 << false << false;
    QTest::newRow("line out cut") << int(Channel::LineOut) << QByteArray("<Command") << -1 << false << false;
    QTest::newRow("line out refused") << int(Channel::LineOut) << QByteArray("<Command FAILED>") << -1 << false
                                      << false;
    QTest::newRow("input") << int(Channel::AudioIn1) << QByteArray("AIN1 I1 97") << 29 << false << false;
    QTest::newRow("input refused") << int(Channel::AudioIn1) << QByteArray("<Command FAILED>") << -1 << false << false;
    // 65507 bytes is the largest payload of a UDP datagram over IPv4 (65535 less 20 for the IP
    // header and 8 for the UDP header). It has to be read and dropped without stopping the chain.
    QTest::newRow("input oversized") << int(Channel::AudioIn1) << QByteArray(65507, 'x') << -1 << false << false;
}

void TestVolumelevelsController::reply()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, reply);
    QFETCH(int, level);
    QFETCH(bool, muted);
    QFETCH(bool, heard);
    const auto c = Channel(channel);
    // This model has the line out in its chain, so nextLink() has a following channel for each
    // channel in the table.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    PreferencesStore::instance()->setDouble(MixerChannels::preferenceKey(c), 7.0);

    VolumelevelsController controller;
    controller._retrieveValues();
    QCOMPARE(controller.level(c), 7.0);
    // The base station was silent before: the error flag is up.
    controller.getMasterVolumeData(false);
    TRY_VERIFY(controller.communicationError());

    // The station starts to answer only here, after the silent query above has timed out. The
    // channel's own reply is scripted second because it replaces the general one, and clear()
    // drops the earlier master query, so payload 0 is the channel under test and payload 1 the
    // next link.
    answerEveryQuery(*_station);
    _station->script(MixerChannels::query(c), {{reply}});
    _station->clear();
    controller.query(c);
    // Whatever the reply, the chain goes on with the next channel.
    QVERIFY(_station->waitForDatagrams(2));
    // The next link is sent after the reply has been handled, so its arrival also means that the
    // level, the mute state and the error flag can be compared at once.
    QCOMPARE(_station->payloads().at(1), MixerChannels::query(*MixerChannels::nextLink(c, QStringLiteral("RQ-2K"))));
    QCOMPARE(controller.level(c), level < 0 ? 7.0 : double(level));
    QCOMPARE(PreferencesStore::instance()->getDouble(MixerChannels::preferenceKey(c)),
        std::optional<double>(level < 0 ? 7.0 : double(level)));
    // A refused or rejected reply must not touch the mute state, so the table expects true only
    // for the valid master reply that carries a 1.
    QCOMPARE(controller.isMuted(), muted);
    QCOMPARE(controller.communicationError(), !heard);
    QVERIFY(UdpQueries::waitForNoQueries(controller));
}

void TestVolumelevelsController::silentMasterRaisesTheErrorAndEndsTheChain()
{
    VolumelevelsController controller;
    QSignalSpy errors(&controller, &VolumelevelsController::communicationErrorChanged);
    controller.getMasterVolumeData();
    QVERIFY(_station->waitForDatagrams(1));
    // A channel is not ready while its query waits for an answer; the timeout makes it ready
    // again, along with raising the error flag.
    QVERIFY(!controller.queryReady(Channel::Master));
    TRY_VERIFY(controller.communicationError());
    QVERIFY(controller.queryReady(Channel::Master));
    // The quiet time is ten times the link delay, enough for a next link to show up if silence did
    // not end the chain.
    QUIET_COMPARE(_station->payloads(), QList<QByteArray>{master}, 100);
    QVERIFY(UdpQueries::waitForNoQueries(controller));

    // The line out's silence counts the same on a Corvel model.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("Q-2K"));
    VolumelevelsController corvel;
    _station->script(master, {{"AUD1 0 50"}});
    corvel.getMasterVolumeData();
    // queryReady() is also true before the line out has been asked, so the number of datagrams is
    // needed too: one from the first controller and two from this one mean that it was asked, and
    // ready then means that its query has timed out.
    TRY_VERIFY(corvel.queryReady(Channel::LineOut) && _station->received().size() == 3);
    TRY_VERIFY(corvel.communicationError());
    QUIET_COMPARE(_station->payloads().mid(1), (QList<QByteArray>{master, lineOut}), 100);
}

void TestVolumelevelsController::silentInputEndsTheChainQuietly()
{
    answerEveryQuery(*_station);
    // An empty script makes the station receive the query and stay silent.
    _station->script(input(2), {});
    VolumelevelsController controller;
    controller.getMasterVolumeData();
    QVERIFY(_station->waitForDatagrams(3));
    QVERIFY(UdpQueries::waitForNoQueries(controller));
    QUIET_COMPARE(_station->payloads(), (QList<QByteArray>{master, input(1), input(2)}), 50);
    QCOMPARE(_printed.count(QStringLiteral("No response received within the timeout period")), 1);
    // Silence from an input ends the chain and prints a line but does not raise the flag, unlike
    // silence from the master or the line out.
    QVERIFY(!controller.communicationError());
    QVERIFY(controller.queryReady(Channel::AudioIn2));
}

void TestVolumelevelsController::repliesFromOtherHostsAreIgnored()
{
    // Only the base station's address may answer; a stranger's datagram does not end the query.
    _station->script(master, {{"AUD1 0 100", 0, ScriptedUdpPeer::Reply::From::OtherAddress}});
    VolumelevelsController controller;
    // A level that the scripted 100 % (30 steps) would visibly overwrite if the stranger's reply
    // were accepted.
    controller.setMasterLevel(3);
    controller.getMasterVolumeData();
    TRY_VERIFY(controller.communicationError());
    QCOMPARE(controller.masterLevel(), 3.0);
    QCOMPARE(_station->payloads(), QList<QByteArray>{master});

    // The base station's own address from another port is the base station.
    _station->script(master, {{"AUD1 0 100", 0, ScriptedUdpPeer::Reply::From::OtherPort}});
    controller.getMasterVolumeData(false);
    TRY_COMPARE(controller.masterLevel(), 30.0);
    QVERIFY(!controller.communicationError());
}

void TestVolumelevelsController::watchdogAfterTheLastValidMasterReply()
{
    _station->script(master, {{"AUD1 0 50"}});
    VolumelevelsController controller;
    QSignalSpy errors(&controller, &VolumelevelsController::communicationErrorChanged);
    // Without the chain, so that nothing but this one reply starts the watchdog and no timeout on
    // another channel can raise the flag first.
    controller.getMasterVolumeData(false);
    TRY_COMPARE(controller.masterLevel(), 15.0);
    QElapsedTimer sinceReply;
    sinceReply.start();
    QVERIFY(!controller.communicationError());

    TRY_VERIFY_WITHIN(controller.communicationError(), 4000);
    // The stopwatch starts when the test notices the new level, a little after the watchdog was
    // started; the 150 ms make up for that delay.
    QVERIFY2(sinceReply.elapsed() >= shortTimings().watchdogMs - 150, "the watchdog waits its whole period");

    // A refusal is no sign of life; the next valid reply clears the flag.
    _station->script(master, {{"<Command FAILED>"}});
    controller.getMasterVolumeData(false);
    QVERIFY(UdpQueries::waitForNoQueries(controller));
    QVERIFY(controller.communicationError());
    _station->script(master, {{"AUD1 0 50"}});
    controller.getMasterVolumeData(false);
    TRY_VERIFY(!controller.communicationError());
}

void TestVolumelevelsController::waitingChannelIsNotAskedTwice()
{
    // The answer is held back for 100 ms, so all three calls below happen while the first query is
    // still waiting.
    _station->script(master, {{"AUD1 0 50", 100}});
    VolumelevelsController controller;
    controller.getMasterVolumeData(false);
    controller.getMasterVolumeData(false);
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterLevel(), 15.0);
    // The third call asks for the whole chain but is dropped as well: the waiting query was sent
    // without one, so no input is asked after its answer.
    QUIET_COMPARE(_station->payloads(), QList<QByteArray>{master}, 50);
    // Answered, the channel may be asked again.
    controller.getMasterVolumeData(false);
    QVERIFY(_station->waitForDatagrams(2));
}

void TestVolumelevelsController::singleChannelQuery()
{
    answerEveryQuery(*_station);
    VolumelevelsController controller;
    // With false the query stands alone. The default would go on to input 2, which the station
    // would answer here.
    controller.getVolumeDataAudio1(false);
    TRY_COMPARE(controller.audioIn1Level(), 10.0);
    QUIET_COMPARE(_station->payloads(), QList<QByteArray>{input(1)}, 50);
}

void TestVolumelevelsController::unusableAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("host name") << QStringLiteral("basestation.local");
    QTest::newRow("short form") << QStringLiteral("127.1");
}

void TestVolumelevelsController::unusableAddress()
{
    QFETCH(QString, address);
    GetIpAddressFromTextfeild::setHostAddess(address);
    VolumelevelsController *controller = openMixer();
    // No datagram can be sent to these addresses, so no query is left waiting: the channel stays
    // ready, and there is no timeout to raise the error flag.
    QVERIFY(controller);
    // Every poll tick (the opening and two more) prints one line and sends nothing.
    TRY_VERIFY_WITHIN(_printed.size() >= 3, shortTimings().pollMs * 20);
    for (const QString &line : std::as_const(_printed))
        QVERIFY2(line.startsWith(QStringLiteral("Exception in getvolumedata volume-->")), qPrintable(line));
    QVERIFY(controller->queryReady(Channel::Master));
    QVERIFY(!controller->communicationError());
    QVERIFY(_station->received().isEmpty());
}

void TestVolumelevelsController::offlineSendsNothing()
{
    _network->kinds = {};
    // The fake's new state is not noticed until the status is checked again.
    ConnectionUtil::instance()->checkStatus();
    answerEveryQuery(*_station);
    VolumelevelsController *controller = openMixer();
    QVERIFY(controller);
    controller->getVolumeDataAudio1();
    controller->saveVolumePreferences();
    controller->restoreVolumePreferences();
    // Longer than one poll period, so it covers the opening's chain, the calls above and the next
    // poll tick.
    QUIET_VERIFY(_station->received().isEmpty(), shortTimings().pollMs + 100);
    QVERIFY(!controller->communicationError());
}

void TestVolumelevelsController::pollStartsAChainEveryPeriod()
{
    answerEveryQuery(*_station);
    VolumelevelsController *controller = openMixer();
    QVERIFY(controller);
    // Three chains of four links. Two poll periods take 2400 ms, which leaves ample room in the
    // 6000 ms.
    QVERIFY(_station->waitForDatagrams(12, 6000));
    const QList<QByteArray> chain{master, input(1), input(2), input(3)};
    QCOMPARE(_station->payloads().mid(0, 12), chain + chain + chain);
    // The first chain comes at the opening, the next ones one poll period apart.
    QVERIFY(_arrivals[4] - _arrivals[0] <= shortTimings().pollMs + 300);
    QVERIFY(_arrivals[8] - _arrivals[4] >= shortTimings().pollMs - 50);
    QVERIFY(_arrivals[8] - _arrivals[4] <= shortTimings().pollMs + 300);
    // With every poll answered the watchdog never fires.
    QVERIFY(!controller->communicationError());
}

void TestVolumelevelsController::firstPollKeepsTheProductPeriod()
{
    // The product's periods, for which a coarse timer would start the next chain up to 5 % late.
    VolumelevelsTimings::setForTesting(VolumelevelsTimings());
    // Restores the short periods even when a failed check returns from the test early.
    const auto restore = qScopeGuard([] { VolumelevelsTimings::setForTesting(shortTimings()); });
    answerEveryQuery(*_station);
    QVERIFY(openMixer());
    // The opening's chain and then the first poll's each begin with the master query.
    QList<qint64> masterArrivals;
    TRY_VERIFY_WITHIN(
        [&] {
            // The expression is evaluated again on each attempt, so the list is rebuilt every
            // time; otherwise the same master query would be counted twice.
            masterArrivals.clear();
            const QList<QByteArray> sent = _station->payloads();
            for (qsizetype i = 0; i < sent.size(); ++i) {
                if (sent[i] == master)
                    masterArrivals.append(_arrivals[i]);
            }
            return masterArrivals.size() >= 2;
        }(),
        8000);
    const qint64 interval = masterArrivals[1] - masterArrivals[0];
    // A delay of 5 % would be 250 ms at this period, well outside the 50 ms allowed.
    QVERIFY2(qAbs(interval - VolumelevelsTimings{}.pollMs) <= 50,
        qPrintable(QStringLiteral("the first poll came after %1 ms").arg(interval)));
}

void TestVolumelevelsController::liveSaveAndRevertSendOneDatagramEach()
{
    VolumelevelsController controller;
    controller.setMasterLevel(4);
    controller.saveVolumePreferences();
    QVERIFY(_station->waitForDatagrams(1));
    controller.restoreVolumePreferences();
    QVERIFY(_station->waitForDatagrams(2));
    // A live save or revert is a single command to the base station. The level shown stays as it
    // was, since the controller itself restores nothing outside demo mode.
    QUIET_COMPARE(_station->payloads(), (QList<QByteArray>{"#CFG[U5];", "#CFG[R5];"}), 50);
    QCOMPARE(controller.masterLevel(), 4.0);
}

void TestVolumelevelsController::openingLoadsStoredLevelsAndAPlaceholderRoom()
{
    GetIpAddressFromTextfeild::setName(QStringLiteral("Ana"));
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 12"));
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    PreferencesStore::instance()->setDouble(PreferenceKeys::changeAllMics, 12.0);
    PreferencesStore::instance()->setDouble(PreferenceKeys::changeLineOutKey, 21.0);

    // With no room selected, _retrieveValues() makes one up from the name, room name and device
    // set above and selects it, so that the channel names have a room to come from.
    VolumelevelsController controller;
    controller._retrieveValues();
    QCOMPARE(controller.audioIn1Level(), 12.0);
    QCOMPARE(controller.lineOutLevel(), 21.0);
    QCOMPARE(controller.masterLevel(), 0.0);
    QCOMPARE(controller.microphonesLevel(), 0.0);

    QCOMPARE(SelectRoomController::selectedIndex(), 0);
    QCOMPARE(SelectRoomController::deviceDetails().size(), 1);
    const RoomListModel &room = SelectRoomController::deviceDetails().first();
    QCOMPARE(room.firstName, QStringLiteral("Ana"));
    QCOMPARE(room.roomName, QStringLiteral("Room 12"));
    QCOMPARE(room.schoolAndRoomName, QStringLiteral("Room 12"));
    QCOMPARE(room.deviceType, QStringLiteral("RQ-2K"));
    QCOMPARE(room.roomID, 0);
    QVERIFY(room.deviceIpList.isEmpty());
    QCOMPARE((QStringList{controller.audioIn1Name(), controller.audioIn2Name(), controller.audioIn3Name(),
                 controller.usbName()}),
        (QStringList{"Audio In 1", "Audio In 2", "Audio In 3", "USB"}));
}

void TestVolumelevelsController::placeholderIsTheRoomSelectedInANonEmptyList()
{
    // The room page was left without a choice: the list holds rooms, none selected.
    RoomListModel other(
        QStringLiteral("Ana"), QStringLiteral("Lab"), QStringLiteral("School, Lab"), QStringLiteral("RQ-410"), {}, 31);
    other.audioIn1Name = QStringLiteral("Lab piano");
    SelectRoomController::editDeviceDetails([&](QList<RoomListModel> &rooms) { rooms = {other, other}; });
    // No selection is the precondition for a placeholder; the rooms already in the list do not
    // prevent it.
    QCOMPARE(SelectRoomController::selectedIndex(), -1);

    VolumelevelsController controller;
    controller._retrieveValues();
    QCOMPARE(SelectRoomController::deviceDetails().size(), 3);
    // The placeholder is appended as the third room and selected there. Selecting index 0 instead
    // would show the names of a real room, such as "Lab piano".
    QCOMPARE(SelectRoomController::selectedIndex(), 2);
    QCOMPARE(controller.audioIn1Name(), QStringLiteral("Audio In 1"));
    QCOMPARE(SelectRoomController::deviceDetails().first().audioIn1Name, QStringLiteral("Lab piano"));
}

void TestVolumelevelsController::secondOpeningKeepsTheRoomAndItsNames()
{
    VolumelevelsController first;
    first._retrieveValues();
    // The name is cleared on the selected room itself. The second opening finds a selection, adds
    // no room and must not fill the name with the default again.
    SelectRoomController::editDeviceDetails([](QList<RoomListModel> &rooms) { rooms[0].usbName = QString(); });

    VolumelevelsController second;
    second._retrieveValues();
    QCOMPARE(SelectRoomController::deviceDetails().size(), 1);
    QCOMPARE(second.usbName(), QString());
    QCOMPARE(second.audioIn2Name(), QStringLiteral("Audio In 2"));
}

void TestVolumelevelsController::demoMode()
{
    WelcomeController::setIsDemoMode(true);
    // Not a whole step: the controller rounds it and shows 13.
    DemoVolumeStore::setMasterLevel(12.6);
    DemoVolumeStore::setMuted(true);
    DemoVolumeStore::setLineOutLevel(22);
    DemoVolumeStore::setSavedAudioIn1Level(1);
    DemoVolumeStore::setSavedAudioIn2Level(2);
    DemoVolumeStore::setSavedAudioIn3Level(3);
    DemoVolumeStore::setSavedUsbLevel(4);
    DemoVolumeStore::setSavedBluetoothLevel(5);
    DemoVolumeStore::setSavedMicrophonesLevel(6);
    // A stored live level that demo mode must ignore; loading it would show 29 instead of 13.
    PreferencesStore::instance()->setDouble(PreferenceKeys::changeMasterVol, 29.0);
    SelectedBackground::setSelectedBackgroundImagePath(
        QStringLiteral("assets/images/background/appbackground_Purple.png"));

    VolumelevelsController *controller = openMixer();
    QVERIFY(controller);
    // The background arrives on a later turn of the event loop, so it is waited for.
    TRY_COMPARE(controller->backgroundImage(), QStringLiteral("assets/images/background/appbackground_Purple.png"));
    QCOMPARE(controller->masterLevel(), 13.0);
    QVERIFY(controller->isMuted());
    QCOMPARE(controller->lineOutLevel(), 22.0);
    QCOMPARE((QList<double>{controller->audioIn1Level(), controller->audioIn2Level(), controller->audioIn3Level(),
                 controller->usbLevel(), controller->bluetoothLevel(), controller->microphonesLevel()}),
        (QList<double>{1, 2, 3, 4, 5, 6}));

    // The mute button works on the demo store; nothing reaches the base station at any time.
    controller->muteUnmuteFunction();
    QVERIFY(!controller->isMuted());
    QVERIFY(!DemoVolumeStore::muted());
    controller->getMasterVolumeData();
    controller->getVolumeDataAudio2(false);
    controller->startGetVolumeDataTimer();
    controller->saveVolumePreferences();
    controller->restoreVolumePreferences();
    QUIET_VERIFY(_station->received().isEmpty(), shortTimings().pollMs + 100);
    // Queries are created as children of the controller, so this also rules out one that was made
    // but not sent.
    QVERIFY(controller->findChildren<UdpQuery *>().isEmpty());
}

void TestVolumelevelsController::demoSaveMoveRevert()
{
    WelcomeController::setIsDemoMode(true);
    VolumelevelsController controller;
    controller._retrieveValues();
    controller.setMasterLevel(8);
    controller.setAudioIn2Level(9);
    controller.setIsMuted(true);
    controller.saveVolumePreferences();
    // Saving copies the controller's levels and mute into the saved slots, which are separate from
    // the current values that the home screen uses.
    QCOMPARE(DemoVolumeStore::savedMasterLevel(), 8.0);
    QCOMPARE(DemoVolumeStore::savedAudioIn2Level(), 9.0);
    QVERIFY(DemoVolumeStore::savedMuted());

    // Everything is moved away from the saved setup, the current values in the store as well as
    // the controller's, so that a revert reading the wrong one would give 25 instead of 8.
    DemoVolumeStore::setMasterLevel(25);
    DemoVolumeStore::setMuted(false);
    controller.setMasterLevel(25);
    controller.setAudioIn2Level(1);
    controller.setLineOutLevel(20);
    controller.setIsMuted(false);
    controller.restoreVolumePreferences();
    QCOMPARE(controller.masterLevel(), 8.0);
    QCOMPARE(controller.audioIn2Level(), 9.0);
    QVERIFY(controller.isMuted());
    // Line out is no part of the saved setup, and the home screen keeps its own level and mute.
    QCOMPARE(controller.lineOutLevel(), 20.0);
    QCOMPARE(DemoVolumeStore::masterLevel(), 25.0);
    QVERIFY(!DemoVolumeStore::muted());
}

void TestVolumelevelsController::closingStopsEverything()
{
    answerEveryQuery(*_station);
    // The answer to this chain's master query comes after the page has closed.
    _station->script(master, {{"AUD1 1 100", 120}});
    int route = 0;
    // A QPointer, because the controller's lifetime is not in the test's hands: it becomes null if
    // the controller is deleted.
    QPointer<VolumelevelsController> controller = openMixer(&route);
    QVERIFY(controller);
    // Differs from the 30 steps and the mute that the late reply carries, so a reply handled after
    // closing would show.
    controller->setMasterLevel(5);
    // The master query has to be on its way before the page closes, or there would be no late
    // answer to ignore.
    QVERIFY(_station->waitForDatagrams(1));

    // The page still shows (and holds) the controller while the route goes away.
    QObject page;
    // Attached before the pop, since the controller has to outlive its route: the registry no
    // longer finds it, but the object still exists for the checks below.
    Router::instance()->attachPage(route, &page);
    Router::instance()->pop();
    QVERIFY(!ControllerRegistry::instance()->find<VolumelevelsController>());
    QVERIFY(controller);
    QSignalSpy errors(controller.data(), &VolumelevelsController::communicationErrorChanged);
    // The late reply changed nothing and started neither the next link nor the watchdog; no poll.
    QUIET_COMPARE(
        _station->payloads(), QList<QByteArray>{master}, shortTimings().pollMs * 2 + shortTimings().watchdogMs);
    QCOMPARE(controller->masterLevel(), 5.0);
    QVERIFY(!controller->isMuted());
    QVERIFY(errors.isEmpty());
    // Calls on the closed controller, as a page that is still showing could make them, must
    // neither send a query nor start the poll again.
    controller->getVolumeDataAudio1();
    controller->startGetVolumeDataTimer();
    QVERIFY(TestTimeouts::expectQuiet(shortTimings().pollMs + 50, [&] { return _station->received().size() <= 1; }));
    QCOMPARE(_station->received().size(), 1);

    // A new opening builds a new controller whose error flag starts clear.
    _station->script(master, {});
    // The master is silent now, so the clear flag below cannot come from a reply; it is the new
    // controller's initial state.
    VolumelevelsController *reopened = openMixer();
    QVERIFY(reopened && reopened != controller);
    QVERIFY(!reopened->communicationError());
}

QTEST_MAIN(TestVolumelevelsController)
#include "tst_volumelevels_controller.moc"
