// The teacher-microphone controller against a fake base station on 127.0.0.210 (a stranger
// answers from 127.0.0.218): the two option state queries, the option taps, the three documents
// loaded when the page opens, and Locate.

#include "../documents/DocumentTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/MicEventStore.h"
#include "views/TeachersMic/TeachersMicTimings.h"
#include "views/TeachersMic/TeachersmicController.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/MicLocator.h"

#include <QSignalSpy>
#include <QTest>

using HttpReply = FakeBaseStationHttp::Reply;
using UdpReply = ScriptedUdpPeer::Reply;
// Exercises the controller and the microphone locator over real sockets against one scripted base
// station that all the tests share. A test first scripts the answers, then calls the controller or
// the locator, and judges the outcome by the exposed state, the emitted signals and what the
// station logged as received. The queries are asynchronous, so most checks poll until a query is
// ready again, and a check that nothing happens watches for a fixed quiet period. The station is
// cleared before each test, and each test ends by waiting until no query is open, which keeps late
// traffic out of the next one.
Q_DECLARE_METATYPE(MicEventViewModel::LocateResult)

namespace {
// The station listens on this address and the session is pointed at it, so both must use the same
// constant.
const QString host = QStringLiteral("127.0.0.210");
// Has to differ from the host, since the sender's address is what tells a stranger's reply from
// the station's.
const QHostAddress stranger(QStringLiteral("127.0.0.218"));
const QByteArray claruneQuery = TeachersmicController::claruneQueryText;
const QByteArray priorityQuery = TeachersmicController::priorityQueryText;
// The waits in the tests are derived from this value: half of it (150 ms) proves that a reply and
// not the time-out ended a query, a third (100 ms) places a reply inside the waiting time.
constexpr int queryTimeoutMs = 300;

// Works on its own copy of the reply. The delay holds an answer back long enough for a test to
// look at the state between request and answer.
HttpReply delayed(HttpReply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// Keeps the order of the list. A microphone without an id becomes "-1" instead of being dropped,
// so it still shows up in a comparison.
QStringList micIds(const QList<Micinfo> &mics)
{
    QStringList ids;
    for (const Micinfo &mic : mics)
        ids.append(QString::number(mic.id.value_or(-1)));
    return ids;
}
} // namespace

// QtTest finds the private slots by name and runs them in the order declared; a slot ending in
// _data supplies the rows for the test of the same name. The tests share only the station and the
// program's global session, and each creates its own controller or locator.
class TestTeachersMicController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test and again before every data row, so rows do not see each other's
    // datagrams.
    void init();
    void cleanup();

    void repliesSetTheOptions_data();
    void repliesSetTheOptions();
    void onlyTheBaseStationAnswers();
    void silenceKeepsTheStateAndFreesTheQuery();
    void oneQueryOfAKindAtATime();
    void gatesSendNothing_data();
    void gatesSendNothing();
    void badAddressFreesTheQuery();

    void priorityTapTogglesAndAsksAgain();
    void priorityTapOfflineDoesNothing();
    void claruneTapSendsItsCommandAndAsksAgain();
    void queriesEndWithTheController();

    void openingQueriesAndLoadsTheDocuments();
    void loadingShowsTheCacheFirst();
    void demoLoadsNothing();

    void locateAsksForTheMicrophone();
    void locateThatTimesOutEndsInTheRow();
    void microphoneWithoutIdIsNotLocated();

private:
    TeachersmicController *makeController();

    // Created once in initTestCase and kept for the whole run; init clears it instead of binding
    // the sockets anew.
    std::unique_ptr<BaseStationFixture> _station;
};

void TestTeachersMicController::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    // A failed check in initTestCase makes QtTest skip all the tests, so none of them runs against
    // a station that is not there.
    QVERIFY(_station->isListening());
    QVERIFY(_station->udp().setOtherAddress(stranger));
    // Set before any controller exists, and for the whole run.
    TestTimings::set(&TeachersMicTimings::optionQueryTimeoutMs, queryTimeoutMs);
}

void TestTeachersMicController::init()
{
    // Tests change the address, model, demo mode or network and do not put them back, so the next
    // test depends on this step. The model chosen here is one for which both option queries are
    // sent.
    DocumentTestSupport::resetSession(host, QStringLiteral("RQ-2K"));
    _station->clear();
    // With an empty default script, a query that a test has not scripted goes unanswered and stays
    // open until its time-out.
    _station->udp().scriptDefault({});
}

void TestTeachersMicController::cleanup()
{
    // Every query's socket is closed again: nothing waits past its time-out.
    QVERIFY(UdpQueries::waitForNoQueries(*this));
}

TeachersmicController *TestTeachersMicController::makeController()
{
    // The test object is the parent, so a controller held by a plain pointer is still freed if a
    // check returns early. Deleting it sooner is fine, because a QObject removes itself from its
    // parent. The controller's ready step does not run this way, so the station sees only the
    // queries a test asks for.
    auto *controller = new TeachersmicController(this);
    return controller;
}

void TestTeachersMicController::repliesSetTheOptions_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("on");

    // The priority option counts as on when the value rounds to 1, so 0.5 is on and 2 is off.
    QTest::newRow("priority 1") << priorityQuery << QByteArray("#OPT2 P1 1") << true;
    QTest::newRow("priority 0.5 rounds to 1") << priorityQuery << QByteArray("#OPT2 P1 0.5") << true;
    QTest::newRow("priority 2") << priorityQuery << QByteArray("#OPT2 P1 2") << false;
    // The clarune option is on from 1 to 3, and the rows 0 and 4 lie just outside that range. The
    // row for 1 also carries a line ending, which must not spoil the number.
    QTest::newRow("clarune 3") << claruneQuery << QByteArray("#OPT1 P1 3") << true;
    QTest::newRow("clarune 1") << claruneQuery << QByteArray("#OPT1 P1 1\r\n") << true;
    QTest::newRow("clarune 0") << claruneQuery << QByteArray("#OPT1 P1 0") << false;
    QTest::newRow("clarune 4") << claruneQuery << QByteArray("#OPT1 P1 4") << false;
}

void TestTeachersMicController::repliesSetTheOptions()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, reply);
    QFETCH(bool, on);
    // Both options go through the same steps; this picks the getter, the state and the ready flag
    // to use throughout.
    const bool clarune = query == claruneQuery;
    std::unique_ptr<TeachersmicController> controller(makeController());

    // Each reply first turns the option on, so "off" is a change the reply made.
    _station->udp().script(query, {{clarune ? "#OPT1 P1 1" : "#OPT2 P1 1"}});
    clarune ? controller->getClarune() : controller->getTeacherMicPriority();
    TRY_VERIFY(clarune ? controller->isClaruneOn() : controller->isKestivaOn());
    // The state may change before the query is released, and a request made while one is still
    // open sends nothing. Without this wait the second query could be lost.
    TRY_VERIFY(clarune ? controller->claruneQueryReady() : controller->priorityQueryReady());

    _station->udp().script(query, {{reply}});
    clarune ? controller->getClarune() : controller->getTeacherMicPriority();
    // The flag drops within the call itself, so the wait on the next line cannot be satisfied by
    // the first query's end.
    QVERIFY(!(clarune ? controller->claruneQueryReady() : controller->priorityQueryReady()));
    TRY_VERIFY(clarune ? controller->claruneQueryReady() : controller->priorityQueryReady());
    QCOMPARE(clarune ? controller->isClaruneOn() : controller->isKestivaOn(), on);
    // Exactly two datagrams: setting the option from a reply must not trigger another query.
    QCOMPARE(_station->udp().payloads(), (QList<QByteArray>{query, query}));
}

// Replies from another host are ignored; an unreadable or failed answer from the base station
// ends the query and changes nothing.
void TestTeachersMicController::onlyTheBaseStationAnswers()
{
    std::unique_ptr<TeachersmicController> controller(makeController());
    // Watches from before the first reply, so even a brief change to on and back would be counted.
    QSignalSpy changes(controller.get(), &TeachersmicController::isKestivaOnChanged);

    _station->udp().script(priorityQuery, {{"#OPT2 P1 1", 0, UdpReply::From::OtherAddress}});
    controller->getTeacherMicPriority();
    // The stranger's reply says "on" and comes at once, yet the query has to stay open. It is then
    // freed by its time-out.
    QUIET_VERIFY(!controller->priorityQueryReady(), queryTimeoutMs / 2);
    TRY_VERIFY(controller->priorityQueryReady());
    QVERIFY(!controller->isKestivaOn());
    // The first part ended in a time-out, which prints a message. It is removed here so that the
    // last check speaks only for the replies below.
    _station->log().clear();

    // A refusal, an empty datagram and a value that is not a number.
    for (const QByteArray &reply : {QByteArray("<Command FAILED>"), QByteArray(""), QByteArray("#OPT2 P1 on")}) {
        _station->udp().script(priorityQuery, {{reply}});
        controller->getTeacherMicPriority();
        // Ended by the reply, well before the time-out.
        QTRY_VERIFY_WITH_TIMEOUT(controller->priorityQueryReady(), queryTimeoutMs / 2);
    }
    QCOMPARE(changes.size(), 0);
    QVERIFY(!_station->log().printed.contains(
        QStringLiteral("No response received within the timeout period in teacherMicPriority")));
}

void TestTeachersMicController::silenceKeepsTheStateAndFreesTheQuery()
{
    std::unique_ptr<TeachersmicController> controller(makeController());
    // Value 2 is the middle of the on range, which the table of replies leaves out.
    _station->udp().script(claruneQuery, {{"#OPT1 P1 2"}});
    controller->getClarune();
    TRY_VERIFY(controller->isClaruneOn());
    TRY_VERIFY(controller->claruneQueryReady());

    // Replaces the answer scripted above, so the same query now meets silence.
    _station->udp().script(claruneQuery, {});
    _station->udp().script(priorityQuery, {});
    controller->getClarune();
    controller->getTeacherMicPriority();
    // Both queries must have ended before the log is compared, otherwise the priority message
    // might still be missing.
    TRY_VERIFY(controller->claruneQueryReady() && controller->priorityQueryReady());
    QVERIFY(controller->isClaruneOn());
    // Only the priority query tells of its time-out.
    QCOMPARE(_station->log().printed,
        QStringList{QStringLiteral("No response received within the timeout period in teacherMicPriority")});
}

// A request while a query of the same kind waits sends nothing; the other kind is independent.
void TestTeachersMicController::oneQueryOfAKindAtATime()
{
    std::unique_ptr<TeachersmicController> controller(makeController());
    // Nothing is scripted, so this query stays open and the second call falls into its waiting
    // time.
    controller->getClarune();
    controller->getClarune();
    controller->getTeacherMicPriority();
    QVERIFY(_station->udp().waitForDatagrams(2));
    QUIET_COMPARE(_station->udp().payloads(), (QList<QByteArray>{claruneQuery, priorityQuery}), 50);
    TRY_VERIFY(controller->claruneQueryReady());
    // The time-out has freed the kind again, so this call does send. The station's log was not
    // cleared, which makes it the third datagram.
    controller->getClarune();
    QVERIFY(_station->udp().waitForDatagrams(3));
}

// The queries ask only the models with these options, never in demo mode or offline; the
// commands of the taps are gated by demo mode and the network only.
void TestTeachersMicController::gatesSendNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QList<QByteArray>>("sent");

    // The commands appear without the queries that normally follow a tap, because the model check
    // stops only the queries.
    const QList<QByteArray> commandsOnly{"#OPT1[P1, I1];", "#OPT2[P1, B+];"};
    QTest::newRow("demo") << "RQ-2K" << true << true << QList<QByteArray>{};
    QTest::newRow("offline") << "RQ-2K" << false << false << QList<QByteArray>{};
    QTest::newRow("picture-only model") << "RQ-ZORLA" << false << true << commandsOnly;
    QTest::newRow("unknown model") << "RQ-9" << false << true << commandsOnly;
}

void TestTeachersMicController::gatesSendNothing()
{
    QFETCH(QString, model);
    QFETCH(bool, demo);
    QFETCH(bool, online);
    QFETCH(QList<QByteArray>, sent);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    // An empty list of connections means offline.
    ConnectionUtil::instance()->checkStatus(
        online ? QList<ConnectionKind>{ConnectionKind::Ethernet} : QList<ConnectionKind>{});

    std::unique_ptr<TeachersmicController> controller(makeController());
    controller->getClarune();
    controller->getTeacherMicPriority();
    // The taps come in the order of the expected list, clarune first, since the payloads are
    // compared in sequence.
    controller->changeClarune(true);
    controller->changeTeacherMicPriority(true);
    // A query that was held back must leave its kind ready, or later requests would be refused for
    // good.
    QVERIFY(controller->claruneQueryReady());
    QVERIFY(controller->priorityQueryReady());
    QVERIFY(_station->udp().waitForDatagrams(sent.size()));
    // For the demo and offline rows nothing is expected, so this quiet period is what does the
    // checking.
    QUIET_COMPARE(_station->udp().payloads(), sent, 100);
}

void TestTeachersMicController::badAddressFreesTheQuery()
{
    // The last part has four digits, so this does not parse as an IPv4 address.
    GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.0210"));
    std::unique_ptr<TeachersmicController> controller(makeController());
    controller->getTeacherMicPriority();
    controller->getClarune();
    // Checked without waiting: the failure has to release the query within the call, not through
    // the time-out.
    QVERIFY(controller->priorityQueryReady());
    QVERIFY(controller->claruneQueryReady());
    // Both queries failed but only the priority one prints a message.
    QCOMPARE(_station->log().printed.size(), 1);
    QVERIFY(_station->log().printed.first().startsWith(QStringLiteral("Exception in CHECK_TEACHER_PRIORITY-->")));
}

void TestTeachersMicController::priorityTapTogglesAndAsksAgain()
{
    std::unique_ptr<TeachersmicController> controller(makeController());
    // The base station did not take the toggle: the query's answer puts the box back.
    _station->udp().script(priorityQuery, {{"#OPT2 P1 0", 50}});
    QSignalSpy changes(controller.get(), &TeachersmicController::isKestivaOnChanged);
    controller->changeTeacherMicPriority(true);
    // The box changes with the tap itself; the answer is held back 50 ms so that this can be seen.
    QVERIFY(controller->isKestivaOn());
    QVERIFY(_station->udp().waitForDatagrams(2));
    QCOMPARE(_station->udp().payloads(), (QList<QByteArray>{"#OPT2[P1, B+];", priorityQuery}));
    TRY_VERIFY(!controller->isKestivaOn());
    // One change from the tap to on, one from the answer back to off.
    QCOMPARE(changes.size(), 2);
}

void TestTeachersMicController::priorityTapOfflineDoesNothing()
{
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    std::unique_ptr<TeachersmicController> controller(makeController());
    controller->changeTeacherMicPriority(true);
    // No wait is needed, because a tap that takes effect changes the box before the call returns.
    QVERIFY(!controller->isKestivaOn());
}

void TestTeachersMicController::claruneTapSendsItsCommandAndAsksAgain()
{
    std::unique_ptr<TeachersmicController> controller(makeController());
    _station->udp().script(claruneQuery, {{"#OPT1 P1 1"}});
    controller->changeClarune(true);
    // The box follows the answer, not the tap.
    QVERIFY(!controller->isClaruneOn());
    TRY_VERIFY(controller->isClaruneOn());
    TRY_VERIFY(controller->claruneQueryReady());

    // Unanswered: the second tap still sends its command but no second query.
    _station->udp().script(claruneQuery, {});
    controller->changeClarune(false);
    controller->changeClarune(false);
    // Five in total: command and query from the first tap, command and query from the second, and
    // the command alone from the third, whose query is blocked by the open one.
    QVERIFY(_station->udp().waitForDatagrams(5));
    QUIET_COMPARE(_station->udp().payloads(),
        (QList<QByteArray>{"#OPT1[P1, I1];", claruneQuery, "#OPT1[P1, I0];", claruneQuery, "#OPT1[P1, I0];"}), 50);
    // No answer came to either "off" command, so the last answered state stands.
    QVERIFY(controller->isClaruneOn());
}

void TestTeachersMicController::queriesEndWithTheController()
{
    // The reply is due after 100 ms, when the controller is already gone. The priority query is
    // used because its time-out prints a message, which would betray a timer that outlived the
    // controller.
    _station->udp().script(priorityQuery, {{"#OPT2 P1 1", queryTimeoutMs / 3}});
    auto *controller = makeController();
    QPointer<TeachersmicController> guard(controller);
    controller->getTeacherMicPriority();
    delete controller;
    // Waits 400 ms, past both the late reply and the 300 ms time-out.
    QUIET_VERIFY(!guard, queryTimeoutMs + 100);
    QVERIFY(_station->log().printed.isEmpty());
}

// The ready step takes the background, asks both options and loads the three documents, with
// the refresh flag up until all three are done.
void TestTeachersMicController::openingQueriesAndLoadsTheDocuments()
{
    SelectedBackground::setSelectedBackgroundImagePath(
        QStringLiteral("assets/images/background/appbackground_Purple.png"));
    _station->udp().script(claruneQuery, {{"#OPT1 P1 1"}});
    _station->udp().script(priorityQuery, {{"#OPT2 P1 1"}});
    // The answers are staggered: buttons at once, microphones after 50 ms, options after 300 ms.
    // The refresh flag can therefore be seen to wait for the slowest.
    _station->http().answer(QStringLiteral("/wms/mics"),
        delayed(FakeBaseStationHttp::json(R"({"micinfo":[{"id":5,"type":"teacher","state":"active"},)"
                                          R"({"id":6,"type":"student","state":"active"}]})"),
            50));
    _station->http().answer(QStringLiteral("/wms/options"),
        delayed(FakeBaseStationHttp::json(R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})"), 300));
    _station->http().answer(QStringLiteral("/wms/mics/buttons"),
        FakeBaseStationHttp::json(R"({"mictypes":[{"buttons":[{"type":"up"}]}]})"));

    ControllerRegistry *registry = ControllerRegistry::instance();
    // Putting the controller in the registry runs its ready step, which starts the queries and the
    // loading without a further call.
    auto *controller = registry->put<TeachersmicController>();
    TRY_VERIFY(controller->isClaruneOn() && controller->isKestivaOn());
    QCOMPARE(controller->backgroundImage(), QStringLiteral("assets/images/background/appbackground_Purple.png"));
    // Microphone 6 is a student's, so only 5 reaches the teacher list.
    TRY_COMPARE(micIds(MicEventStore::instance()->teacherMicList()), QStringList{"5"});
    // Follows from the "enable" parameter whose default is "on" in the options document.
    TRY_VERIFY(controller->isFendraOn());
    TRY_VERIFY(!MicEventStore::instance()->isLoadingRefresh());
    QVERIFY(controller->hasMicOptions());
    QCOMPARE(_station->http().count(QStringLiteral("/wms/mics")), 1);
    QCOMPARE(_station->http().count(QStringLiteral("/wms/options")), 1);
    QCOMPARE(_station->http().count(QStringLiteral("/wms/mics/buttons")), 1);
    // The registry holds this controller, so it is removed here rather than by a smart pointer.
    registry->clearForTesting();
}

void TestTeachersMicController::loadingShowsTheCacheFirst()
{
    PreferencesStore *preferences = PreferencesStore::instance();
    preferences->setString(PreferenceKeys::cachedMicInfo, R"({"micinfo":[{"id":1,"type":"teacher"}]})");
    // Options without an "enable" parameter: they count as present, but isFendraOn stays false.
    preferences->setString(PreferenceKeys::cachedMicOptions, R"({"options":{"fnd":{"parameters":{}}}})");
    _station->http().answer(QStringLiteral("/wms/mics"),
        delayed(
            FakeBaseStationHttp::json(R"({"micinfo":[{"id":2,"type":"teacher"},{"id":3,"type":"teacher"}]})"), 200));
    _station->http().answer(QStringLiteral("/wms/options"), delayed(FakeBaseStationHttp::status(500), 100));
    _station->http().answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::status(404));

    std::unique_ptr<TeachersmicController> controller(makeController());
    QFuture<void> done = controller->getMicOptionValue();
    MicEventStore *state = MicEventStore::instance();
    // The checks up to the fetched list run without waiting, so the cache must have been taken in
    // before getMicOptionValue returned. The microphones answer only after 200 ms.
    QVERIFY(state->isLoadingRefresh());
    QCOMPARE(micIds(state->teacherMicList()), QStringList{"1"});
    QVERIFY(state->hasLocalMicInfoLoaded());
    QVERIFY(state->hasLocalMicOptionsLoaded());
    QVERIFY(controller->hasMicOptions());
    QVERIFY(!controller->isFendraOn());
    // The fetched list replaces the cached one; microphone 1 is not merged in.
    TRY_COMPARE(micIds(state->teacherMicList()), (QStringList{"2", "3"}));
    // The future finishes and the refresh flag drops even though two of the three fetches fail,
    // with 500 and 404.
    QVERIFY(DocumentTestSupport::waitFor(done));
    QVERIFY(!state->isLoadingRefresh());
    // The failed options fetch leaves the cached copy shown.
    QVERIFY(controller->hasMicOptions());
}

void TestTeachersMicController::demoLoadsNothing()
{
    WelcomeController::setIsDemoMode(true);
    std::unique_ptr<TeachersmicController> controller(makeController());
    QFuture<void> done = controller->getMicOptionValue();
    // The future must still finish in demo mode, or a caller waiting on it would hang.
    QVERIFY(DocumentTestSupport::waitFor(done));
    QVERIFY(!MicEventStore::instance()->isLoadingRefresh());
    QVERIFY(_station->http().requests().isEmpty());
}

void TestTeachersMicController::locateAsksForTheMicrophone()
{
    // Status 204 has no body and still counts as accepted.
    _station->http().answer(QStringLiteral("/kmicid.cgi"), delayed(FakeBaseStationHttp::status(204), 150));
    MicLocator locator;
    locator.setMicId(QVariant(qint64(42)));
    QSignalSpy located(&locator, &MicLocator::located);
    locator.locate();
    QVERIFY(locator.locating());
    QVERIFY(located.wait(TestTimeouts::scaled(5000)));
    // Reading the enum back from the recorded signal argument relies on the metatype declaration
    // at the top.
    QCOMPARE(
        located.first().first().value<MicEventViewModel::LocateResult>(), MicEventViewModel::LocateResult::Accepted);
    QVERIFY(!locator.locating());
    QCOMPARE(_station->http().requests().size(), 1);
    QCOMPARE(_station->http().requests().first().path, QStringLiteral("/kmicid.cgi"));
    QCOMPARE(_station->http().requests().first().query, QStringLiteral("hid=42"));
}

void TestTeachersMicController::locateThatTimesOutEndsInTheRow()
{
    // The headers arrive and the rest never does, so the time-out has to cover the whole reply and
    // not just its start.
    _station->http().answer(
        QStringLiteral("/kmicid.cgi"), HttpReply{200, {}, "text/plain", 0, HttpReply::Kind::StallAfterHeaders});
    MicLocator locator;
    locator.setMicId(7);
    QSignalSpy located(&locator, &MicLocator::located);
    locator.locate();
    QVERIFY(located.wait(TestTimeouts::scaled(5000)));
    QCOMPARE(
        located.first().first().value<MicEventViewModel::LocateResult>(), MicEventViewModel::LocateResult::TimedOut);
    QVERIFY(!locator.locating());
    QVERIFY(_station->log().diagnostics.contains(QStringLiteral("Locating microphone 7 timed out")));
    // Ready for another try.
    _station->http().answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(200));
    // The same locator is used again, which shows that a time-out does not leave it stuck in the
    // locating state.
    locator.locate();
    QVERIFY(located.wait(TestTimeouts::scaled(5000)));
    QCOMPARE(_station->http().count(QStringLiteral("/kmicid.cgi")), 2);
}

void TestTeachersMicController::microphoneWithoutIdIsNotLocated()
{
    MicLocator locator;
    // An unset value, a null and a text that is not a number, as a row without a usable id might
    // pass.
    for (const QVariant &id : {QVariant(), QVariant::fromValue(nullptr), QVariant(QStringLiteral("seven"))}) {
        locator.setMicId(id);
        locator.locate();
        QVERIFY(!locator.locating());
    }
    // One quiet period after the loop covers all three attempts.
    QUIET_VERIFY(_station->http().requests().isEmpty(), 100);
}

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestTeachersMicController)
#include "tst_teachers_mic_controller.moc"
