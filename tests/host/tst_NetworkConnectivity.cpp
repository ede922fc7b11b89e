// The network as the program sees it, tried for real: the test moves into a network namespace of
// its own with a veth pair as the wired link, then pulls the cable (or takes the link's address)
// and plugs it in again. The host's plug-in must see both within about a second whatever Qt's
// network-information backend says; the real program, on the home screen of a room whose fakes
// answer on loopback inside the namespace, must show its offline strip, fall silent, and run one
// recovery when the link is back.

#include "network_call/UserDetailsCheck.h"
#include "plugins/network_connectivity/NetworkConnectivityPlugin.h"
#include "support/BottomStrip.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/NetworkNamespace.h"
#include "support/ProgramRun.h"
#include "utilities/ConnectionUtil.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

namespace {
// Inside the namespace every loopback address is the test's own.
const QString stationAddress = QStringLiteral("127.0.0.2");
const QByteArray levelQuery("#AUD1[];");
const QString statusPage = QStringLiteral("/scripts/sableth.cgi");
constexpr int startTimeoutMs = 60000;
// "Within about a second": the poll's period, and room for a loaded machine.
constexpr int noticeWithinMs = 1500;

QStringList keysOf(const QList<FakeBaseStationHttp::Request> &requests)
{
    QStringList keys;
    for (const FakeBaseStationHttp::Request &request : requests)
        keys.append(request.key);
    return keys;
}

QJsonObject text(const QString &value)
{
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("value"), value}};
}

// The real program, signed in to a room, and its window found through the X server.
class ProgramWindow
{
public:
    explicit ProgramWindow(const QJsonObject &preferences)
        : _run(QStringLiteral(VELORAN_EXECUTABLE), preferences, QStringLiteral("pulled-link-veloran.log"))
    {
        _run.waitForStarted(startTimeoutMs);
    }

    const ProgramRun &run() const { return _run; }

    bool waitForWindow()
    {
        return QTest::qWaitFor(
            [this] {
                QProcess search;
                search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Veloran$"});
                search.waitForFinished(5000);
                bool ok = false;
                _window = search.readAllStandardOutput().split('\n').value(0).trimmed().toULongLong(&ok);
                return ok && !grab().isNull();
            },
            startTimeoutMs);
    }

    QImage grab() const
    {
        return _window ? QGuiApplication::primaryScreen()->grabWindow(WId(_window)).toImage() : QImage();
    }

private:
    ProgramRun _run;
    qulonglong _window = 0;
};
} // namespace

class tst_NetworkConnectivity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginSeesTheLinkGoAndReturn_data();
    void pluginSeesTheLinkGoAndReturn();
    void programFallsSilentAndRecoversOnce();
};

void tst_NetworkConnectivity::initTestCase()
{
    // The link must really go: a test that cannot pull one has not tested anything.
    const QString failure = NetworkNamespace::enter();
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("no network of the test's own: ") + failure));
}

void tst_NetworkConnectivity::pluginSeesTheLinkGoAndReturn_data()
{
    QTest::addColumn<bool>("address");
    QTest::newRow("cable pulled") << false;
    QTest::newRow("address taken away") << true;
}

void tst_NetworkConnectivity::pluginSeesTheLinkGoAndReturn()
{
    QFETCH(bool, address);
    // As the program makes it: whatever network-information backend loads here loads with it.
    NetworkConnectivityPlugin plugin;
    QTRY_VERIFY(ConnectionUtil::countsAsOnline(plugin.currentConnections()));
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

void tst_NetworkConnectivity::programFallsSilentAndRecoversOnce()
{
    FakeBaseStationUdp station{QHostAddress(stationAddress)};
    FakeBaseStationHttp pages(stationAddress);
    QVERIFY(station.isListening() && pages.isListening());
    station.script(levelQuery, {{"AUD1 1 57"}});
    pages.answer(statusPage, FakeBaseStationHttp::text("var sablethMode = 1;"));
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    connect(&pages, &FakeBaseStationHttp::requestReceived, this, [&sinceRequest] { sinceRequest.restart(); });

    ProgramWindow veloran({{QStringLiteral("token"), text(QStringLiteral("link-token"))},
        {QStringLiteral("userId"), text(QStringLiteral("4712"))},
        {QStringLiteral("tokenExpireTime"), text(UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()))},
        {QStringLiteral("ipAddress"), text(stationAddress)},
        {QStringLiteral("audioDevice"), text(QStringLiteral("RQ-410"))},
        {QStringLiteral("roomName"), text(QStringLiteral("Room 9"))}});
    QVERIFY2(veloran.waitForWindow(), veloran.run().tail().constData());
    QVERIFY2(QTest::qWaitFor([&] { return station.payloads().contains(levelQuery); }, startTimeoutMs),
        veloran.run().tail().constData());
    QVERIFY(!BottomStrip::showsRed(veloran.grab()));
    // The start's document fetches have ended with their retries: a fetch goes on with the
    // attempts it began while online.
    QVERIFY(QTest::qWaitFor([&] { return sinceRequest.elapsed() > 3000; }, startTimeoutMs));

    // The cable is pulled: the strip within about a second (and the monitor's half second), then
    // nothing more reaches the base station, whose address stays reachable inside the namespace.
    QVERIFY(NetworkNamespace::setWiredLinkUp(false));
    QTRY_VERIFY_WITH_TIMEOUT(BottomStrip::showsRed(veloran.grab()), noticeWithinMs + 1500);
    const qsizetype datagrams = station.received().size();
    const qsizetype requests = pages.requests().size();
    // More than one period of the 5 s level poll.
    QTest::qWait(6500);
    QCOMPARE(station.payloads().mid(datagrams), QList<QByteArray>());
    QVERIFY2(pages.requests().size() == requests, qPrintable(keysOf(pages.requests().mid(requests)).join(u' ')));
    QVERIFY(BottomStrip::showsRed(veloran.grab()));

    // Plugged in again: the strip goes, the level poll goes on, and one recovery runs. The
    // recovery checks the base station's presence and its status light, one read of the status
    // page each; the home page reads it at no other moment here.
    const int statusReads = pages.count(statusPage);
    QVERIFY(NetworkNamespace::setWiredLinkUp(true));
    QTRY_VERIFY_WITH_TIMEOUT(pages.count(statusPage) >= statusReads + 2, noticeWithinMs + 1500);
    QTRY_VERIFY_WITH_TIMEOUT(!BottomStrip::showsRed(veloran.grab()), 3000);
    const qsizetype back = station.received().size();
    QTRY_VERIFY_WITH_TIMEOUT(station.payloads().mid(back).contains(levelQuery), 6000);
    QCOMPARE(pages.count(statusPage), statusReads + 2);
    QVERIFY2(!veloran.run().hasSanitizerReport(), veloran.run().standardError().right(6000).constData());
}

QTEST_MAIN(tst_NetworkConnectivity)
#include "tst_NetworkConnectivity.moc"
