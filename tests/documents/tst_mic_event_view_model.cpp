// The base station's document client against a fake base station on 127.0.0.60: each
// document's gates, attempts and pauses, the shared device state it leaves, the cached copies,
// and hostile answers.

#include "DocumentTestSupport.h"
#include "network_call/HttpExchange.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/base_station/documents/MicDocumentCache.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// Drives the document fetches against a scripted HTTP server on a loopback address and checks the
// requests that arrived, the state left in the shared store, the logged lines and the stored
// copies. A typical test scripts the answers, starts a fetch on a short-lived MicEventViewModel,
// looks at what changed before the event loop ran, then waits for the future and checks the rest.
// Session, store, preferences and timings are process-wide, so init() has to reset the session
// before each row. Answers are delayed where a test must look at the state between request and
// answer. The registration function declared here is needed by the QML test alone.
extern void qml_register_types_Veloran();

using Reply = FakeBaseStationHttp::Reply;
using DocumentTestSupport::waitFor;

namespace {
// The address is in the loopback range, so the requests stay on this machine. It is written out
// again in the gate cases and in the expected log lines, which must change along with it.
const QString host = QStringLiteral("127.0.0.60");

// The store is a singleton that outlives the view models, so what a fetch leaves behind is read
// here and not from the object that ran it.
MicEventStore *devices()
{
    return MicEventStore::instance();
}

// Reduces a list to its pids so that content and order can be compared in one step. An entry
// without a pid shows as "?" and still takes its place in the list.
QStringList names(const QList<Micinfo> &mics)
{
    QStringList list;
    for (const Micinfo &mic : mics)
        list.append(mic.pid.value_or(QStringLiteral("?")));
    return list;
}

// A missing copy and an empty one both read as an empty string, which is how the tests check that
// nothing was stored.
QString cached(const PreferenceKeys::TextKey &key)
{
    return PreferencesStore::instance()->getString(key).value_or(QString());
}

// Gaps between consecutive requests, in milliseconds.
QList<qint64> gaps(const QList<FakeBaseStationHttp::Request> &requests)
{
    // Requests at 0, 50 and 110 ms give the gaps 50 and 60. Fewer than two requests give an empty
    // list, and a loop over that checks nothing, so callers compare the number of requests first.
    QList<qint64> list;
    for (qsizetype i = 1; i < requests.size(); ++i)
        list.append(requests.at(i).elapsedMs - requests.at(i - 1).elapsedMs);
    return list;
}

// The reply comes in by value, so the caller's own copy keeps its delay. The added time opens a
// window in which a test can see the state before the answer.
Reply delayed(Reply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// The pid does not occur in the live answer below, so a list shows at once whether it came from
// the stored copy or from the base station.
const QByteArray micsA = R"({"micinfo":[{"id":1,"pid":"cached-teacher","type":"teacher","state":"active"}]})";
// Six entries made to separate the rules: two of type "teacher", of which one is active, one
// "Teacher" with a capital, two active students, and one with neither type nor state. The line
// breaks matter too, since the stored copy must keep them.
const QByteArray micsB = R"({"micinfo":[
    {"id":11,"pid":"t1","type":"teacher","state":"active"},
    {"id":12,"pid":"t2","type":"teacher","state":"idle"},
    {"id":13,"pid":"T3","type":"Teacher","state":"active"},
    {"id":21,"pid":"s1","type":"student","state":"active"},
    {"id":22,"pid":"s2","type":"student","state":"active"},
    {"id":30,"pid":"x"}],"subPaths":[]})";
// One operation of the document client, by its name.
QFuture<void> run(MicEventViewModel &viewModel, const QString &operation)
{
    // The empty continuations drop the bool and QString results so that all operations share the
    // type QFuture<void>. The lambdas hold the view model by reference, which works because the
    // chosen one is called before this function returns.
    const QHash<QString, std::function<QFuture<void>()>> operations = {
        {"fetchCorvelDeviceEvent", [&] { return viewModel.fetchCorvelDeviceEvent().then([](bool) {}); }},
        {"getBluetoothPairState", [&] { return viewModel.getBluetoothPairState().then([](QString) {}); }},
        {"fetchSystemDeviceInfo", [&] { return viewModel.fetchSystemDeviceInfo(); }},
        {"fetchMicInfo", [&] { return viewModel.fetchMicInfo(); }},
        {"fetchMicsOptionsModel", [&] { return viewModel.fetchMicsOptionsModel(); }},
        {"fetchMicEvent", [&] { return viewModel.fetchMicEvent().then([](bool) {}); }},
        {"fetchGlimra", [&] { return viewModel.fetchGlimra(); }},
    };
    // A name that is not in the table yields an empty std::function, and calling that throws, so
    // the operation names in the data tables must match these keys exactly.
    return operations.value(operation)();
}
} // namespace

// Qt Test calls initTestCase() once and init() before each test function and each of its data
// rows. The tests share one fake base station and the process-wide stores.
class TestMicEventViewModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void gates_data();
    void gates();
    void retriesPassTheGateAgain_data();
    void retriesPassTheGateAgain();

    void eventsFilterButtonsAfterRepair();
    void eventsRetries_data();
    void eventsRetries();
    void eventsStartByEmptyingTheLists();

    void bluetoothState_data();
    void bluetoothState();
    void bluetoothKeepsStateUntilAnswered();

    void deviceInfoAttempts_data();
    void deviceInfoAttempts();

    void micInfoShowsCacheThenLiveAnswer();
    void micInfoFailuresAndLines_data();
    void micInfoFailuresAndLines();
    void micInfoWithoutPreferencesHandle();
    void oversizedCopiesAreNeitherReadNorKept();

    void optionsSuccessCachesIndentedCopy();
    void optionsWithoutOptionsObjectFailAtOnce();
    void optionsNon200PausesAndLogs();

    void buttonsShowCacheThenLiveAnswer();
    void buttonsWithoutMictypesFailAtOnce();
    void buttonsStopSpinnerAfterFirstFailure();

    void glimraFeedback();

    void demoModeShowsNoCachedCopy();
    void runsOutliveTheirViewModel();
    void pagesSeeTheSharedStateInQml();
    void signOutClearsTheDocumentsOnly();

private:
    // Created in initTestCase() and not with the test object, so that the application has been set
    // up first. It then serves all tests, and init() clears it between them.
    std::unique_ptr<BaseStationFixture> _station;
};

void TestMicEventViewModel::initTestCase()
{
    TestEnvironment::setUpApplication();
    // With the fake in place a test decides itself whether the program is online, through
    // checkStatus(), whatever network the machine has.
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    // A failure in initTestCase() keeps Qt Test from running the test functions, so an address
    // that cannot be bound shows as one clear failure instead of a long run of time-outs.
    QVERIFY(_station->isListening());
}

// A row may end with demo mode on, the link down or another model set. All of that is
// process-wide, so without the reset the next row would start from it. The request counts in the
// tests likewise rely on the server starting out cleared.
void TestMicEventViewModel::init()
{
    DocumentTestSupport::resetSession(host);
    _station->clear();
}

// Which operations send a request under which session. Every operation's gate is checked
// against the same kinds of session so the differences between them stand out.
void TestMicEventViewModel::gates_data()
{
    // The table crosses seven operations with eleven sessions, which gives 77 rows. The last
    // column says whether at least one request must arrive, not how many.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("sent");

    // The name serves as row label and as the key looked up in each operation's list of sending
    // cases. A name misspelt there would turn the expectation into "not sent".
    struct Case
    {
        const char *name;
        bool demo, online;
        const char *address, *model;
    };
    const Case cases[] = {
        {"RQ-2K", false, true, "127.0.0.60", "RQ-2K"},
        {"q-2k in lower case", false, true, "127.0.0.60", "q-2k"},
        {"RQ-410", false, true, "127.0.0.60", "RQ-410"},
        {"RQ-410 offline", false, false, "127.0.0.60", "RQ-410"},
        {"RQ-2K offline", false, false, "127.0.0.60", "RQ-2K"},
        {"other model", false, true, "127.0.0.60", "RQ-ZORLA"},
        {"model with blank", false, true, "127.0.0.60", "RQ-2K "},
        {"demo", true, true, "127.0.0.60", "RQ-2K"},
        {"no address", false, true, "", "RQ-410"},
        {"short address form", false, true, "127.60", "RQ-410"},
        {"address with blanks", false, true, " 127.0.0.60", "RQ-410"},
    };
    // operation, document path, and the cases (by name) in which it sends.
    const QList<std::tuple<const char *, const char *, QStringList>> operations = {
        {"fetchCorvelDeviceEvent", "/events", {"RQ-2K", "q-2k in lower case", "RQ-410"}},
        {"getBluetoothPairState", "/bluetooth", {"RQ-2K", "q-2k in lower case"}},
        {"fetchSystemDeviceInfo", "/system/devinfo", {"RQ-2K", "q-2k in lower case", "RQ-410"}},
        {"fetchMicInfo", "/wms/mics", {"RQ-2K", "q-2k in lower case", "RQ-410", "RQ-410 offline"}},
        {"fetchMicsOptionsModel", "/wms/options", {"RQ-2K", "q-2k in lower case", "RQ-410", "RQ-410 offline"}},
        {"fetchMicEvent", "/wms/mics/buttons",
            {"RQ-2K", "q-2k in lower case", "RQ-410", "other model", "model with blank"}},
        {"fetchGlimra", "/beacons/feedback",
            {"RQ-2K", "q-2k in lower case", "RQ-410", "other model", "model with blank"}},
    };
    // The lists show how the gates differ. Only the button and feedback documents ignore the
    // model, so "RQ-ZORLA" and the name with a trailing blank pass there. The pairing state is not
    // asked of an RQ-410. Offline, the microphone list and options still go out for an RQ-410 but
    // not for an RQ-2K. Demo mode and a missing address close all seven.
    for (const auto &[operation, document, sending] : operations) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", operation, c.name)
                << QString::fromLatin1(operation) << QString::fromLatin1(document) << c.demo << c.online
                << QString::fromLatin1(c.address) << QString::fromLatin1(c.model)
                << sending.contains(QLatin1String(c.name));
        }
    }
}

void TestMicEventViewModel::gates()
{
    QFETCH(QString, operation);
    QFETCH(QString, document);
    QFETCH(bool, demo);
    QFETCH(bool, online);
    QFETCH(QString, address);
    QFETCH(QString, model);
    QFETCH(bool, sent);

    WelcomeController::setIsDemoMode(demo);
    // An empty list of connection kinds means that there is no link. Online rows need no call
    // because the session starts out online.
    if (!online)
        ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    GetIpAddressFromTextfeild::setHostAddess(address);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    // The same empty object answers all operations, although some of them cannot use it and ask
    // again: the button document, for one, is then requested three times. That is why the check
    // below is for more than zero requests and not for exactly one.
    _station->http().answer(document, FakeBaseStationHttp::json("{}"));

    MicEventViewModel viewModel;
    // A fetch whose gate is closed must still finish its future, or a page waiting for it would
    // hang.
    QVERIFY(waitFor(run(viewModel, operation)));
    QCOMPARE(_station->http().count(document) > 0, sent);
    // The total equals the count for this one document, so the operation asked for nothing else on
    // the way.
    QCOMPARE(_station->http().requests().size(), _station->http().count(document));
    // This branch is reached by the short address form and the address with a leading blank. The
    // empty address is left out of the check for the log line.
    if (!sent && !address.isEmpty() && address != host) {
        // A bad address is absent, and the development log says why.
        QVERIFY(_station->log().diagnostics.join(u'\n').contains(QLatin1String("not a canonical IPv4 address")));
    }
}

// The link goes (or demo mode begins) while the first attempt is answered: no retry leaves, since
// every attempt passes the gate again. The microphone documents of an "RQ-410" are asked for
// whatever the network, so theirs still go out.
void TestMicEventViewModel::retriesPassTheGateAgain_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("model");
    // Chooses what closes the gate after the first request: true switches demo mode on, false
    // takes the link away.
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("requests");
    const QList<std::tuple<const char *, const char *>> retried = {
        {"fetchCorvelDeviceEvent", "/events"},
        {"fetchSystemDeviceInfo", "/system/devinfo"},
        {"fetchMicInfo", "/wms/mics"},
        {"fetchMicsOptionsModel", "/wms/options"},
        {"fetchMicEvent", "/wms/mics/buttons"},
    };
    // Five operations with two ways to close the gate give ten rows, each expecting the first
    // request alone. The pairing state and the feedback are not in the list because they send one
    // request per fetch and have no retry to stop.
    for (const auto &[operation, document] : retried) {
        for (const bool demo : {false, true})
            QTest::addRow("%s, %s", operation, demo ? "demo mode begins" : "the link goes")
                << QString::fromLatin1(operation) << QString::fromLatin1(document) << QStringLiteral("RQ-2K") << demo
                << 1;
    }
    // These two rows also prove that the 404 really leads to retries. Without them a client that
    // gave up after one attempt would pass the whole table.
    QTest::newRow("fetchMicInfo of an RQ-410, the link goes")
        << QStringLiteral("fetchMicInfo") << QStringLiteral("/wms/mics") << QStringLiteral("RQ-410") << false << 3;
    QTest::newRow("fetchMicsOptionsModel of an RQ-410, the link goes")
        << QStringLiteral("fetchMicsOptionsModel") << QStringLiteral("/wms/options") << QStringLiteral("RQ-410")
        << false << 3;
}

void TestMicEventViewModel::retriesPassTheGateAgain()
{
    QFETCH(QString, operation);
    QFETCH(QString, document);
    QFETCH(QString, model);
    QFETCH(bool, demo);
    QFETCH(int, requests);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    // A status that every one of them retries after its pause.
    _station->http().answer(document, FakeBaseStationHttp::status(404));
    // The lambda disconnects itself on the first request, so the switch is thrown once. It reads
    // closing by reference because the handle does not exist until connect() returns. Requests
    // come in later, when the event loop runs, and by then the variable is set.
    QMetaObject::Connection closing
        = connect(&_station->http(), &FakeBaseStationHttp::requestReceived, this, [demo, &closing] {
              disconnect(closing);
              if (demo)
                  WelcomeController::setIsDemoMode(true);
              else
                  ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
          });

    MicEventViewModel viewModel;
    QVERIFY(waitFor(run(viewModel, operation)));
    // One request means that the second attempt was stopped at the gate, three that all attempts
    // went out. The total is compared as well so that no request to another path slips by.
    QCOMPARE(_station->http().count(document), requests);
    QCOMPARE(_station->http().requests().size(), requests);
}

void TestMicEventViewModel::eventsFilterButtonsAfterRepair()
{
    // The body lacks the comma before "subPaths" and can be parsed only after the repair. Of the
    // four events, ids 1 and 4 have a name that starts with an asterisk and become buttons. Id 2
    // has a plain name and id 3 has none, so both are left out.
    _station->http().answer(QStringLiteral("/events"),
        FakeBaseStationHttp::json(R"({"events":[{"id":1,"name":"*HDMI 1"},{"id":2,"name":"Power"},)"
                                  R"({"id":3},{"id":4,"name":"*DocCam"}]"subPaths":["/events/1"]})"));
    // Set up before the fetch so that it sees both changes, on at the start and off at the end. A
    // count above two would mean that the flag flickered in between.
    QSignalSpy loading(devices(), &MicEventStore::isLoadingChanged);
    MicEventViewModel viewModel;
    QFuture<bool> done = viewModel.fetchCorvelDeviceEvent();
    // The event loop has not run yet, so the flag must have been set inside the call itself. A
    // page can then show its spinner without waiting for the network.
    QVERIFY(devices()->isLoading());
    QVERIFY(waitFor(done));
    QVERIFY(done.result());
    QVERIFY(devices()->isCorvelDeviceAvailable());
    QVERIFY(!devices()->isLoading());
    QCOMPARE(loading.count(), 2);
    // The record keeps all four events as received, and the filter applies to the separate button
    // list alone.
    QCOMPARE(devices()->corvelEventModel()->events->size(), 4);
    const QList<CorvelEvents> buttons = devices()->corvelEventList();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0).name, QStringLiteral("*HDMI 1"));
    QCOMPARE(buttons.at(1).id, 4);

    // The document path travels as a query value with its slashes unescaped, and the query is
    // compared as raw text, so encoding them would fail here. This request has no Content-Type,
    // unlike the one for the options.
    const FakeBaseStationHttp::Request request = _station->http().requests().constFirst();
    QCOMPARE(request.path, QStringLiteral("/ulmora.cgi"));
    QCOMPARE(request.query, QStringLiteral("req=GET&path=/events"));
    QCOMPARE(request.header("Content-Type"), QByteArray());
}

// The server plays the replies in order, and the rows rely on the last one being repeated: a
// single 404 in the list stands for three. Each kind of failure here leads to another attempt, up
// to three in all.
void TestMicEventViewModel::eventsRetries_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("success");

    const Reply good = FakeBaseStationHttp::json(R"({"events":[]})");
    QTest::newRow("fails twice then answers")
        << QList<Reply>{FakeBaseStationHttp::status(500), FakeBaseStationHttp::status(404), good} << 3 << true;
    QTest::newRow("never answers 200") << QList<Reply>{FakeBaseStationHttp::status(404)} << 3 << false;
    Reply redirect = FakeBaseStationHttp::status(302);
    QTest::newRow("a redirect is another status") << QList<Reply>{redirect} << 3 << false;
    QTest::newRow("garbage body") << QList<Reply>{FakeBaseStationHttp::json("\x01\xff garbage"), good} << 2 << true;
    // Valid JSON of the wrong shape is retried for this document. The device info treats the same
    // answer as final.
    QTest::newRow("array at the top") << QList<Reply>{FakeBaseStationHttp::json("[]")} << 3 << false;
    QTest::newRow("wrong member type") << QList<Reply>{FakeBaseStationHttp::json(R"({"events":[{"id":"1"}]})")} << 3
                                       << false;
    QTest::newRow("cut off body") << QList<Reply>{FakeBaseStationHttp::broken(Reply::Kind::Truncated, "{\"ev"), good}
                                  << 2 << true;
    // Leading blanks are legal in JSON, so the padding of 9437184 bytes does not by itself make
    // the text unreadable. The client must give up on this answer and ask again.
    QTest::newRow("huge body") << QList<Reply>{FakeBaseStationHttp::json(QByteArray(9 * 1024 * 1024, ' ') + "{}"), good}
                               << 2 << true;
    // The headers arrive but the body does not, so the attempt ends through the document's
    // time-out, and the retry gets the good answer.
    QTest::newRow("stalled after headers")
        << QList<Reply>{FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders), good} << 2 << true;
}

void TestMicEventViewModel::eventsRetries()
{
    QFETCH(QList<Reply>, replies);
    QFETCH(int, attempts);
    QFETCH(bool, success);
    _station->http().script(QStringLiteral("/events"), replies);

    MicEventViewModel viewModel;
    QFuture<bool> done = viewModel.fetchCorvelDeviceEvent();
    QVERIFY(waitFor(done));
    // Read only after the wait has succeeded, because result() on an unfinished future blocks the
    // thread.
    QCOMPARE(done.result(), success);
    QCOMPARE(devices()->isCorvelDeviceAvailable(), success);
    QVERIFY(!devices()->isLoading());
    const auto requests = _station->http().requestsFor(QStringLiteral("/events"));
    QCOMPARE(requests.size(), attempts);
    QCOMPARE(_station->http().requests().size(), attempts); // nothing else was asked, no redirect followed
    // Three attempts give two gaps and each must hold a full pause, whether the attempt failed by
    // its status or by its body. The 20 ms allow for timer and delivery jitter. A row with two
    // attempts checks a single gap.
    for (qint64 gap : gaps(requests))
        QVERIFY2(gap >= DocumentTestSupport::shortTiming().retryPauseMs - 20, qPrintable(QString::number(gap)));
}

void TestMicEventViewModel::eventsStartByEmptyingTheLists()
{
    // The first fetch fills both lists, so that there is something for the second one to empty.
    _station->http().answer(
        QStringLiteral("/events"), FakeBaseStationHttp::json(R"({"events":[{"id":1,"name":"*A"}]})"));
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchCorvelDeviceEvent()));
    QCOMPARE(devices()->corvelEventList().size(), 1);

    // The next fetch empties both lists at once, the one inside the held record without a
    // notification.
    _station->http().answer(QStringLiteral("/events"), delayed(FakeBaseStationHttp::status(404), 100));
    QSignalSpy record(devices(), &MicEventStore::corvelEventModelChanged);
    QSignalSpy list(devices(), &MicEventStore::corvelEventListChanged);
    // The four checks that follow run before the event loop does, so they see only what the call
    // did at its start. The button list announces its change, but the record does not, so code
    // that listens for corvelEventModelChanged alone would miss that its events are gone.
    QFuture<bool> done = viewModel.fetchCorvelDeviceEvent();
    QVERIFY(devices()->corvelEventList().isEmpty());
    QVERIFY(devices()->corvelEventModel()->events->isEmpty());
    QCOMPARE(record.count(), 0);
    QCOMPARE(list.count(), 1);
    QVERIFY(waitFor(done));
    QVERIFY(!done.result());
}

// Only a 200 answer with a readable object can give a state, and all else falls back to
// "notpaired". The last column tells the failures apart: another status is silent, while an
// unreadable body or a time-out prints a line.
void TestMicEventViewModel::bluetoothState_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("errorLine");

    QTest::newRow("paired, with blanks and capitals")
        << FakeBaseStationHttp::json(R"({"pairstate":"  PaiRed "})") << "paired" << false;
    QTest::newRow("pairing") << FakeBaseStationHttp::json(R"({"pairstate":"pairing"})") << "pairing" << false;
    QTest::newRow("no pairstate") << FakeBaseStationHttp::json(R"({"state":"paired"})") << "notpaired" << false;
    // The body says "paired" but comes with a 404, so the status must be checked before the body
    // is believed.
    QTest::newRow("other status") << FakeBaseStationHttp::json(R"({"pairstate":"paired"})", 404) << "notpaired"
                                  << false;
    QTest::newRow("not an object") << FakeBaseStationHttp::json("garbage") << "notpaired" << true;
    QTest::newRow("time-out") << FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders) << "notpaired" << true;
}

void TestMicEventViewModel::bluetoothState()
{
    QFETCH(Reply, reply);
    QFETCH(QString, state);
    QFETCH(bool, errorLine);
    _station->http().answer(QStringLiteral("/bluetooth"), reply);
    MicEventViewModel viewModel;
    QFuture<QString> done = viewModel.getBluetoothPairState();
    QVERIFY(waitFor(done));
    QCOMPARE(done.result(), state);
    // The state is delivered twice, through the future for the caller and through the store for
    // the pages, and the two must agree.
    QCOMPARE(devices()->bluetoothPairingState(), state);
    // There is no second attempt here, even after a time-out.
    QCOMPARE(_station->http().count(QStringLiteral("/bluetooth")), 1);
    // Only the beginning of the line is searched for, so the wording of the error behind it may
    // change.
    const bool logged
        = _station->log().printed.join(u'\n').contains(QLatin1String("Error Occurred in getBluetoothPairState: "));
    QCOMPARE(logged, errorLine);
}

void TestMicEventViewModel::bluetoothKeepsStateUntilAnswered()
{
    // A pairing in progress must not read "notpaired" while the check is under way.
    devices()->setBluetoothPairingState(QStringLiteral("pairing"));
    // The delay leaves the request unanswered long enough to look at the state in between.
    _station->http().answer(
        QStringLiteral("/bluetooth"), delayed(FakeBaseStationHttp::json(R"({"pairstate":"paired"})"), 300));
    QSignalSpy changes(devices(), &MicEventStore::bluetoothPairingStateChanged);
    MicEventViewModel viewModel;
    QFuture<QString> done = viewModel.getBluetoothPairState();
    // Waits until the request has reached the server. The next line thus checks the state during
    // the exchange and not merely before it began.
    TRY_COMPARE(_station->http().count(QStringLiteral("/bluetooth")), 1);
    QCOMPARE(devices()->bluetoothPairingState(), QStringLiteral("pairing"));
    QVERIFY(waitFor(done));
    QCOMPARE(devices()->bluetoothPairingState(), QStringLiteral("paired"));
    // One change means that the state went straight from "pairing" to "paired". A reset to
    // "notpaired" at the start would raise the count.
    QCOMPARE(changes.count(), 1);

    // A refused connection gives "notpaired", without an error line.
    _station->http().stopListening();
    QFuture<QString> refused = viewModel.getBluetoothPairState();
    QVERIFY(waitFor(refused));
    // Listening resumes before the result is compared, because a failing comparison leaves the
    // function at once and would leave the server closed for the tests after this one.
    QVERIFY(_station->http().resumeListening());
    QCOMPARE(refused.result(), QStringLiteral("notpaired"));
    QVERIFY(!_station->log().printed.join(u'\n').contains(QLatin1String("getBluetoothPairState")));
}

// The reaction depends on the kind of failure. A status below 500 waits a pause and tries again,
// and 503 ends the fetch. A body that cannot be decoded or parsed, or a time-out, is retried at
// once and prints nothing. Valid JSON of the wrong shape ends the fetch after one attempt.
void TestMicEventViewModel::deviceInfoAttempts_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("paused"); // attempts 2 s apart (short here), else at once
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("printed");

    const Reply good = FakeBaseStationHttp::json(R"({"devices":[{"model":"RQ-2K","fwinfo":[{"version":"1.2"}]}]})");
    QTest::newRow("answered") << QList<Reply>{good} << 1 << false << true << QStringList();
    // The retry line with (1/3) is printed before the server error is recognised, so a fetch that
    // stops still announces a retry first.
    QTest::newRow("server error stops") << QList<Reply>{FakeBaseStationHttp::status(503)} << 1 << false << false
                                        << QStringList{"❗ Non-200 Status Code: 503. Retrying... (1/3)",
                                               "🔥 Critical Server Error: 503. Stopping retries."};
    QTest::newRow("not found retries after pauses")
        << QList<Reply>{FakeBaseStationHttp::status(404)} << 3 << true << false
        << QStringList{"❗ Non-200 Status Code: 404. Retrying... (1/3)", "❗ Non-200 Status Code: 404. Retrying... (2/3)",
               "❗ Non-200 Status Code: 404. Retrying... (3/3)"};
    QTest::newRow("not found then answered") << QList<Reply>{FakeBaseStationHttp::status(404), good} << 2 << true
                                             << true << QStringList{"❗ Non-200 Status Code: 404. Retrying... (1/3)"};
    // The array and the outer object are still open at the end, so the text cannot be parsed, and
    // all three attempts go out without a pause.
    QTest::newRow("cut off before the closing brace")
        << QList<Reply>{FakeBaseStationHttp::json(R"({"devices":[{"model":"RQ-2K"})")} << 3 << false << false
        << QStringList();
    QTest::newRow("empty body") << QList<Reply>{FakeBaseStationHttp::json("")} << 3 << false << false << QStringList();
    QTest::newRow("invalid JSON ending in a brace")
        << QList<Reply>{FakeBaseStationHttp::json(R"({"devices":})"), good} << 2 << false << true << QStringList();
    // The byte ff cannot occur in UTF-8. The three attempts show that decoding failed first: a
    // readable "devices" of the wrong type would have ended the fetch after one.
    QTest::newRow("invalid UTF-8") << QList<Reply>{FakeBaseStationHttp::json("{\"devices\":\"\xff\"}")} << 3 << false
                                   << false << QStringList();
    QTest::newRow("time-out retries at once")
        << QList<Reply>{FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders), good} << 2 << false << true
        << QStringList();
    // One attempt only, where the events document would be asked for three times.
    QTest::newRow("array at the top stops")
        << QList<Reply>{FakeBaseStationHttp::json("[1]")} << 1 << false << false << QStringList();
    QTest::newRow("wrong member type stops")
        << QList<Reply>{FakeBaseStationHttp::json(R"({"devices":[{"fwinfo":[{"id":1}]}]})")} << 1 << false << false
        << QStringList();
}

void TestMicEventViewModel::deviceInfoAttempts()
{
    QFETCH(QList<Reply>, replies);
    QFETCH(int, attempts);
    QFETCH(bool, paused);
    QFETCH(bool, available);
    QFETCH(QStringList, printed);
    _station->http().script(QStringLiteral("/system/devinfo"), replies);
    // Starts the flag at the opposite of what the row expects, so that a fetch which forgets to
    // set it cannot pass by luck.
    devices()->setIsSystemDeviceInfo(!available);

    // Rows without a pause run with the product's own, so that a pause taken would stand out.
    const BaseStationTimings timing
        = paused ? DocumentTestSupport::shortTiming() : DocumentTestSupport::longPauseTiming();
    // The timings must be in place before the fetch starts, since its pauses and deadlines are
    // taken from them.
    BaseStationTimings::setForTesting(timing);
    const int pause = timing.retryPauseMs;
    MicEventViewModel viewModel;
    // The whole run is timed besides the gaps because a pause after the last request is followed
    // by no further request and so leaves no gap to measure.
    QElapsedTimer clock;
    clock.start();
    QFuture<void> done = viewModel.fetchSystemDeviceInfo();
    QVERIFY(!devices()->systemDeviceInfoModel());
    QVERIFY(waitFor(done));
    const qint64 took = clock.elapsed();

    const auto requests = _station->http().requestsFor(QStringLiteral("/system/devinfo"));
    QCOMPARE(requests.size(), attempts);
    QCOMPARE(devices()->isSystemDeviceInfo(), available);
    QCOMPARE(devices()->systemDeviceInfoModel().has_value(), available);
    // The list is compared as a whole, so a line too many fails just as a missing one does.
    QCOMPARE(_station->log().printed, printed);
    QCOMPARE(_station->log().diagnostics.count(QStringLiteral(
                 "🌐 Requesting system device info: http://127.0.0.60/ulmora.cgi?req=GET&path=/system/devinfo")),
        attempts);
    // A stalled answer takes its deadline before the next attempt; "at once" means no pause on top.
    const int answerTime = replies.constFirst().kind == Reply::Kind::Normal ? 0 : timing.documentTimeoutMs;
    // Paused rows have a lower bound and the others an upper one. In the time-out row the gap also
    // holds the wait for the stalled answer, so the document deadline is taken off first and what
    // remains must be shorter than a pause.
    for (qint64 gap : gaps(requests))
        QVERIFY2(paused ? gap >= pause - 20 : DocumentTestSupport::withoutPause(gap - answerTime, timing),
            qPrintable(QString::number(gap)));
    // After three answers below 500 the last pause is waited as well.
    if (paused && !available)
        QVERIFY2(took >= 3 * pause - 30, qPrintable(QString::number(took)));
}

void TestMicEventViewModel::micInfoShowsCacheThenLiveAnswer()
{
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicInfo, QString::fromUtf8(micsA));
    // The answer is held back for 300 ms, so the checks after the call can only be seeing the
    // stored copy.
    _station->http().answer(QStringLiteral("/wms/mics"), delayed(FakeBaseStationHttp::json(micsB), 300));

    MicEventViewModel viewModel;
    QFuture<void> done = viewModel.fetchMicInfo();
    // The stored copy is on screen before the base station answers.
    QCOMPARE(names(devices()->teacherMicList()), QStringList{"cached-teacher"});
    QCOMPARE(devices()->teacherMicCount(), 1);
    QVERIFY(devices()->hasLocalMicInfoLoaded());
    // The refresh flag is on although a list is already shown, so a page can tell a stored list
    // from a fresh one.
    QVERIFY(devices()->isLoadingRefresh());

    QVERIFY(waitFor(done));
    // The full list keeps all six entries in the order received. "T3" is missing from the teachers
    // because the type is compared with its letter case, and "x" has no type and lands in neither
    // of the two lists.
    QCOMPARE(names(devices()->micInfoList()), (QStringList{"t1", "t2", "T3", "s1", "s2", "x"}));
    QCOMPARE(names(devices()->teacherMicList()), (QStringList{"t1", "t2"}));
    QCOMPARE(names(devices()->studentMicList()), (QStringList{"s1", "s2"}));
    // The counts take active microphones only: of the teachers t1 is active and t2 idle, which
    // gives 1 for a list of two. Both students are active, which gives 2.
    QCOMPARE(devices()->teacherMicCount(), 1);
    QCOMPARE(devices()->studentMicCount(), 2);
    QVERIFY(devices()->isActiveMicAvailable());
    QVERIFY(devices()->micInfoAvailable());
    QVERIFY(!devices()->isLoadingRefresh());
    // The body is stored exactly as received.
    QCOMPARE(cached(PreferenceKeys::cachedMicInfo), QString::fromUtf8(micsB));
    QCOMPARE(_station->log().diagnostics, (QStringList{"Attempt 1 to fetch mic info...", "Response status: 200"}));
}

// Three attempts at most, each with its own log lines. The diagnostics column holds the complete
// log of a run, so the order of the lines is checked as well.
void TestMicEventViewModel::micInfoFailuresAndLines_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("diagnostics");

    // A document without the list is a valid answer with no microphones. It counts as available
    // and its body is stored.
    QTest::newRow("no micinfo still succeeds")
        << QList<Reply>{FakeBaseStationHttp::json(R"({"subPaths":[]})")} << 1 << true
        << QStringList{"Attempt 1 to fetch mic info...", "Response status: 200"};
    QTest::newRow("not found three times")
        << QList<Reply>{FakeBaseStationHttp::status(404)} << 3 << false
        << QStringList{"Attempt 1 to fetch mic info...", "Response status: 404", "Attempt 2 to fetch mic info...",
               "Response status: 404", "Attempt 3 to fetch mic info...", "Response status: 404"};
    // The closing warning belongs to runs in which no answer came at all. Three answers with 404
    // end without it, since the device did respond.
    QTest::newRow("never answered") << QList<Reply>{FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders)} << 3
                                    << false
                                    << QStringList{"Attempt 1 to fetch mic info...",
                                           "Error on attempt 1: TimeoutException", "Attempt 2 to fetch mic info...",
                                           "Error on attempt 2: TimeoutException", "Attempt 3 to fetch mic info...",
                                           "Error on attempt 3: TimeoutException",
                                           "⚠️ No response received from device after 3 attempts."};
    // The level has a current value but lacks its range, so reading the record fails although the
    // status was 200. That uses up one attempt, and the next answer is taken.
    QTest::newRow("level without range, then good")
        << QList<Reply>{FakeBaseStationHttp::json(R"({"micinfo":[{"level":{"current":1}}]})"),
               FakeBaseStationHttp::json(micsA)}
        << 2 << true
        << QStringList{"Attempt 1 to fetch mic info...", "Response status: 200", "Error on attempt 1: <range>",
               "Attempt 2 to fetch mic info...", "Response status: 200"};
}

void TestMicEventViewModel::micInfoFailuresAndLines()
{
    QFETCH(QList<Reply>, replies);
    QFETCH(int, attempts);
    QFETCH(bool, available);
    QFETCH(QStringList, diagnostics);
    _station->http().script(QStringLiteral("/wms/mics"), replies);

    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchMicInfo()));
    QCOMPARE(_station->http().count(QStringLiteral("/wms/mics")), attempts);
    QCOMPARE(devices()->micInfoAvailable(), available);
    QCOMPARE(devices()->isActiveMicAvailable(), available);
    // The flag is set in all rows, although no copy was stored beforehand. It says that the look
    // into the store is over, not that something was found.
    QVERIFY(devices()->hasLocalMicInfoLoaded());
    QVERIFY(!devices()->isLoadingRefresh());
    // A record error's wording is the reader's; only its subject is checked.
    QStringList seen = _station->log().diagnostics;
    // The loop edits a copy of the log. A line such as "Error on attempt 1: ..." that mentions
    // "range" in quotes is cut at its first colon and becomes "Error on attempt 1: <range>", which
    // is the form used in the table.
    for (QString &line : seen) {
        if (line.startsWith(QLatin1String("Error on attempt")) && line.contains(QLatin1String("\"range\"")))
            line = line.section(u':', 0, 0) + QStringLiteral(": <range>");
    }
    QCOMPARE(seen, diagnostics);
    // A copy is kept only when the fetch succeeded, so a run of failures leaves the store empty.
    QCOMPARE(cached(PreferenceKeys::cachedMicInfo).isEmpty(), !available);
}

void TestMicEventViewModel::micInfoWithoutPreferencesHandle()
{
    // Stored before the handle is dropped, so a copy does exist, and the empty list further down
    // shows that it was not used.
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicInfo, QString::fromUtf8(micsA));
    PreferencesStore::resetForTesting(); // a store is there, but nobody holds appPreferences
    QVERIFY(!PreferencesStore::appPreferences());
    _station->http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(micsB));

    MicEventViewModel viewModel;
    QFuture<void> done = viewModel.fetchMicInfo();
    // Without the handle the stored copy is not shown, and the list stays empty until the live
    // answer arrives.
    QVERIFY(devices()->teacherMicList().isEmpty());
    QVERIFY(waitFor(done));
    QCOMPARE(devices()->teacherMicList().size(), 2);
    // The live answer was not stored either, and the older text is still there. A missing handle
    // turns off reading and writing of the copy, but not the fetch.
    QCOMPARE(cached(PreferenceKeys::cachedMicInfo), QString::fromUtf8(micsA));

    // An unreadable stored copy is reported and leaves the lists alone.
    PreferencesStore::holdAppPreferences()->setString(PreferenceKeys::cachedMicInfo, QStringLiteral("{\"micinfo\":"));
    // The live request has to fail here, or its answer would cover up what the broken copy did.
    _station->http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::status(404));
    QVERIFY(waitFor(viewModel.fetchMicInfo()));
    // The log still covers the whole test, so this also shows that the earlier fetch without the
    // handle printed nothing.
    QCOMPARE(_station->log().printed.size(), 1);
    QVERIFY(_station->log().printed.constFirst().startsWith(
        QLatin1String("Failed to load cached mic info: FormatException")));
}

// A copy longer than any document the base station may send is not one this program keeps: it
// is not stored, an older copy does not stand in for it, and a copy in the file that long is
// left out at the next start.
void TestMicEventViewModel::oversizedCopiesAreNeitherReadNorKept()
{
    PreferencesStore *store = PreferencesStore::holdAppPreferences();
    // The object has 14 characters and the blanks alone fill the limit, so the text is 14 too
    // long. It remains valid JSON, which leaves its length as the only reason to refuse it.
    const QString oversized = QStringLiteral("{\"micinfo\":[]}") + QString(HttpBodyLimit::deviceDocument, u' ');
    for (const PreferenceKeys::TextKey *key :
        {&MicDocumentCache::micInfoKey, &MicDocumentCache::micOptionsKey, &MicDocumentCache::micEventKey}) {
        // A short copy is stored first. After the refused write the key must read as empty,
        // because the old text would otherwise pass for the newest document.
        store->setString(*key, QStringLiteral("{}"));
        MicDocumentCache::write(*key, oversized);
        QVERIFY2(!MicDocumentCache::read(*key), key->name);
    }
    // One line for each of the three keys, in the order of the loop, so the first line names the
    // microphone list.
    QCOMPARE(_station->log().printed.size(), 3);
    QVERIFY2(
        _station->log().printed.constFirst().startsWith(QLatin1String("Preference \"cachedMicInfo\" not stored: ")),
        qPrintable(_station->log().printed.constFirst()));

    // The largest document the cap lets through is still kept and read, after a restart too.
    const QString largest = QStringLiteral("{\"micinfo\":[]}").leftJustified(HttpBodyLimit::deviceDocument, u' ');
    MicDocumentCache::write(MicDocumentCache::micInfoKey, largest);
    QCOMPARE(MicDocumentCache::read(MicDocumentCache::micInfoKey), std::optional<QString>(largest));
    PreferencesStore::resetForTesting();
    PreferencesStore::holdAppPreferences();
    QCOMPARE(MicDocumentCache::read(MicDocumentCache::micInfoKey), std::optional<QString>(largest));
}

void TestMicEventViewModel::optionsSuccessCachesIndentedCopy()
{
    // The stored name "cached" is absent from the live answer, so it tells which of the two
    // records is held.
    PreferencesStore::instance()->setString(
        PreferenceKeys::cachedMicOptions, QStringLiteral(R"({"options":{"fnd":{"name":"cached"}}})"));
    // The live body has its keys in another order and an "extra" member, which makes the
    // difference between the received text and the stored copy visible.
    const QByteArray live = R"({"options":{"fnd":{"parameters":{"enable":{"default":"on","id":2}}}},"extra":1})";
    _station->http().answer(QStringLiteral("/wms/options"), delayed(FakeBaseStationHttp::json(live), 200));

    MicEventViewModel viewModel;
    QFuture<void> done = viewModel.fetchMicsOptionsModel();
    // Read before the event loop runs, so the stored copy must have been loaded inside the call.
    QCOMPARE(devices()->micOptionModel()->options->fnd->name, QStringLiteral("cached"));
    QVERIFY(devices()->hasLocalMicOptionsLoaded());
    QVERIFY(waitFor(done));

    const std::optional<MicsOptionModel> &model = devices()->micOptionModel();
    QCOMPARE(model->options->fnd->parameters->enable->defaultValue, QStringLiteral("on"));
    QVERIFY(!devices()->hasError());
    QVERIFY(!devices()->isLoading());
    // The copy is written out from the record and not from the body. "extra" is gone, "id" comes
    // before "default", and absent members appear as null, an empty list or an empty string. The
    // microphone list is stored the other way, as the received text.
    QCOMPARE(cached(PreferenceKeys::cachedMicOptions),
        QStringLiteral("{\n"
                       "  \"options\": {\n"
                       "    \"fnd\": {\n"
                       "      \"name\": null,\n"
                       "      \"parameters\": {\n"
                       "        \"enable\": {\n"
                       "          \"id\": 2,\n"
                       "          \"settings\": [],\n"
                       "          \"current\": \"\",\n"
                       "          \"default\": \"on\"\n"
                       "        }\n"
                       "      }\n"
                       "    }\n"
                       "  }\n"
                       "}"));
    // The options request sends these headers although it has no body, and their values are
    // compared exactly.
    const FakeBaseStationHttp::Request request = _station->http().requests().constFirst();
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("User-Agent"), QByteArray("PostmanRuntime/7.36.3"));
    QCOMPARE(_station->log().printed,
        (QStringList{
            "Attempt 1: Requesting URL: http://127.0.0.60/ulmora.cgi?req=GET&path=/wms/options", "Status Code: 200"}));
}

void TestMicEventViewModel::optionsWithoutOptionsObjectFailAtOnce()
{
    // Valid JSON with status 200 that still counts as a failure, because the options object is
    // missing.
    _station->http().answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(R"({"status":"ok"})"));
    // With the long pause in force, a pause taken by mistake would stand out in the gaps measured
    // below.
    BaseStationTimings::setForTesting(DocumentTestSupport::longPauseTiming());
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchMicsOptionsModel()));
    const auto requests = _station->http().requestsFor(QStringLiteral("/wms/options"));
    QCOMPARE(requests.size(), 3);
    for (qint64 gap : gaps(requests))
        QVERIFY2(DocumentTestSupport::withoutPause(gap), qPrintable(QString::number(gap)));
    QVERIFY(devices()->hasError());
    // The record from the last answer stays in the store although the fetch failed. Code that
    // reads it must therefore check options as well as the record.
    QVERIFY(devices()->micOptionModel());
    QVERIFY(!devices()->micOptionModel()->options);
    QVERIFY(cached(PreferenceKeys::cachedMicOptions).isEmpty());
    QCOMPARE(_station->log().printed.constLast(), QStringLiteral("All 3 attempts failed."));
}

void TestMicEventViewModel::optionsNon200PausesAndLogs()
{
    // The first reply fails by its status, the second by its text. The second is repeated for the
    // third attempt, and a pause comes before both retries, unlike the case of a missing options
    // object.
    _station->http().script(QStringLiteral("/wms/options"),
        {FakeBaseStationHttp::text("nope", 404), FakeBaseStationHttp::json("{\"options\":", 200)});
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchMicsOptionsModel()));
    const auto requests = _station->http().requestsFor(QStringLiteral("/wms/options"));
    QCOMPARE(requests.size(), 3);
    for (qint64 gap : gaps(requests))
        QVERIFY(gap >= DocumentTestSupport::shortTiming().retryPauseMs - 20);
    // The positions follow from the lines of each attempt. Entries 0 to 2 are the request, the
    // status 404 and the body of attempt 1. Entries 3 to 5 are the request, the status 200 and the
    // parse error of attempt 2.
    QCOMPARE(_station->log().printed.at(1), QStringLiteral("Status Code: 404"));
    QCOMPARE(_station->log().printed.at(2), QStringLiteral("Response error (code 404): nope"));
    QVERIFY(_station->log().printed.at(5).startsWith(QLatin1String("Exception on attempt 2: FormatException")));
    QVERIFY(devices()->hasError());
}

void TestMicEventViewModel::buttonsShowCacheThenLiveAnswer()
{
    // Written exactly as the record is turned back into text, because the log is expected to show
    // it twice: once as stored and once from the record.
    const QString stored = QStringLiteral(R"({"mictypes":[{"model":"cached","buttons":[]}]})");
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicEvent, stored);
    _station->http().answer(QStringLiteral("/wms/mics/buttons"),
        delayed(FakeBaseStationHttp::json(R"({"mictypes":[{"buttons":[{"type":"top"}],"model":"TM"}]})"), 200));

    // Set up before the fetch so that the notifications for the stored copy, which come during the
    // call, are counted too.
    QSignalSpy responses(devices(), &MicEventStore::micEventResponseChanged);
    MicEventViewModel viewModel;
    QFuture<bool> done = viewModel.fetchMicEvent();
    QCOMPARE(devices()->micEventResponse()->mictypes->constFirst().model, QStringLiteral("cached"));
    QVERIFY(devices()->isMicEventAvailable());
    QVERIFY(devices()->hasLocalMicDataLoaded());
    QVERIFY(devices()->isLoadingMicEvent());
    QVERIFY(waitFor(done));
    QVERIFY(done.result());
    QVERIFY(!devices()->isLoadingMicEvent());
    QCOMPARE(devices()->micEventResponse()->mictypes->constFirst().model, QStringLiteral("TM"));
    // Cached copy and live answer are each told twice (set, then once more).
    QCOMPARE(responses.count(), 4);
    // This copy is also written from the record, here without indentation: "model" moves to the
    // front and the absent "led" is stored as null.
    QCOMPARE(cached(PreferenceKeys::cachedMicEvent),
        QStringLiteral(R"({"mictypes":[{"model":"TM","buttons":[{"type":"top","led":null}]}]})"));
    QCOMPARE(_station->log().printed,
        (QStringList{"cachedData--->" + stored,
            QStringLiteral(R"(micEventResponse.value--->{"mictypes":[{"model":"cached","buttons":[]}]})"),
            "response.statusCode uper--->200", "response.statusCode if--->200"}));
}

void TestMicEventViewModel::buttonsWithoutMictypesFailAtOnce()
{
    // The object is readable but has no "mictypes", which is a failed attempt. An empty "mictypes"
    // list, by contrast, counts as success.
    _station->http().answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json("{}"));
    BaseStationTimings::setForTesting(DocumentTestSupport::longPauseTiming());
    MicEventViewModel viewModel;
    QFuture<bool> done = viewModel.fetchMicEvent();
    QVERIFY(waitFor(done));
    QVERIFY(!done.result());
    const auto requests = _station->http().requestsFor(QStringLiteral("/wms/mics/buttons"));
    QCOMPARE(requests.size(), 3);
    for (qint64 gap : gaps(requests))
        QVERIFY2(DocumentTestSupport::withoutPause(gap), qPrintable(QString::number(gap)));
    QVERIFY(!devices()->isMicEventAvailable());
    // The failed fetch leaves a record without its list, so a test for the record alone does not
    // show that buttons exist.
    QVERIFY(devices()->micEventResponse());
    QVERIFY(!devices()->micEventResponse()->mictypes);
    QVERIFY(cached(PreferenceKeys::cachedMicEvent).isEmpty());
    QCOMPARE(_station->log().printed.constFirst(), QStringLiteral("cachedData--->null"));
}

void TestMicEventViewModel::buttonsStopSpinnerAfterFirstFailure()
{
    // Two failures and then a good answer that is held back, which gives time to look at the flag
    // while the last attempt is still open. The 503 does not end this fetch as it would for the
    // device info.
    _station->http().script(QStringLiteral("/wms/mics/buttons"),
        {FakeBaseStationHttp::text("busy", 503), FakeBaseStationHttp::status(404),
            delayed(FakeBaseStationHttp::json(R"({"mictypes":[]})"), 300)});
    MicEventViewModel viewModel;
    QFuture<bool> done = viewModel.fetchMicEvent();
    QVERIFY(devices()->isLoadingMicEvent());
    // Once the third request has arrived, both failures have been handled. The spinner is already
    // off and the later attempts did not turn it on again, although the fetch is still running.
    TRY_COMPARE(_station->http().count(QStringLiteral("/wms/mics/buttons")), 3);
    QVERIFY(!devices()->isLoadingMicEvent());
    QVERIFY(waitFor(done));
    QVERIFY(done.result());
    QCOMPARE(cached(PreferenceKeys::cachedMicEvent), QStringLiteral(R"({"mictypes":[]})"));
    QVERIFY(_station->log().printed.contains(QStringLiteral("HTTP error 503: busy")));
}

void TestMicEventViewModel::glimraFeedback()
{
    _station->http().answer(QStringLiteral("/beacons/feedback"),
        FakeBaseStationHttp::json(R"({"feedback":[{"type":"sys-on","enabled":true,"color1":"red"}]})"));
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchGlimra()));
    QCOMPARE(devices()->glimraModel()->feedback->size(), 1);
    QVERIFY(!devices()->isLoading());

    // A failed fetch keeps the record and its list, so the legend shown stays.
    _station->http().answer(QStringLiteral("/beacons/feedback"), FakeBaseStationHttp::status(404));
    // Set up after the first fetch, so that only changes made by the failing one are counted.
    QSignalSpy changes(devices(), &MicEventStore::glimraModelChanged);
    QVERIFY(waitFor(viewModel.fetchGlimra()));
    QVERIFY(devices()->glimraModel());
    QCOMPARE(devices()->glimraModel()->feedback->size(), 1);
    QCOMPARE(changes.count(), 0);
    // The log holds this one line for both fetches, so the successful one printed nothing.
    QCOMPARE(_station->log().printed, QStringList{"fetchGlimra else part"});
    // Two fetches, two requests: the 404 is not retried.
    QCOMPARE(_station->http().count(QStringLiteral("/beacons/feedback")), 2);
}

void TestMicEventViewModel::demoModeShowsNoCachedCopy()
{
    PreferencesStore *store = PreferencesStore::instance();
    // All three documents get a stored copy, so the empty records further down are due to demo
    // mode and not to an empty store.
    store->setString(PreferenceKeys::cachedMicInfo, QString::fromUtf8(micsA));
    store->setString(PreferenceKeys::cachedMicOptions, QStringLiteral(R"({"options":{}})"));
    store->setString(PreferenceKeys::cachedMicEvent, QStringLiteral(R"({"mictypes":[]})"));
    WelcomeController::setIsDemoMode(true);
    // Set by hand so that the events fetch has something to keep. Outside demo mode a failed fetch
    // would end with the flag off.
    devices()->setIsCorvelDeviceAvailable(true);

    MicEventViewModel viewModel;
    QElapsedTimer clock;
    clock.start();
    // The five fetches are started together and run side by side, and the checks on the store come
    // before the first wait, when a stored copy would already be showing.
    QFuture<void> mics = viewModel.fetchMicInfo();
    QFuture<void> options = viewModel.fetchMicsOptionsModel();
    QFuture<bool> buttons = viewModel.fetchMicEvent();
    QFuture<bool> events = viewModel.fetchCorvelDeviceEvent();
    QFuture<QString> bluetooth = viewModel.getBluetoothPairState();
    QVERIFY(devices()->micInfoList().isEmpty());
    QVERIFY(!devices()->micOptionModel());
    QVERIFY(!devices()->micEventResponse());
    QVERIFY(waitFor(mics) && waitFor(options) && waitFor(buttons) && waitFor(events) && waitFor(bluetooth));

    QVERIFY(!buttons.result());
    QVERIFY(!devices()->isMicEventAvailable());
    QVERIFY(!events.result());
    QVERIFY(devices()->isCorvelDeviceAvailable()); // kept in demo mode
    QCOMPARE(bluetooth.result(), QStringLiteral("notpaired"));
    QVERIFY(devices()->hasLocalMicInfoLoaded() && devices()->hasLocalMicOptionsLoaded());
    // The microphone list still waits out its three closed passes.
    QVERIFY(clock.elapsed() >= 3 * DocumentTestSupport::shortTiming().retryPauseMs - 30);
    QVERIFY(_station->log().diagnostics.contains(
        QStringLiteral("⚠️ No response received from device after 3 attempts.")));
    // The waits are over by now, so this covers the retries of all five fetches as well as their
    // first attempts.
    QVERIFY(_station->http().requests().isEmpty());
    // The copies stay for the next real session.
    QCOMPARE(cached(PreferenceKeys::cachedMicInfo), QString::fromUtf8(micsA));
}

void TestMicEventViewModel::runsOutliveTheirViewModel()
{
    // A page that closes mid-fetch must not leave the shared loading flag set.
    _station->http().answer(QStringLiteral("/events"), delayed(FakeBaseStationHttp::json(R"({"events":[]})"), 200));
    auto *viewModel = new MicEventViewModel;
    QFuture<bool> done = viewModel->fetchCorvelDeviceEvent();
    // From here on the fetch may not touch its view model. It finishes on shared state alone, and
    // the caller's future still gets its result.
    delete viewModel;
    QVERIFY(devices()->isLoading());
    QVERIFY(waitFor(done));
    QVERIFY(done.result());
    QVERIFY(!devices()->isLoading());
}

void TestMicEventViewModel::pagesSeeTheSharedStateInQml()
{
    // The types have to be registered before the component is compiled, or the import of the
    // module in its text would fail.
    qml_register_types_Veloran();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The properties are bindings on the three stores, so they follow later changes without help
    // from the test. The teacher binding looks at the count first, because the list is empty when
    // the page is created and has no entry 0 to read.
    component.setData(R"(
        import QtQml
        import Veloran
        QtObject {
            property string pairing: MicEventStore.bluetoothPairingState
            property string firstTeacher: MicEventStore.teacherMicList.count > 0
                                          ? MicEventStore.teacherMicList.get(0).fwversion : ""
            property bool noOptions: MicEventStore.micOptionModel === null
            property bool available: BaseStationStore.isBaseStationAvailable
            property int plate: CorvelStore.facePlateID
        })",
        QUrl());
    // create() hands the object to the caller. The pointer is declared after the engine and the
    // component, so the page is destroyed before both of them.
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(page->property("pairing").toString(), QStringLiteral("notpaired"));
    QVERIFY(page->property("noOptions").toBool());
    QCOMPARE(page->property("plate").toInt(), -1);

    _station->http().answer(QStringLiteral("/wms/mics"),
        FakeBaseStationHttp::json(R"({"micinfo":[{"type":"teacher","fwversion":"1.7"}]})"));
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchMicInfo()));
    // The setters notify at once and the bindings are evaluated on that signal, so the properties
    // can be read without another turn of the event loop.
    devices()->setBluetoothPairingState(QStringLiteral("pairing"));
    BaseStationStore::instance()->setIsBaseStationAvailable(true);
    CorvelStore::instance()->setFacePlateID(3);
    QCOMPARE(page->property("firstTeacher").toString(), QStringLiteral("1.7"));
    QCOMPARE(page->property("pairing").toString(), QStringLiteral("pairing"));
    QVERIFY(page->property("available").toBool());
    QCOMPARE(page->property("plate").toInt(), 3);
}

void TestMicEventViewModel::signOutClearsTheDocumentsOnly()
{
    _station->http().answer(
        QStringLiteral("/events"), FakeBaseStationHttp::json(R"({"events":[{"id":1,"name":"*A"}]})"));
    _station->http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(micsB));
    _station->http().answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json(R"({"mictypes":[]})"));
    _station->http().answer(QStringLiteral("/beacons/feedback"), FakeBaseStationHttp::json(R"({"feedback":[]})"));
    // Each fetch is waited for before sign-out. An answer that came in later would fill the lists
    // again and spoil the checks.
    MicEventViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchCorvelDeviceEvent()));
    QVERIFY(waitFor(viewModel.fetchMicInfo()));
    QVERIFY(waitFor(viewModel.fetchMicEvent()));
    QVERIFY(waitFor(viewModel.fetchGlimra()));
    devices()->setBluetoothPairingState(QStringLiteral("paired"));

    devices()->clearForSignOut();
    QVERIFY(devices()->corvelEventList().isEmpty());
    // The events record is kept with an empty list, whereas the feedback record is removed
    // altogether.
    QVERIFY(devices()->corvelEventModel()->events->isEmpty());
    QVERIFY(devices()->micInfoList().isEmpty() && devices()->teacherMicList().isEmpty());
    QVERIFY(!devices()->glimraModel());
    QCOMPARE(devices()->bluetoothPairingState(), QStringLiteral("notpaired"));
    // Counts, flags, the button document and the stored copies stay.
    QCOMPARE(devices()->studentMicCount(), 2);
    QVERIFY(devices()->isCorvelDeviceAvailable());
    QVERIFY(devices()->micEventResponse());
    QVERIFY(!cached(PreferenceKeys::cachedMicInfo).isEmpty());
}

// A core application is enough here too, since the QML test imports no visual types.
QTEST_GUILESS_MAIN(TestMicEventViewModel)
#include "tst_mic_event_view_model.moc"
