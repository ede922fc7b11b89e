// The real Veloran on the test's X server, on the home screen of a room whose base station and
// campus server are loopback fakes: what reaches the peers, when, and what the window shows.
// Input is real pointer input (xdotool); where to press is learnt from the same page laid out
// in this process at the window's size.

#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/BottomStrip.h"
#include "support/FakeCampusServer.h"
#include "support/FakeConnectivity.h"
#include "support/HostileHttpPeer.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/SplashChoices.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/session/DemoVolumeStore.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenTimings.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <optional>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.180"));
const QHostAddress campusAddress(QStringLiteral("127.0.0.181"));
// A base station whose web server is silent, slow or absent.
const QHostAddress documentlessAddress(QStringLiteral("127.0.0.236"));
const QByteArray query("#AUD1[];");
const QByteArray volumeUp("#AUD1[M0,V+];");
const QByteArray alert("#HTP[http://127.0.0.181/morvath/dravik/alert/Send-Help];");
const QByteArray intercom("#HTP[http://127.0.0.181/morvath/dravik/call];");
const QByteArray campusUp("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
const QSize windowSize = WindowDriver::programWindowSize;
constexpr int startTimeoutMs = ProgramRunner::startTimeoutMs;

// Where the page's controls lie in a window of the program's size.
struct HomeLayout
{
    QPointF upArrow;
    QPointF alert;
    QPointF intercom;
    QRect digits;
    QRect alertArea;
    QRect intercomArea;
};

// One datagram at the fake base station, with the time it came.
struct Arrival
{
    qint64 atMs;
    QByteArray payload;
};

// The brightest channel minimum in a region: white digits reach about 255, half-transparent
// ones stay well below.
int whitest(const QImage &image, const QRect &region)
{
    int best = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            best = std::max(best, std::min({qRed(p), qGreen(p), qBlue(p)}));
        }
    return best;
}

// Mean absolute difference of the grey levels of two pictures of one region.
double difference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage right = b.convertToFormat(QImage::Format_Grayscale8).scaled(left.size());
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            sum += std::abs(int(left.pixelColor(x, y).red()) - int(right.pixelColor(x, y).red()));
    return sum / double(left.width() * left.height());
}

// Whether the times hold three queries one period apart: 5 s, and a coarse timer may fire 5 %
// early, a loaded machine delays it.
bool everyFiveSeconds(const QList<qint64> &polls)
{
    const int poll = HomescreenTimings{}.levelPollMs;
    const auto aPeriodApart
        = [poll](qint64 at, qint64 next) { return next - at >= poll - 300 && next - at <= poll + 1000; };
    return std::any_of(polls.cbegin(), polls.cend(), [&](qint64 first) {
        return std::any_of(polls.cbegin(), polls.cend(), [&](qint64 second) {
            return aPeriodApart(first, second)
                && std::any_of(polls.cbegin(), polls.cend(), [&](qint64 third) { return aPeriodApart(second, third); });
        });
    });
}

// Whether the area of the window looks changed from the earlier picture (a button that took a tap).
bool changedFrom(const QImage &now, const QImage &before, const QRect &area)
{
    return PictureCompare::distance(now.copy(area), before.copy(area)) > 4;
}
} // namespace

class TestHomeEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void liveRoom();
    void levelAskedWhateverTheDocuments_data();
    void levelAskedWhateverTheDocuments();
    void demoMode();

private:
    // The home page laid out here at the program's window size, for the room's session.
    HomeLayout layOutHome(bool demo);
    // The digits box as the page draws it at that level and mute state.
    QImage digitsAt(int level, bool muted, const QRect &box);
    QList<QByteArray> payloadsSince(qsizetype from) const;
    // The times that payload came.
    QList<qint64> arrivalsOf(const QByteArray &payload) const;
    // The time of the first arrival of that payload from index `from` on.
    std::optional<qint64> waitFor(const QByteArray &payload, qsizetype from, int timeoutMs);

    QElapsedTimer _clock;
    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<FakeCampusServer> _campus;
    QList<Arrival> _arrivals;
    QList<qint64> _campusRequests;
};

void TestHomeEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    _clock.start();
}

void TestHomeEndToEnd::init()
{
    TestEnvironment::resetState();
    TestEnvironment::installFakeConnectivity();
    _arrivals.clear();
    _campusRequests.clear();
}

void TestHomeEndToEnd::cleanup()
{
    _station.reset();
    _campus.reset();
    WelcomeController::setIsDemoMode(false);
}

HomeLayout TestHomeEndToEnd::layOutHome(bool demo)
{
    // Offline here, and addressed to a host nobody serves: laying out sends nothing to the fakes.
    ControllerRegistry::instance()->clearForTesting();
    GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.189"));
    GetIpAddressFromTextfeild::setdravikServerValue(campusAddress.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    SplashScreenController::setIsLogin(!demo);
    WelcomeController::setIsDemoMode(demo);
    QmlHarness harness(windowSize);
    QQuickItem *page = qobject_cast<QQuickItem *>(harness.load(QStringLiteral("views/home/HomePage.qml")));
    harness.settle();
    HomeLayout layout;
    if (!page)
        return layout;
    auto centre = [&](const QString &name) { return QmlHarness::sceneCentre(harness.find(name)); };
    auto area = [&](const QString &name) { return QmlHarness::sceneRect(harness.find(name)); };
    layout.upArrow = centre(QStringLiteral("volumeUpArrow"));
    layout.alert = centre(QStringLiteral("alertButton"));
    layout.intercom = centre(QStringLiteral("intercomButton"));
    layout.digits = area(QStringLiteral("volumeDigits"));
    layout.alertArea = area(QStringLiteral("alertButton"));
    layout.intercomArea = area(QStringLiteral("intercomButton"));
    ControllerRegistry::instance()->clearForTesting();
    WelcomeController::setIsDemoMode(false);
    return layout;
}

QImage TestHomeEndToEnd::digitsAt(int level, bool muted, const QRect &box)
{
    ControllerRegistry::instance()->clearForTesting();
    WelcomeController::setIsDemoMode(true);
    DemoVolumeStore::setMasterLevel(level);
    DemoVolumeStore::setMuted(muted);
    QImage picture;
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/home/HomePage.qml"));
        harness.settle();
        if (auto *controller = ControllerRegistry::instance()->find<HomescreenController>())
            controller->getMasterVolumeData();
        harness.settle();
        picture = harness.grab().copy(box);
    }
    ControllerRegistry::instance()->clearForTesting();
    WelcomeController::setIsDemoMode(false);
    return picture;
}

QList<QByteArray> TestHomeEndToEnd::payloadsSince(qsizetype from) const
{
    QList<QByteArray> payloads;
    for (qsizetype i = from; i < _arrivals.size(); ++i)
        payloads.append(_arrivals.at(i).payload);
    return payloads;
}

QList<qint64> TestHomeEndToEnd::arrivalsOf(const QByteArray &payload) const
{
    QList<qint64> times;
    for (const Arrival &arrival : _arrivals)
        if (arrival.payload == payload)
            times.append(arrival.atMs);
    return times;
}

std::optional<qint64> TestHomeEndToEnd::waitFor(const QByteArray &payload, qsizetype from, int timeoutMs)
{
    std::optional<qint64> at;
    (void)TestTimeouts::waitFor(
        [&] {
            for (qsizetype i = from; i < _arrivals.size() && !at; ++i)
                if (_arrivals.at(i).payload == payload)
                    at = _arrivals.at(i).atMs;
            return at.has_value();
        },
        timeoutMs);
    return at;
}

void TestHomeEndToEnd::liveRoom()
{
    const HomeLayout layout = layOutHome(false);
    QVERIFY(!layout.upArrow.isNull() && !layout.alert.isNull() && !layout.intercom.isNull());
    const QImage seventeenMuted = digitsAt(17, true, layout.digits);
    const QImage eighteenMuted = digitsAt(18, true, layout.digits);
    const QImage seventeen = digitsAt(17, false, layout.digits);

    _station = std::make_unique<BaseStationFixture>(stationAddress.toString());
    _campus = std::make_unique<FakeCampusServer>(campusAddress);
    QVERIFY(_station->isListening() && _campus->isListening());
    _station->udp().script(query, {{"AUD1 1 57"}});
    _campus->setStatusDocument(campusUp);
    connect(&_station->udp(), &ScriptedUdpPeer::datagramReceived, this, [this] {
        _arrivals.append({_clock.elapsed(), _station->udp().received().last().payload});
    });
    QTimer campusWatch;
    connect(&campusWatch, &QTimer::timeout, this, [this] {
        while (_campusRequests.size() < _campus->requests().size())
            _campusRequests.append(_clock.elapsed());
    });
    campusWatch.start(10);

    QJsonObject session = ProgramRunner::signedInSession(stationAddress.toString(), QStringLiteral("RQ-410"));
    session.insert(QStringLiteral("dravikServerValue"), campusAddress.toString());
    ProgramRunner program(session);
    WindowDriver window(program, QStringLiteral("home-e2e"));
    QVERIFY2(window.waitForWindow(), program.tail().constData());
    QVERIFY(waitFor(query, 0, startTimeoutMs));

    // The reply is shown: 57 of 100 is step 17, muted, so the digits are half-transparent.
    const auto seventeenMutedShows = [&](const QImage &now) {
        const QImage digits = now.copy(layout.digits);
        return difference(digits, seventeenMuted) < difference(digits, eighteenMuted)
            && difference(digits, seventeenMuted) < difference(digits, seventeen) && whitest(now, layout.digits) < 235
            && !BottomStrip::showsRed(now);
    };
    QVERIFY(window.waitUntil(seventeenMutedShows, QStringLiteral("live-17-muted"), 10'000));
    const QImage shown = window.picture(QStringLiteral("live-17-muted"));
    const QImage digits = shown.copy(layout.digits);
    QVERIFY2(difference(digits, seventeenMuted) < difference(digits, eighteenMuted), "17 is shown");
    QVERIFY2(difference(digits, seventeenMuted) < difference(digits, seventeen), "muted digits are shown");
    QVERIFY(whitest(shown, layout.digits) < 235);
    QVERIFY(!BottomStrip::showsRed(shown));

    // Volume up: the command, then the level query.
    // (A tap that comes while the page is still settling may go unseen: it is made again.)
    qsizetype mark = _arrivals.size();
    const auto volumeUpSent = [&] { return payloadsSince(mark).contains(volumeUp); };
    QVERIFY(window.tapUntil(layout.upArrow, volumeUpSent, [&] { return !volumeUpSent(); }));
    const qsizetype command = mark + payloadsSince(mark).indexOf(volumeUp);
    TRY_VERIFY(_arrivals.size() > command + 1);
    QCOMPARE(_arrivals.at(command + 1).payload, query);
    QVERIFY(_arrivals.at(command + 1).atMs - _arrivals.at(command).atMs < 500);

    // Alert: the first tap only asks to confirm (the button changes), the second sends; taps while
    // "Alert Sent!" shows do nothing.
    // A tap on a campus button, again until the button looks changed from its picture before.
    const auto tapUntilChanged = [&](QPointF at, const QImage &before, const QRect &area, const QString &name) {
        const auto changed = [&] { return changedFrom(window.picture(name), before, area); };
        return window.tapUntil(at, changed, [&] { return !changed(); });
    };
    const auto sentSinceMark = [&](const QByteArray &payload) { return payloadsSince(mark).contains(payload); };
    // The confirming tap, then the one that sends. On a loaded machine the pair is made again: an
    // unconfirmed tap falls back after 5 s, so a second tap that came late only asks again, and a
    // base station that answered late for a moment makes the campus buttons unavailable until its
    // next answer.
    const auto confirmAndSend
        = [&](QPointF at, const QImage &idle, const QRect &area, const QString &name, const QByteArray &payload) {
              for (int pair = 0; pair < 4; ++pair) {
                  if (!changedFrom(window.picture(name), idle, area) && !tapUntilChanged(at, idle, area, name))
                      return false;
                  window.tap(at);
                  if (TestTimeouts::waitFor([&] { return sentSinceMark(payload); }, 5000))
                      return true;
              }
              return false;
          };
    mark = _arrivals.size();
    const QImage alertIdle = window.picture(QStringLiteral("live-alert-idle"));
    QVERIFY(tapUntilChanged(layout.alert, alertIdle, layout.alertArea, QStringLiteral("live-alert")));
    QUIET_VERIFY(!payloadsSince(mark).contains(alert), 600);
    QVERIFY(confirmAndSend(layout.alert, alertIdle, layout.alertArea, QStringLiteral("live-alert"), alert));
    window.tap(layout.alert);
    window.tap(layout.alert);
    QUIET_COMPARE(payloadsSince(mark).count(alert), 1, 800);

    // Intercom: an unconfirmed tap falls back after 5 s (the button looks as before), so the next
    // tap asks again.
    mark = _arrivals.size();
    const QImage intercomIdle = window.picture(QStringLiteral("live-intercom-idle"));
    QVERIFY(tapUntilChanged(layout.intercom, intercomIdle, layout.intercomArea, QStringLiteral("live-intercom")));
    const QImage confirming = window.picture(QStringLiteral("live-intercom"));
    QVERIFY(window.waitUntilShows(
        intercomIdle, confirming, QStringLiteral("live-intercom-again"), layout.intercomArea, 5600));
    window.tap(layout.intercom);
    QUIET_VERIFY(!payloadsSince(mark).contains(intercom), 600);
    QVERIFY(
        confirmAndSend(layout.intercom, intercomIdle, layout.intercomArea, QStringLiteral("live-intercom"), intercom));

    // The level poll every 5 s and the campus poll every 15 s, both started when the page
    // became ready (with a level query at that moment). A tap that activates the window restarts
    // both periods, so the campus period is looked for between two requests in a row, as the
    // level period is below. (A coarse timer may fire up to 5 % early; a loaded machine delays
    // it.)
    const auto campusPeriodSeen = [this] {
        const int period = HomescreenTimings{}.campusPollMs;
        for (qsizetype i = 1; i < _campusRequests.size(); ++i) {
            const qint64 gap = _campusRequests.at(i) - _campusRequests.at(i - 1);
            if (gap > period - period / 20 && gap < period + 5000)
                return true;
        }
        return false;
    };
    const auto campusTimes = [this] {
        QStringList shown;
        for (const qint64 at : std::as_const(_campusRequests))
            shown.append(QString::number(at - _campusRequests.constFirst()));
        return QStringLiteral("the campus server is asked every 15 s: ") + shown.join(u' ');
    };
    TRY_VERIFY2_WITHIN(campusPeriodSeen(), qPrintable(campusTimes()), 50'000);
    // Periodic polls: three queries 5 s apart. The queries that follow each command come in
    // between, and the window's activation restarts the period, so the chain need not start at
    // the first query: it is waited for, for three periods at the most.
    const auto levelQueries = [this] { return arrivalsOf(query); };
    const auto times = [](const QList<qint64> &polls) {
        QStringList shown;
        for (const qint64 at : polls)
            shown.append(QString::number(at - polls.constFirst()));
        return shown.join(u' ');
    };
    TRY_VERIFY2_WITHIN(everyFiveSeconds(levelQueries()),
        qPrintable(QStringLiteral("the level is asked every 5 s: ") + times(levelQueries())), 15'000);
    const QList<qint64> polls = levelQueries();
    // The campus poll was started with the level poll: its first request comes with a level query.
    // (An HTTP request reaches its peer later than a datagram does: on a loaded machine, over a
    // second later.)
    const bool withAPoll = std::any_of(
        polls.cbegin(), polls.cend(), [&](qint64 at) { return std::abs(at - _campusRequests.at(0)) < 2000; });
    QVERIFY2(withAPoll,
        qPrintable(QStringLiteral("campus at %1, level queries at ").arg(_campusRequests.at(0) - polls.first())
            + times(polls)));

    // Silence: the strip 3 s after the first unanswered query.
    _station->udp().script(query, {});
    mark = _arrivals.size();
    const std::optional<qint64> unanswered = waitFor(query, mark, 6000);
    QVERIFY(unanswered);
    // Measured to the moment the look that first showed the strip began: on a loaded machine a
    // picture of the window takes a while itself.
    qint64 lookedAt = -1;
    const auto stripSeen = [&](const QString &name) {
        lookedAt = _clock.elapsed();
        return BottomStrip::showsRed(window.picture(name));
    };
    TRY_VERIFY_WITHIN(stripSeen(QStringLiteral("live-silent")), 5000);
    QVERIFY2(lookedAt - *unanswered < HomescreenTimings{}.levelQueryTimeoutMs + 1200,
        qPrintable(QString::number(lookedAt - *unanswered)));

    // Answered again, then only with failures: the strip 6.5 s after the last valid answer.
    _station->udp().script(query, {{"AUD1 0 57"}});
    mark = _arrivals.size();
    const std::optional<qint64> answered = waitFor(query, mark, 6000);
    QVERIFY(answered);
    _station->udp().script(query, {{"<Command FAILED>"}});
    TRY_VERIFY_WITHIN(!BottomStrip::showsRed(window.picture(QStringLiteral("live-answered"))), 2000);
    QVERIFY(whitest(window.picture(QStringLiteral("live-answered")), layout.digits) > 240);
    TRY_VERIFY_WITHIN(stripSeen(QStringLiteral("live-failures")), 9000);
    QVERIFY2(
        lookedAt - *answered < HomescreenTimings{}.staleMs + 1500, qPrintable(QString::number(lookedAt - *answered)));
}

void TestHomeEndToEnd::levelAskedWhateverTheDocuments_data()
{
    // No web server at all when empty.
    QTest::addColumn<std::optional<HostileHttpPeer::Body>>("web");
    QTest::newRow("silent") << std::optional(HostileHttpPeer::Body::Silent);
    QTest::newRow("slow") << std::optional(HostileHttpPeer::Body::Trickle);
    QTest::newRow("absent") << std::optional<HostileHttpPeer::Body>();
}

void TestHomeEndToEnd::levelAskedWhateverTheDocuments()
{
    // The home screen's documents (event list, status and about pages, pairing state, device
    // information) are under way or failing all through: the level is still asked at the start
    // and at every poll, and shown.
    QFETCH(std::optional<HostileHttpPeer::Body>, web);
    std::unique_ptr<FakeBaseStationUdp> udp = StationSession::listenUdp(documentlessAddress);
    QVERIFY(udp);
    udp->script(query, {{"AUD1 0 57"}});
    connect(udp.get(), &ScriptedUdpPeer::datagramReceived, this, [this, station = udp.get()] {
        _arrivals.append({_clock.elapsed(), station->received().last().payload});
    });
    std::unique_ptr<HostileHttpPeer> server;
    if (web) {
        server = std::make_unique<HostileHttpPeer>(documentlessAddress, 80, *web);
        QVERIFY(server->isListening());
    }

    ProgramRunner program(ProgramRunner::signedInSession(documentlessAddress.toString(), QStringLiteral("Q-2K")));
    WindowDriver window(program, QStringLiteral("home-e2e-documentless"));
    QVERIFY2(window.waitForWindow(), program.tail().constData());
    const qint64 shownAt = _clock.elapsed();
    // The first query comes with the home screen, long before any document's deadline; then no
    // poll is missed while the documents are still under way (the quickest deadline is 10 s).
    const int poll = HomescreenTimings{}.levelPollMs;
    const std::optional<qint64> first = waitFor(query, 0, 2 * poll);
    QVERIFY2(first, program.tail().constData());
    const auto levelQueries = [this] { return arrivalsOf(query); };
    const auto times = [&] {
        QStringList shown;
        for (const qint64 at : levelQueries())
            shown.append(QString::number(at - shownAt));
        return QStringLiteral("level queries, ms after the window showed: ") + shown.join(u' ');
    };
    TRY_VERIFY2_WITHIN(levelQueries().constLast() - *first >= 2 * poll, qPrintable(times()), 4 * poll);
    const QList<qint64> asked = levelQueries();
    for (qsizetype i = 1; i < asked.size(); ++i)
        QVERIFY2(asked.at(i) - asked.at(i - 1) <= poll + 1500, qPrintable(times()));
    if (web)
        QVERIFY2(server->connections() > 0, "the documents were asked for");
    QVERIFY(program.isRunning());
}

void TestHomeEndToEnd::demoMode()
{
    ControllerRegistry::instance()->clearForTesting();
    const SplashChoices splash = SplashChoices::layOut();
    QVERIFY(splash.isComplete());
    const HomeLayout layout = layOutHome(true);
    QVERIFY(!layout.upArrow.isNull() && !layout.alert.isNull());

    _station = std::make_unique<BaseStationFixture>(stationAddress.toString());
    _campus = std::make_unique<FakeCampusServer>(campusAddress);
    QVERIFY(_station->isListening() && _campus->isListening());
    _station->udp().scriptDefault({{"AUD1 0 57"}});
    _campus->setStatusDocument(campusUp);
    _station->http().answerStartRecovery();

    // The room is configured, but the teacher is not signed in and explores in demo mode; what
    // demo mode sends is counted from the choice on.
    ProgramRunner program({{QStringLiteral("ipAddress"), stationAddress.toString()},
        {QStringLiteral("dravikServerValue"), campusAddress.toString()},
        {QStringLiteral("audioDevice"), QStringLiteral("RQ-410")}});
    WindowDriver window(program, QStringLiteral("home-e2e"));
    QVERIFY2(window.waitForWindow(), program.tail().constData());
    QVERIFY(window.waitUntilShows(splash.page, splash.popup, QStringLiteral("demo-splash")));
    _station->http().forgetStartRecovery();
    // Taps that come while a page is still coming up on a loaded machine are made again until the
    // next page, and then the home page's demo strip, shows.
    QVERIFY(window.tapUntilShows(splash.demoMode, splash.page, splash.popup, QStringLiteral("demo-popup")));
    const auto demoStrip
        = [&] { return BottomStrip::shows(window.picture(QStringLiteral("demo-home")), BottomStrip::isGreen); };
    QVERIFY(window.tapUntil(splash.ok, demoStrip,
        [&] { return !demoStrip() && window.shows(splash.popup, splash.page, QStringLiteral("demo-popup")); }));
    QVERIFY(demoStrip());

    // The demo level goes up from 17 to 18; an alert is confirmed; polls would have run by now.
    window.tap(layout.upArrow);
    const QImage idle = window.picture(QStringLiteral("demo-idle"));
    window.tap(layout.alert);
    QVERIFY(window.waitUntil([&](const QImage &now) { return changedFrom(now, idle, layout.alertArea); },
        QStringLiteral("demo-alert-confirm"), 5000));
    window.tap(layout.alert);
    QUIET_VERIFY2(_station->udp().received().isEmpty(), _station->udp().payloads().join(' ').constData(),
        HomescreenTimings{}.levelPollMs + 1000);
    QCOMPARE(_station->http().requests().size(), 0);
    QCOMPARE(_campus->requests().size(), 0);
}

QTEST_MAIN(TestHomeEndToEnd)
#include "tst_home_end_to_end.moc"
