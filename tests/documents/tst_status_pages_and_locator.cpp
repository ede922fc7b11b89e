// The status page, the about page and the microphone locator against a fake base station on
// 127.0.0.61.

#include "DocumentTestSupport.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationViewModel.h"
#include "view_models/CorvelViewModel.h"
#include "view_models/MicEventViewModel.h"
#include "views/welcome/WelcomeController.h"

#include <QSignalSpy>
#include <QTest>

using Reply = FakeBaseStationHttp::Reply;
using DocumentTestSupport::waitFor;
// Lets LocateResult travel in a QVariant, which is how the data table of locate() hands its result
// column to the test. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MicEventViewModel::LocateResult)

namespace {
const QString host = QStringLiteral("127.0.0.61");
const QString statusPagePath = QStringLiteral("/scripts/sableth.cgi");
const QString aboutPagePath = QStringLiteral("/cfg/about.htm");
const QString locator = QStringLiteral("/kmicid.cgi");

// Works on its own copy of the reply, so the caller's reply keeps its delay. The milliseconds are
// used as given, with no scaling.
Reply delayed(Reply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// The session variations every request is gated on.
enum class Session { Normal, Demo, Offline, NoAddress, BadAddress };

// Spoils one condition of a working session and leaves the others alone. It has to run after
// init(), which would reset the change, and before the fetch under test, which meets the condition
// when it is called.
void apply(Session session)
{
    switch (session) {
    case Session::Normal:
        break;
    case Session::Demo:
        WelcomeController::setIsDemoMode(true);
        break;
    case Session::Offline:
        // An empty list of connection kinds stands for having no network at all.
        ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
        break;
    case Session::NoAddress:
        GetIpAddressFromTextfeild::setHostAddess({});
        break;
    case Session::BadAddress:
        // The last part is written 061 rather than 61, so the text differs from the host address
        // although it looks like the same number.
        GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.061"));
        break;
    }
}
} // namespace

// Each test follows one path: init() resets the session and the station, the test sets an answer
// or applies a Session, starts a fetch on a fresh view model, waits for its future and then checks
// the result, the stored state and what the station received. The functions ending in _data supply
// the rows for the test of the same name.
class TestStatusPagesAndLocator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void statusPage_data();
    void statusPage();
    void statusReadsTrueWhileChecking();
    void statusGates_data();
    void statusGates();

    void aboutPage_data();
    void aboutPage();
    void aboutGatesKeepTheId_data();
    void aboutGatesKeepTheId();

    void locate_data();
    void locate();
    void locateNotSent_data();
    void locateNotSent();

private:
    // Made once in initTestCase() and shared by all tests, so requests and log lines pile up
    // unless init() clears them.
    std::unique_ptr<BaseStationFixture> _station;
};

void TestStatusPagesAndLocator::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // listening station.
    QVERIFY(_station->isListening());
}

// Qt Test calls this before every data row, not just once per test function. The checks for an
// empty request list and for exact log lines depend on it.
void TestStatusPagesAndLocator::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("RQ-410"));
    _station->clear();
}

void TestStatusPagesAndLocator::statusPage_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("printed");
    const QStringList ok{"response.statusCode basestation---->200"};
    QTest::newRow("mode 1") << FakeBaseStationHttp::text("<script>var sablethMode = 1;</script>") << true << ok;
    QTest::newRow("mode 0") << FakeBaseStationHttp::text("var sablethMode = 0;") << false << ok;
    QTest::newRow("no mode") << FakeBaseStationHttp::text("<html></html>") << false << ok;
    // The body reports mode 1, so only the status code can make this row unavailable.
    QTest::newRow("other status") << FakeBaseStationHttp::text("var sablethMode = 1;", 404) << false
                                  << QStringList{"response.statusCode basestation---->404"};
    QTest::newRow("redirect not followed")
        << FakeBaseStationHttp::status(302) << false << QStringList{"response.statusCode basestation---->302"};
    // No status line is expected in the log, even though the headers were sent: a reply that never
    // completes is not reported as a 200.
    QTest::newRow("stalled") << FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders) << false << QStringList();
    QTest::newRow("closed without answer")
        << FakeBaseStationHttp::broken(Reply::Kind::CloseWithoutAnswer) << false << QStringList();
}

void TestStatusPagesAndLocator::statusPage()
{
    QFETCH(Reply, reply);
    QFETCH(bool, available);
    QFETCH(QStringList, printed);
    _station->http().answer(statusPagePath, reply);
    BaseStationViewModel viewModel;
    QFuture<bool> done = viewModel.fetchBaseStationStatus();
    // Waiting comes before result(), which would otherwise block this thread until the future
    // finishes.
    QVERIFY(waitFor(done));
    QCOMPARE(done.result(), available);
    QCOMPARE(BaseStationViewModel::isBaseStationAvailable(), available);
    QCOMPARE(_station->log().printed, printed);
    // A lower bound, so a request repeated after a dropped connection passes too.
    QVERIFY(_station->http().count(statusPagePath) >= 1);
    QCOMPARE(_station->http().requests().constFirst().query, QString());
}

void TestStatusPagesAndLocator::statusReadsTrueWhileChecking()
{
    _station->http().answer(statusPagePath, delayed(FakeBaseStationHttp::text("var sablethMode = 0;"), 200));
    // Starting from false means the true read during the check can only come from the fetch. It is
    // set before the spy exists, so it is not counted.
    BaseStationStore::instance()->setIsBaseStationAvailable(false);
    QSignalSpy changes(BaseStationStore::instance(), &BaseStationStore::isBaseStationAvailableChanged);
    BaseStationViewModel viewModel;
    QFuture<bool> done = viewModel.fetchBaseStationStatus();
    // Nothing has waited yet, so the flag must already be raised inside the call itself.
    QVERIFY(BaseStationViewModel::isBaseStationAvailable());
    QVERIFY(waitFor(done));
    QVERIFY(!BaseStationViewModel::isBaseStationAvailable());
    // One change from false to true at the start, one back to false when mode 0 arrives.
    QCOMPARE(changes.count(), 2);
}

void TestStatusPagesAndLocator::statusGates_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<bool>("available");
    QTest::newRow("demo stays available") << Session::Demo << true;
    QTest::newRow("offline") << Session::Offline << false;
    QTest::newRow("no address") << Session::NoAddress << false;
    QTest::newRow("address with a leading zero") << Session::BadAddress << false;
}

void TestStatusPagesAndLocator::statusGates()
{
    QFETCH(Session, session);
    QFETCH(bool, available);
    apply(session);
    // The station would report mode 1, so a request that slipped through could turn the false rows
    // true. In the demo row the result is true either way, and only the empty request list shows
    // that nothing was sent.
    _station->http().answer(statusPagePath, FakeBaseStationHttp::text("var sablethMode = 1;"));
    BaseStationViewModel viewModel;
    QFuture<bool> done = viewModel.fetchBaseStationStatus();
    QVERIFY(waitFor(done));
    QCOMPARE(done.result(), available);
    QVERIFY(_station->http().requests().isEmpty());
    if (session == Session::BadAddress)
        QVERIFY(_station->log().diagnostics.join(u'\n').contains(QLatin1String("127.0.0.061")));
}

void TestStatusPagesAndLocator::aboutPage_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("id");
    QTest::newRow("classroom horizontal") << FakeBaseStationHttp::text("x\nvar FaceplateID = 3;\ny") << 3;
    QTest::newRow("no id line") << FakeBaseStationHttp::text("<html></html>") << -1;
    // A 404 is still a completed answer, so the id becomes -1 as it does for a page without an id
    // line. Only the broken replies below leave the old id.
    QTest::newRow("not found") << FakeBaseStationHttp::status(404) << -1;
    QTest::newRow("stalled keeps the id") << FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders) << 6;
    QTest::newRow("broken connection keeps the id")
        << FakeBaseStationHttp::broken(Reply::Kind::CloseWithoutAnswer) << 6;
}

void TestStatusPagesAndLocator::aboutPage()
{
    QFETCH(Reply, reply);
    QFETCH(int, id);
    // 6 differs from both 3 and -1, which tells a kept id from one that was read or reset.
    CorvelStore::instance()->setFacePlateID(6);
    _station->http().answer(aboutPagePath, reply);
    CorvelViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchCorvelDevice()));
    QCOMPARE(CorvelViewModel::facePlateID(), id);
}

void TestStatusPagesAndLocator::aboutGatesKeepTheId_data()
{
    QTest::addColumn<Session>("session");
    QTest::newRow("demo") << Session::Demo;
    QTest::newRow("offline") << Session::Offline;
    QTest::newRow("no address") << Session::NoAddress;
    QTest::newRow("bad address") << Session::BadAddress;
}

void TestStatusPagesAndLocator::aboutGatesKeepTheId()
{
    QFETCH(Session, session);
    // A known id to find again afterwards: neither -1 nor another value may replace it when
    // nothing is asked.
    CorvelStore::instance()->setFacePlateID(7);
    apply(session);
    CorvelViewModel viewModel;
    QVERIFY(waitFor(viewModel.fetchCorvelDevice()));
    QCOMPARE(CorvelViewModel::facePlateID(), 7);
    QVERIFY(_station->http().requests().isEmpty());
}

void TestStatusPagesAndLocator::locate_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<MicEventViewModel::LocateResult>("result");
    QTest::newRow("no content") << FakeBaseStationHttp::status(204) << MicEventViewModel::LocateResult::Accepted;
    QTest::newRow("ok") << FakeBaseStationHttp::text("done") << MicEventViewModel::LocateResult::Accepted;
    QTest::newRow("not found") << FakeBaseStationHttp::status(404) << MicEventViewModel::LocateResult::Rejected;
    // The locator tells a stall from a closed connection, while the status page turns both into
    // false.
    QTest::newRow("stalled") << FakeBaseStationHttp::broken(Reply::Kind::StallAfterHeaders)
                             << MicEventViewModel::LocateResult::TimedOut;
    QTest::newRow("closed without answer")
        << FakeBaseStationHttp::broken(Reply::Kind::CloseWithoutAnswer) << MicEventViewModel::LocateResult::Unreachable;
}

void TestStatusPagesAndLocator::locate()
{
    QFETCH(Reply, reply);
    QFETCH(MicEventViewModel::LocateResult, result);
    _station->http().answer(locator, reply);
    MicEventViewModel viewModel;
    QSignalSpy flags(&viewModel, &MicEventViewModel::micLocatingChanged);
    QFuture<MicEventViewModel::LocateResult> done = viewModel.fetchMicLocate(12);
    // The flag is up as soon as the call returns, before any answer is handled.
    QVERIFY(viewModel.micLocating().value(12));
    // The same flag, looked up by the id as text.
    QCOMPARE(viewModel.micLocatingValue().value(QStringLiteral("12")), QVariant(true));
    // Every outcome, a time-out too, comes back as a result with the flag cleared.
    QVERIFY(waitFor(done));
    QCOMPARE(done.result(), result);
    // value() also gives false for a missing key, so this holds whether the entry is removed or
    // set to false.
    QVERIFY(!viewModel.micLocating().value(12));
    QCOMPARE(flags.count(), 2);
    // Copied out, because the list returned here is gone at the end of the statement. Every row
    // reaches the station, so there is a first request.
    const FakeBaseStationHttp::Request request = _station->http().requestsFor(locator).constFirst();
    QCOMPARE(request.query, QStringLiteral("hid=12"));
}

void TestStatusPagesAndLocator::locateNotSent_data()
{
    QTest::addColumn<Session>("session");
    QTest::newRow("demo") << Session::Demo;
    QTest::newRow("offline") << Session::Offline;
    QTest::newRow("no address") << Session::NoAddress;
    QTest::newRow("bad address") << Session::BadAddress;
}

void TestStatusPagesAndLocator::locateNotSent()
{
    QFETCH(Session, session);
    apply(session);
    MicEventViewModel viewModel;
    QSignalSpy flags(&viewModel, &MicEventViewModel::micLocatingChanged);
    QFuture<MicEventViewModel::LocateResult> done = viewModel.fetchMicLocate(5);
    // Checked without waiting: the future is already finished when the call returns, unlike in
    // locate().
    QVERIFY(done.isFinished());
    QCOMPARE(done.result(), MicEventViewModel::LocateResult::NotSent);
    QCOMPARE(flags.count(), 2); // set and cleared at once
    // With true as the default, a missing entry would fail, so the id must be present and false.
    QVERIFY(!viewModel.micLocating().value(5, true));
    // A request could arrive after the call has returned, so the list is watched for a short while
    // instead of read once.
    QUIET_VERIFY(_station->http().requests().isEmpty(), 50);
}

// Supplies a main() with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStatusPagesAndLocator)
#include "tst_status_pages_and_locator.moc"
