/*
 * Drives VolumeLevelsViewModel::checkDravikServerActive against a fake campus server on a loopback
 * address, and checks both the answer it gives and the requests that reach the server. init()
 * gives each data row an online session, the campus address and a new server; the tests then
 * change what their row needs, and check() turns the callback into an optional. answers() varies
 * the server's response, gates() the conditions under which a request goes out, and the last test
 * destroys the context object before an answer can come. Address, demo mode and connectivity are
 * set through static calls and outlive a row, so rows rely on init() and cleanup() to reset them.
 */
#include "support/FakeCampusServer.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(ScriptedHttpPeer::Response)

namespace {
const QHostAddress campusAddress(QStringLiteral("127.0.0.26"));
const QByteArray upDocument("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
} // namespace

class TestCampusStatusCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void gates_data();
    void gates();
    void goneContextGetsNoAnswer();

private:
    // Runs the check and waits for its answer.
    std::optional<bool> check(int waitMs = 3000);

    // Set by init() before each row and never deleted here; gates() empties its `kinds` to take
    // the network down.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeCampusServer> _server;
};

void TestCampusStatusCheck::initTestCase()
{
    TestEnvironment::setUpApplication();
}

void TestCampusStatusCheck::init()
{
    _network = StationSession::startOnline();
    // A check that fails in init() makes Qt Test skip the row's test function, so the tests use
    // _network and _server without checking them.
    QVERIFY(_network);
    GetIpAddressFromTextfeild::setdravikServerValue(campusAddress.toString());
    _server.reset(); // port 80 of the address is free again before the next server binds it
    _server = std::make_unique<FakeCampusServer>(campusAddress);
    QVERIFY(_server->isListening());
}

void TestCampusStatusCheck::cleanup()
{
    // Runs after a failed row too, so demo mode cannot leak into the next one.
    WelcomeController::setIsDemoMode(false);
}

// An empty optional means that no answer came within waitMs, which keeps silence apart from the
// answer `false`. The view model is a temporary, gone before the wait begins, so the answer must
// not depend on it staying alive.
std::optional<bool> TestCampusStatusCheck::check(int waitMs)
{
    std::optional<bool> up;
    VolumeLevelsViewModel().checkDravikServerActive(this, [&up](bool value) { up = value; });
    if (!TestTimeouts::waitFor([&] { return up.has_value(); }, waitMs))
        return std::nullopt;
    return up;
}

void TestCampusStatusCheck::answers_data()
{
    QTest::addColumn<ScriptedHttpPeer::Response>("response");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("slow");
    const QByteArray xml("text/xml");
    QTest::newRow("up") << ScriptedHttpPeer::Response{200, upDocument, xml, {}, 0, false} << true << false;
    // The byte E9 is an accented letter in ISO-8859-1 but not valid UTF-8 in front of a plain "t",
    // so the text of this body depends on the charset in its content type.
    QTest::newRow("latin-1 text") << ScriptedHttpPeer::Response{200, "<morvath>\xE9t\xE9</morvath>",
        "text/xml; charset=ISO-8859-1", {}, 0, false}
                                  << true << false;
    QTest::newRow("empty morvath") << ScriptedHttpPeer::Response{200, "<morvath/>", xml, {}, 0, false} << false
                                   << false;
    QTest::newRow("another root") << ScriptedHttpPeer::Response{200, "<status>up</status>", xml, {}, 0, false} << false
                                  << false;
    QTest::newRow("not xml") << ScriptedHttpPeer::Response{200, "{\"morvath\":1}", xml, {}, 0, false} << false << false;
    QTest::newRow("empty body") << ScriptedHttpPeer::Response{200, {}, xml, {}, 0, false} << false << false;
    // The body alone would count as up, here and in the 500 row; the status code has to overrule
    // it.
    QTest::newRow("404") << ScriptedHttpPeer::Response{404, upDocument, xml, {}, 0, false} << false << false;
    QTest::newRow("500") << ScriptedHttpPeer::Response{500, upDocument, xml, {}, 0, false} << false << false;
    // A redirect is another status: it is not followed.
    QTest::newRow("redirect") << ScriptedHttpPeer::Response{302, {}, xml, {{"Location", "/morvath/dravik/status"}}, 0,
        false} << false << false;
    QTest::newRow("too slow") << ScriptedHttpPeer::Response{200, upDocument, xml, {}, 7000, false} << false << true;
    QTest::newRow("headers then silence")
        << ScriptedHttpPeer::Response{200, upDocument, xml, {}, 0, true} << false << true;
}

void TestCampusStatusCheck::answers()
{
    QFETCH(ScriptedHttpPeer::Response, response);
    QFETCH(bool, up);
    QFETCH(bool, slow);
    _server->setStatus(response);
    QElapsedTimer clock;
    clock.start();
    // The wait must outlast campusStatusTimeoutMs, or the slow rows would yield an empty optional
    // instead of `false`.
    QCOMPARE(check(7000), std::optional<bool>(up));
    if (slow) {
        // The deadline covers the whole request, a stalled body included.
        const int deadlineMs = BaseStationTimings{}.campusStatusTimeoutMs;
        QVERIFY2(clock.elapsed() >= deadlineMs - 100 && clock.elapsed() < deadlineMs + 1500,
            qPrintable(QString::number(clock.elapsed())));
    }
    // One request exactly: a retry, or a redirect followed to its Location, which is this same
    // path, would show as a second one.
    QCOMPARE(_server->requests().size(), 1);
    const ScriptedHttpPeer::Request &request = _server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/morvath/dravik/status"));
    QCOMPARE(request.header("Authorization"), QByteArray());
}

void TestCampusStatusCheck::gates_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("asked");
    QTest::newRow("with port") << "127.0.0.26:80" << false << true << true;
    QTest::newRow("demo mode") << "127.0.0.26" << true << true << false;
    QTest::newRow("network down") << "127.0.0.26" << false << false << false;
    QTest::newRow("no campus server") << "" << false << true << false;
    QTest::newRow("short form") << "127.26" << false << true << false;
    QTest::newRow("host name") << "localhost" << false << true << false;
    QTest::newRow("path in the address") << "127.0.0.26/x" << false << true << false;
}

void TestCampusStatusCheck::gates()
{
    QFETCH(QString, address);
    QFETCH(bool, demo);
    QFETCH(bool, online);
    QFETCH(bool, asked);
    // The server would answer "up" to whoever asks, so `asked` serves as the expected answer as
    // well as the expected request count.
    _server->setStatusDocument(upDocument);
    GetIpAddressFromTextfeild::setdravikServerValue(address);
    WelcomeController::setIsDemoMode(demo);
    if (!online) {
        _network->kinds = {};
        // Makes ConnectionUtil look again, so that it knows of the loss before the check runs.
        QVERIFY(!ConnectionUtil::instance()->checkStatus());
    }
    // ignoreMessage() also fails the test when the message does not appear, so the condition has
    // to pick just the rows with a non-empty address that is refused for its form.
    if (!asked && !address.isEmpty() && !demo && online)
        QTest::ignoreMessage(QtInfoMsg, "Campus status not asked: the campus-server address is not an IPv4 address");
    QCOMPARE(check(), std::optional<bool>(asked));
    QCOMPARE(_server->requests().size(), asked ? 1 : 0);
}

void TestCampusStatusCheck::goneContextGetsNoAnswer()
{
    _server->setStatusDocument(upDocument);
    bool answered = false;
    auto context = std::make_unique<QObject>();
    VolumeLevelsViewModel().checkDravikServerActive(context.get(), [&answered](bool) { answered = true; });
    // Waits until the request has arrived, so that the context goes away while the answer is still
    // pending.
    QVERIFY(_server->waitForRequests(1));
    context.reset();
    QUIET_VERIFY(!answered, 200);

    // The same for an answer that the gates give at once.
    WelcomeController::setIsDemoMode(true);
    context = std::make_unique<QObject>();
    VolumeLevelsViewModel().checkDravikServerActive(context.get(), [&answered](bool) { answered = true; });
    // No event loop runs between the call and this line, so a callback made inside the call itself
    // would already have set `answered`.
    context.reset();
    QUIET_VERIFY(!answered, 50);
}

QTEST_GUILESS_MAIN(TestCampusStatusCheck)
#include "tst_campus_status_check.moc"
