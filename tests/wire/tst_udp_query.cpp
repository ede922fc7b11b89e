/*
 * Runs UdpQuery against a scripted UDP peer on loopback addresses and checks how a query can end:
 * by an accepted reply, a dropped one, silence, cancelling or the loss of its owner. Most tests
 * script the peer, start a query through startQuery(), which records replies and time-outs in an
 * Outcome, and then wait for the query to delete itself. A QPointer that turns null shows the
 * deletion, and portIsFree() shows that the socket went with it. The local port therefore has to
 * be read while the query is still alive.
 */
#include "network_call/UdpQuery.h"
#include "support/FakeBaseStationUdp.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.22"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.23"));
const QByteArray query("#AUD1[];");
using Reply = ScriptedUdpPeer::Reply;
using From = ScriptedUdpPeer::Reply::From;

// What one query saw, for the assertions.
struct Outcome
{
    QList<QByteArray> replies;
    int timeouts = 0;
};

// The port is free again once the query's socket is closed.
UdpQuery::Request stationRequest(int timeoutMs)
{
    UdpQuery::Request request;
    request.peer = stationAddress.toString();
    request.port = FakeBaseStationUdp::commandPort;
    request.payload = query;
    request.timeoutMs = timeoutMs;
    return request;
}

// Tries to bind the port, which fails while the query's socket still holds it. The trial socket
// closes on return, so the check does not keep the port itself.
bool portIsFree(quint16 port)
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::AnyIPv4, port);
}
} // namespace

class TestUdpQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstAcceptedReplyEndsTheQuery();
    void repliesFromOtherHostsAreIgnored_data();
    void repliesFromOtherHostsAreIgnored();
    void peerPortIsCheckedWhenAsked();
    void droppedReplyEndsWithoutValue();
    void keepListeningClosesAtTheTimeout();
    void silenceTimesOutAndCloses();
    void replyInTimeOutlastsABusyLoop();
    void cancelledTimeoutStillCloses();
    void ownerGoneMeansNoCallback();
    void badPeerSendsNothing_data();
    void badPeerSendsNothing();
    void oddDatagramsReachTheFilter_data();
    void oddDatagramsReachTheFilter();

private:
    UdpQuery *startQuery(
        Outcome &outcome, UdpQuery::AcceptFilter filter = nullptr, int timeoutMs = 400, QObject *owner = nullptr);

    std::unique_ptr<FakeBaseStationUdp> _station;
    // Owns the queries that are started without an owner of their own, and lives through all the
    // tests.
    QObject _owner;
};

void TestUdpQuery::initTestCase()
{
    TestEnvironment::setUpApplication();
}

void TestUdpQuery::init()
{
    // Frees the address before the new peer binds it; the assignment alone would destroy the old
    // peer too late.
    _station.reset();
    _station = StationSession::listenUdp(stationAddress, strangerAddress);
    QVERIFY(_station);
}

// Both callbacks keep a reference to the outcome, so it must outlive the query. Without an owner
// the query belongs to _owner; a null filter accepts the first reply that comes from the peer.
UdpQuery *TestUdpQuery::startQuery(Outcome &outcome, UdpQuery::AcceptFilter filter, int timeoutMs, QObject *owner)
{
    return UdpQuery::start(
        owner ? owner : &_owner, stationRequest(timeoutMs), std::move(filter),
        [&outcome](const QByteArray &reply) { outcome.replies.append(reply); }, [&outcome] { ++outcome.timeouts; });
}

void TestUdpQuery::firstAcceptedReplyEndsTheQuery()
{
    _station->script(query, {Reply{"AUD1 1 57"}, Reply{"AUD1 0 10", 20}});
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome, nullptr, 2000);
    QVERIFY(running);
    const quint16 localPort = running->localPort();
    QSignalSpy finished(running.data(), &UdpQuery::finished);

    QVERIFY(finished.wait(TestTimeouts::scaled(1000)));
    QCOMPARE(outcome.replies, QList<QByteArray>{"AUD1 1 57"});
    // The object goes away some time after finished(), so its deletion is waited for and not
    // checked at once.
    TRY_VERIFY(!running);
    QVERIFY(portIsFree(localPort));
    // The station saw exactly the query, sent once, to its command port.
    QCOMPARE(_station->payloads(), QList<QByteArray>{query});
    QCOMPARE(_station->received().first().senderPort, localPort);
    // The second reply is sent at 20 ms; 100 ms of quiet shows that it reaches no callback.
    QUIET_COMPARE(outcome.replies.size(), 1, 100);
    QCOMPARE(outcome.timeouts, 0);
}

void TestUdpQuery::repliesFromOtherHostsAreIgnored_data()
{
    QTest::addColumn<bool>("answerFollows");
    QTest::newRow("then the station answers") << true;
    QTest::newRow("and the station stays silent") << false;
}

void TestUdpQuery::repliesFromOtherHostsAreIgnored()
{
    QFETCH(bool, answerFollows);
    // The stranger answers at once and the station, if at all, at 150 ms, well inside the default
    // time-out of 400 ms. A query that took the stranger's reply would end with 100 instead of 57.
    QList<Reply> replies{Reply{"AUD1 0 100", 0, From::OtherAddress}};
    if (answerFollows)
        replies.append(Reply{"AUD1 0 57", 150});
    _station->script(query, replies);
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome);
    TRY_VERIFY_WITHIN(!running, 2000);
    if (answerFollows) {
        QCOMPARE(outcome.replies, QList<QByteArray>{"AUD1 0 57"});
        QCOMPARE(outcome.timeouts, 0);
    } else {
        QVERIFY(outcome.replies.isEmpty());
        // A datagram from another host does not count as hearing from the peer, so the time-out is
        // still reported.
        QCOMPARE(outcome.timeouts, 1);
    }
}

void TestUdpQuery::peerPortIsCheckedWhenAsked()
{
    // The script answers both queries below in the same way. By default only the peer's address is
    // compared; with requirePeerPort the same reply is ignored and the query times out.
    _station->script(query, {Reply{"from another port", 0, From::OtherPort}});
    Outcome anyPort;
    startQuery(anyPort);
    TRY_COMPARE(anyPort.replies, QList<QByteArray>{"from another port"});

    UdpQuery::Request request = stationRequest(300);
    request.requirePeerPort = true;
    Outcome samePort;
    QPointer<UdpQuery> strict = UdpQuery::start(
        &_owner, request, nullptr, [&](const QByteArray &reply) { samePort.replies.append(reply); },
        [&] { ++samePort.timeouts; });
    TRY_VERIFY(!strict);
    QVERIFY(samePort.replies.isEmpty());
    QCOMPARE(samePort.timeouts, 1);
}

void TestUdpQuery::droppedReplyEndsWithoutValue()
{
    _station->script(query, {Reply{"<Command FAILED>"}, Reply{"AUD1 0 57", 30}});
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(
        outcome, [](const QByteArray &) { return UdpQuery::Verdict::Drop; }, 5000);
    QSignalSpy finished(running.data(), &UdpQuery::finished);
    // Long before the time-out: the drop ended the query.
    QVERIFY(finished.wait(TestTimeouts::scaled(1000)));
    // A dropped reply counts as an answer although neither callback runs. The genuine reply at 30
    // ms falls inside the quiet period that follows and must not be delivered either.
    QVERIFY(running->isAnswered());
    QUIET_VERIFY(outcome.replies.isEmpty(), 100);
    QCOMPARE(outcome.timeouts, 0);
}

void TestUdpQuery::keepListeningClosesAtTheTimeout()
{
    // The junk reply must leave the query open for the valid one 100 ms later.
    _station->script(query, {Reply{"junk"}, Reply{"valid", 100}});
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome, [](const QByteArray &datagram) {
        return datagram == "valid" ? UdpQuery::Verdict::Accept : UdpQuery::Verdict::KeepListening;
    });
    TRY_VERIFY(!running);
    QCOMPARE(outcome.replies, QList<QByteArray>{"valid"});

    // Only junk: heard from the peer, so no time-out report, but the socket still closes.
    _station->script(query, {Reply{"junk"}});
    Outcome junkOnly;
    running = startQuery(
        junkOnly, [](const QByteArray &) { return UdpQuery::Verdict::KeepListening; }, 300);
    const quint16 localPort = running->localPort();
    TRY_VERIFY(!running);
    QVERIFY(junkOnly.replies.isEmpty());
    QCOMPARE(junkOnly.timeouts, 0);
    QVERIFY(portIsFree(localPort));
}

void TestUdpQuery::silenceTimesOutAndCloses()
{
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome, nullptr, 300);
    const quint16 localPort = running->localPort();
    QElapsedTimer clock;
    clock.start();
    TRY_COMPARE(outcome.timeouts, 1);
    // The clock starts just after the query, so it can read slightly less than the full 300 ms;
    // the 10 ms of slack allow for that.
    QVERIFY(clock.elapsed() >= 290);
    TRY_VERIFY(!running);
    QVERIFY(portIsFree(localPort));
    // A late answer finds the port closed.
    _station->script(query, {});
    QVERIFY(outcome.replies.isEmpty());
}

void TestUdpQuery::replyInTimeOutlastsABusyLoop()
{
    _station->script(query, {Reply{"AUD1 0 50"}});
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome, nullptr, 150);
    QVERIFY(_station->waitForDatagrams(1));
    // The answer is on its way; the loop is then held up past the time-out (a page being built).
    QThread::msleep(400);
    TRY_VERIFY(!running);
    QCOMPARE(outcome.replies, QList<QByteArray>{"AUD1 0 50"});
    QCOMPARE(outcome.timeouts, 0);
}

void TestUdpQuery::cancelledTimeoutStillCloses()
{
    Outcome outcome;
    QPointer<UdpQuery> running = startQuery(outcome, nullptr, 300);
    const quint16 localPort = running->localPort();
    // Takes away only the report: the timer goes on and still closes the socket at 300 ms.
    running->cancelTimeoutCallback();
    TRY_VERIFY(!running);
    QCOMPARE(outcome.timeouts, 0);
    QVERIFY(portIsFree(localPort));

    running = startQuery(outcome, nullptr, 300);
    // cancel() ends the query itself, again without a time-out report.
    running->cancel();
    TRY_VERIFY(!running);
    QCOMPARE(outcome.timeouts, 0);
}

void TestUdpQuery::ownerGoneMeansNoCallback()
{
    _station->script(query, {Reply{"AUD1 0 57", 50}});
    Outcome outcome;
    auto owner = std::make_unique<QObject>();
    QPointer<UdpQuery> running = startQuery(outcome, nullptr, 300, owner.get());
    QVERIFY(running);
    // The query is a child of its owner, so it is destroyed within this call and the QPointer is
    // null on the very next line.
    owner.reset();
    QVERIFY(!running);
    // 400 ms cover both the reply at 50 ms and the time-out at 300 ms, either of which could have
    // called back.
    QUIET_VERIFY(outcome.replies.isEmpty(), 400);
    QCOMPARE(outcome.timeouts, 0);

    // An owner that goes away inside the callback takes the query with it safely.
    auto deletedInCallback = new QObject;
    const UdpQuery::Request request = stationRequest(3000);
    bool called = false;
    running = UdpQuery::start(
        deletedInCallback, request, nullptr,
        [&](const QByteArray &) {
            called = true;
            delete deletedInCallback;
        },
        nullptr);
    TRY_VERIFY(called);
    QVERIFY(!running);
}

void TestUdpQuery::badPeerSendsNothing_data()
{
    QTest::addColumn<QString>("peer");
    QTest::newRow("empty") << "";
    QTest::newRow("short form") << "127.22";
    QTest::newRow("leading zero") << "127.0.0.022";
    QTest::newRow("host name") << "localhost";
    QTest::newRow("with port") << "127.0.0.22:7262";
    QTest::newRow("ipv6") << "::1";
}

void TestUdpQuery::badPeerSendsNothing()
{
    QFETCH(QString, peer);
    UdpQuery::Request request = stationRequest(3000);
    request.peer = peer;
    QVERIFY(!UdpQuery::start(&_owner, request, nullptr, nullptr, nullptr));
    // A refused start returns null and leaves no half-made query behind as a child of the owner.
    QVERIFY(_owner.children().isEmpty());
    QUIET_VERIFY(_station->received().isEmpty(), 50);
}

void TestUdpQuery::oddDatagramsReachTheFilter_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("empty") << QByteArray();
    // The largest payload of a UDP datagram over IPv4: 65535 less 20 bytes of IP header and 8 of
    // UDP header.
    QTest::newRow("64 KiB less headers") << QByteArray(65507, '\xFF');
    // The explicit length keeps the NUL byte inside the data; without it the array would stop
    // after five bytes. The nine bytes are the eight written ones and the literal's closing NUL.
    QTest::newRow("invalid utf-8") << QByteArray("\xC3\x28\xA0\xA1 \x00 1", 9);
}

void TestUdpQuery::oddDatagramsReachTheFilter()
{
    QFETCH(QByteArray, datagram);
    _station->script(query, {Reply{datagram}});
    Outcome outcome;
    QByteArray filtered;
    // The filter's copy and the delivered reply are both compared with what was sent, so bytes
    // changed or cut on either path show up.
    QPointer<UdpQuery> running = startQuery(outcome, [&](const QByteArray &bytes) {
        filtered = bytes;
        return UdpQuery::Verdict::Accept;
    });
    TRY_VERIFY(!running);
    QCOMPARE(outcome.timeouts, 0);
    QCOMPARE(outcome.replies, QList<QByteArray>{datagram});
    QCOMPARE(filtered, datagram);
}

// The queries need an event loop for their sockets and timers, but no GUI.
QTEST_GUILESS_MAIN(TestUdpQuery)
#include "tst_udp_query.moc"
