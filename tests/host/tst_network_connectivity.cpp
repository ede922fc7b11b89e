// The network as the program sees it, tried for real: the test moves into a network namespace of
// its own with a veth pair as the wired link, then pulls the cable (or takes the link's address)
// and plugs it in again. The host's plug-in must see both within about a second whatever Qt's
// network-information backend says; the real program, on the home screen of a room whose fakes
// answer on loopback inside the namespace, must show its offline strip, fall silent, and run one
// recovery when the link is back.

#include "network_call/UserDetailsCheck.h"
#include "plugins/network_connectivity/NetworkConnectivityPlugin.h"
#include "support/BaseStationFixture.h"
#include "support/BottomStrip.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/NetworkNamespace.h"
#include "support/ProgramRunner.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/ConnectionUtil.h"
#include "views/home/HomescreenTimings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <optional>

namespace {
// Inside the namespace every loopback address is the test's own.
const QString stationAddress = QStringLiteral("127.0.0.2");
const QByteArray levelQuery("#AUD1[];");
const QString statusPage = QStringLiteral("/scripts/sableth.cgi");
const QString micsDocument = QStringLiteral("/wms/mics");
constexpr int startTimeoutMs = ProgramRunner::startTimeoutMs;
// "Within about a second": the kernel's word, and room for a loaded machine.
constexpr int noticeWithinMs = 1500;

QStringList keysOf(const QList<FakeBaseStationHttp::Request> &requests)
{
    QStringList keys;
    for (const FakeBaseStationHttp::Request &request : requests)
        keys.append(request.key);
    return keys;
}
} // namespace

class TestNetworkConnectivity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pluginSeesTheLinkGoAndReturn_data();
    void pluginSeesTheLinkGoAndReturn();
    void pluginMadeOfflineSeesTheCablePluggedIn();
    void programFallsSilentAndRecoversOnce();
};

void TestNetworkConnectivity::initTestCase()
{
    // The link must really go: a test that cannot pull one has not tested anything.
    const QString failure = NetworkNamespace::enter();
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("no network of the test's own: ") + failure));
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
}

// A test that failed with the link down leaves the next one a network as at the start.
void TestNetworkConnectivity::cleanup()
{
    QVERIFY(NetworkNamespace::restoreWired());
}

void TestNetworkConnectivity::pluginSeesTheLinkGoAndReturn_data()
{
    QTest::addColumn<bool>("address");
    QTest::newRow("cable pulled") << false;
    QTest::newRow("address taken away") << true;
}

void TestNetworkConnectivity::pluginSeesTheLinkGoAndReturn()
{
    QFETCH(bool, address);
    // As the program has it once its first frame is out: whatever network-information backend
    // loads here loads with it.
    NetworkConnectivityPlugin plugin;
    plugin.watchBackend();
    TRY_VERIFY(ConnectionUtil::countsAsOnline(plugin.currentConnections()));
    // The kernel tells of every change here: nothing lists the interfaces by the clock.
    QVERIFY(!plugin.isPolling());
    std::optional<bool> reported;
    plugin.addChangeHandler(
        [&reported](const QList<ConnectionKind> &kinds) { reported = ConnectionUtil::countsAsOnline(kinds); });

    QElapsedTimer clock;
    clock.start();
    QVERIFY(address ? NetworkNamespace::setWiredAddress(false) : NetworkNamespace::setWiredLinkUp(false));
    QTRY_VERIFY_WITH_TIMEOUT(reported == false, noticeWithinMs);
    QVERIFY(!ConnectionUtil::countsAsOnline(plugin.currentConnections()));
    qInfo("offline seen after %lld ms", clock.elapsed());

    clock.restart();
    QVERIFY(address ? NetworkNamespace::setWiredAddress(true) : NetworkNamespace::setWiredLinkUp(true));
    QTRY_VERIFY_WITH_TIMEOUT(reported == true, noticeWithinMs);
    qInfo("online seen after %lld ms", clock.elapsed());
}

// Made while the cable is out: its first list is offline, and plugging in is news.
void TestNetworkConnectivity::pluginMadeOfflineSeesTheCablePluggedIn()
{
    QVERIFY(NetworkNamespace::setWiredLinkUp(false));
    NetworkConnectivityPlugin plugin;
    QVERIFY(!ConnectionUtil::countsAsOnline(plugin.currentConnections()));
    std::optional<bool> reported;
    plugin.addChangeHandler(
        [&reported](const QList<ConnectionKind> &kinds) { reported = ConnectionUtil::countsAsOnline(kinds); });
    QVERIFY(NetworkNamespace::setWiredLinkUp(true));
    QTRY_VERIFY_WITH_TIMEOUT(reported == true, noticeWithinMs);
}

void TestNetworkConnectivity::programFallsSilentAndRecoversOnce()
{
    BaseStationFixture station(stationAddress);
    QVERIFY(station.isListening());
    station.udp().script(levelQuery, {{"AUD1 1 57"}});
    station.http().answer(statusPage, FakeBaseStationHttp::text("var sablethMode = 1;"));
    // The start's documents are answered, so that their fetches end without retries.
    station.http().answer(QStringLiteral("/events"), FakeBaseStationHttp::json(R"({"events":[]})"));
    station.http().answer(QStringLiteral("/system/devinfo"),
        FakeBaseStationHttp::json(
            R"({"devices":[{"model":"RQ-410","name":"Base","hwrev":"A","serialno":"R4-0001"}]})"));
    station.http().answer(micsDocument, FakeBaseStationHttp::json(R"({"micinfo":[]})"));
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    connect(&station.http(), &FakeBaseStationHttp::requestReceived, this, [&sinceRequest] { sinceRequest.restart(); });

    // The real program, signed in to a room.
    ProgramRunner::Options options;
    options.preferences
        = {{QStringLiteral("token"), QStringLiteral("link-token")}, {QStringLiteral("userId"), QStringLiteral("4712")},
            {QStringLiteral("tokenExpireTime"), UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime())},
            {QStringLiteral("ipAddress"), stationAddress}, {QStringLiteral("audioDevice"), QStringLiteral("RQ-410")},
            {QStringLiteral("roomName"), QStringLiteral("Room 9")}};
    options.logName = QStringLiteral("pulled-link-veloran.log");
    ProgramRunner veloran(options);
    WindowDriver window(veloran, QStringLiteral("pulled-link"));
    QVERIFY2(window.waitForWindow(), veloran.tail().constData());
    QVERIFY2(station.udp().waitForPayload(levelQuery, startTimeoutMs), veloran.tail().constData());
    QVERIFY(!BottomStrip::showsRed(window.picture(QStringLiteral("online"))));
    // The start's document fetches have ended: the microphones are the last document it asks for,
    // and a fetch goes on with the attempts it began while online (on a loaded machine the start
    // may ask for them long after its other requests).
    QVERIFY(TestTimeouts::waitFor(
        [&] { return station.http().count(micsDocument) >= 1 && sinceRequest.elapsed() > 3000; }, startTimeoutMs));

    // The cable is pulled: the strip shows (how soon the monitor sees it is checked above, in
    // the program's own process), then nothing more reaches the base station, whose address stays
    // reachable inside the namespace.
    QVERIFY(NetworkNamespace::setWiredLinkUp(false));
    TRY_VERIFY_WITHIN(BottomStrip::showsRed(window.picture(QStringLiteral("pulled"))), noticeWithinMs + 1500);
    const qsizetype datagrams = station.udp().received().size();
    const qsizetype requests = station.http().requests().size();
    // More than one period of the 5 s level poll.
    QUIET_COMPARE(station.udp().payloads().mid(datagrams), QList<QByteArray>(), HomescreenTimings{}.levelPollMs + 1500);
    QVERIFY2(station.http().requests().size() == requests,
        qPrintable(keysOf(station.http().requests().mid(requests)).join(u' ')));
    QVERIFY(BottomStrip::showsRed(window.picture(QStringLiteral("pulled"))));

    // Plugged in again: the strip goes, the level poll goes on, and one recovery runs. The
    // recovery checks the base station's presence and its status light, one read of the status
    // page each; the home page reads it at no other moment here.
    const int statusReads = station.http().count(statusPage);
    const qint64 pluggedAt = station.http().elapsedMs();
    // When the first level query after the plug reached the base station, on the HTTP side's clock.
    qint64 levelAskedAt = -1;
    connect(&station.udp(), &FakeBaseStationUdp::datagramReceived, this, [&] {
        if (levelAskedAt < 0 && station.udp().received().constLast().payload == levelQuery)
            levelAskedAt = station.http().elapsedMs();
    });
    QVERIFY(NetworkNamespace::setWiredLinkUp(true));
    TRY_VERIFY(station.http().count(statusPage) >= statusReads + 2);
    // Both reached the base station within the monitor's notice and the recovery's start.
    const qint64 recoveryReadAfter = station.http().requestsFor(statusPage).at(statusReads + 1).elapsedMs - pluggedAt;
    QVERIFY2(recoveryReadAfter < noticeWithinMs + 1500, qPrintable(QString::number(recoveryReadAfter)));
    // The home screen asks for its level with the recovery, not only at its next poll.
    TRY_VERIFY(levelAskedAt >= 0);
    QVERIFY2(levelAskedAt - pluggedAt < noticeWithinMs + 1500, qPrintable(QString::number(levelAskedAt - pluggedAt)));
    TRY_VERIFY_WITHIN(!BottomStrip::showsRed(window.picture(QStringLiteral("plugged-in"))), 3000);
    const qsizetype back = station.udp().received().size();
    TRY_VERIFY_WITHIN(station.udp().payloads().mid(back).contains(levelQuery), 6000);
    QCOMPARE(station.http().count(statusPage), statusReads + 2);
    QVERIFY2(!veloran.hasSanitizerReport(), veloran.standardError().right(6000).constData());
}

QTEST_MAIN(TestNetworkConnectivity)
#include "tst_network_connectivity.moc"
