// The real Veloran on the test's X server, on the home screen of a room whose base station and
// campus server are loopback fakes: what reaches the peers, when, and what the window shows.
// Input is real pointer input (xdotool); where to press is learnt from the same page laid out
// in this process at the window's size.

#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "support/BottomStrip.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCampusServer.h"
#include "support/FakeConnectivity.h"
#include "support/ProgramHome.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/session/DemoVolumeStore.h"
#include "views/home/HomescreenController.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.180"));
const QHostAddress campusAddress(QStringLiteral("127.0.0.181"));
const QByteArray query("#AUD1[];");
const QByteArray volumeUp("#AUD1[M0,V+];");
const QByteArray alert("#HTP[http://127.0.0.181/morvath/dravik/alert/Send-Help];");
const QByteArray intercom("#HTP[http://127.0.0.181/morvath/dravik/call];");
const QByteArray campusUp("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
const QSize windowSize(1100, 750);
constexpr int startTimeoutMs = 60000;

// Where the page's controls lie in a window of the program's size.
struct HomeLayout
{
    QPointF upArrow;
    QPointF alert;
    QPointF intercom;
    QRect digits;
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

// The real program with a home folder of its own and a session written before it starts.
class RealVeloran
{
public:
    explicit RealVeloran(const QJsonObject &preferences)
    {
        _home.writePreferences(preferences);
        _process.setProcessEnvironment(_home.environment());
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(QStringLiteral(VELORAN_EXECUTABLE), {});
        _process.waitForStarted();
    }

    ~RealVeloran()
    {
        _process.terminate();
        if (!_process.waitForFinished(10000))
            _process.kill();
        _process.waitForFinished();
    }

    // Waits for the mapped window at the size the program gives it.
    bool waitForWindow()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < startTimeoutMs && _process.state() == QProcess::Running) {
            if (!_window)
                _window = findWindow();
            if (_window && grab().size() == windowSize)
                return true;
            QTest::qWait(200);
        }
        return false;
    }

    QImage grab() const
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        return _window ? screen->grabWindow(WId(*_window)).toImage() : QImage();
    }

    // A real press and release at a point of the window.
    void click(QPointF at) const
    {
        QProcess::execute(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(*_window),
                QString::number(qRound(at.x())), QString::number(qRound(at.y())), QStringLiteral("click"),
                QStringLiteral("1")});
    }

private:
    std::optional<qulonglong> findWindow()
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Veloran$")});
        search.waitForFinished();
        bool ok = false;
        const qulonglong id = search.readAllStandardOutput().split('\n').value(0).trimmed().toULongLong(&ok);
        return ok ? std::optional(id) : std::nullopt;
    }

    ProgramHome _home;
    QProcess _process;
    std::optional<qulonglong> _window;
};

QJsonObject text(const QString &value)
{
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("value"), value}};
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
    void demoMode();

private:
    // The home page laid out here at the program's window size, for the room's session.
    HomeLayout layOutHome(bool demo);
    // Where the splash page's demo button and its popup's OK lie.
    std::pair<QPointF, QPointF> layOutDemoEntry();
    // The digits box as the page draws it at that level and mute state.
    QImage digitsAt(int level, bool muted, const QRect &box);
    QList<QByteArray> payloadsSince(qsizetype from) const;
    // The time of the first arrival of that payload from index `from` on.
    std::optional<qint64> waitFor(const QByteArray &payload, qsizetype from, int timeoutMs);

    QElapsedTimer _clock;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<FakeBaseStationHttp> _pages;
    std::unique_ptr<FakeCampusServer> _campus;
    QList<Arrival> _arrivals;
    QList<qint64> _campusRequests;
};

void TestHomeEndToEnd::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is needed to press the program's controls");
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
    _pages.reset();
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
    auto centre = [&](const QString &name) {
        QQuickItem *item = harness.find(name);
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
    };
    layout.upArrow = centre(QStringLiteral("volumeUpArrow"));
    layout.alert = centre(QStringLiteral("alertButton"));
    layout.intercom = centre(QStringLiteral("intercomButton"));
    if (QQuickItem *digits = harness.find(QStringLiteral("volumeDigits")))
        layout.digits = digits->mapRectToScene(QRectF(0, 0, digits->width(), digits->height())).toAlignedRect();
    ControllerRegistry::instance()->clearForTesting();
    WelcomeController::setIsDemoMode(false);
    return layout;
}

std::pair<QPointF, QPointF> TestHomeEndToEnd::layOutDemoEntry()
{
    ControllerRegistry::instance()->clearForTesting();
    SplashScreenController::setIsLogin(false);
    QmlHarness harness(windowSize);
    harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml"));
    harness.settle();
    auto centre = [&](const QString &name) {
        QQuickItem *item = harness.find(name);
        return item && item->isVisible() ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
    };
    const QPointF demoButton = centre(QStringLiteral("demoModeButton"));
    if (QQuickItem *button = harness.find(QStringLiteral("demoModeButton")))
        harness.click(button);
    harness.settle();
    QTest::qWait(400);
    const QPointF ok = centre(QStringLiteral("demoModeOkButton"));
    ControllerRegistry::instance()->clearForTesting();
    return {demoButton, ok};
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

std::optional<qint64> TestHomeEndToEnd::waitFor(const QByteArray &payload, qsizetype from, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    do {
        for (qsizetype i = from; i < _arrivals.size(); ++i)
            if (_arrivals.at(i).payload == payload)
                return _arrivals.at(i).atMs;
        QTest::qWait(20);
    } while (waited.elapsed() < timeoutMs);
    return std::nullopt;
}

void TestHomeEndToEnd::liveRoom()
{
    const HomeLayout layout = layOutHome(false);
    QVERIFY(!layout.upArrow.isNull() && !layout.alert.isNull() && !layout.intercom.isNull());
    const QImage seventeenMuted = digitsAt(17, true, layout.digits);
    const QImage eighteenMuted = digitsAt(18, true, layout.digits);
    const QImage seventeen = digitsAt(17, false, layout.digits);

    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    _pages = std::make_unique<FakeBaseStationHttp>(stationAddress.toString());
    _campus = std::make_unique<FakeCampusServer>(campusAddress);
    QVERIFY(_station->isListening() && _pages->isListening() && _campus->isListening());
    _station->script(query, {{"AUD1 1 57"}});
    _campus->setStatusDocument(campusUp);
    connect(_station.get(), &ScriptedUdpPeer::datagramReceived, this, [this] {
        _arrivals.append({_clock.elapsed(), _station->received().last().payload});
    });
    QTimer campusWatch;
    connect(&campusWatch, &QTimer::timeout, this, [this] {
        while (_campusRequests.size() < _campus->requests().size())
            _campusRequests.append(_clock.elapsed());
    });
    campusWatch.start(10);

    QJsonObject preferences{{QStringLiteral("token"), text(QStringLiteral("e2e-token"))},
        {QStringLiteral("userId"), text(QStringLiteral("4711"))},
        {QStringLiteral("tokenExpireTime"), text(UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()))},
        {QStringLiteral("ipAddress"), text(stationAddress.toString())},
        {QStringLiteral("dravikServerValue"), text(campusAddress.toString())},
        {QStringLiteral("audioDevice"), text(QStringLiteral("RQ-410"))},
        {QStringLiteral("name"), text(QStringLiteral("Ms. Alvarez"))},
        {QStringLiteral("roomName"), text(QStringLiteral("Room 204"))}};
    RealVeloran veloran(preferences);
    QVERIFY(veloran.waitForWindow());
    QVERIFY(waitFor(query, 0, startTimeoutMs));

    // The reply is shown: 57 of 100 is step 17, muted, so the digits are half-transparent.
    QTest::qWait(1500);
    QImage window = veloran.grab();
    const QImage digits = window.copy(layout.digits);
    QVERIFY2(difference(digits, seventeenMuted) < difference(digits, eighteenMuted), "17 is shown");
    QVERIFY2(difference(digits, seventeenMuted) < difference(digits, seventeen), "muted digits are shown");
    QVERIFY(whitest(window, layout.digits) < 235);
    QVERIFY(!BottomStrip::showsRed(window));

    // Volume up: the command, then the level query.
    qsizetype mark = _arrivals.size();
    veloran.click(layout.upArrow);
    QVERIFY(waitFor(volumeUp, mark, 3000));
    const qsizetype command = mark + payloadsSince(mark).indexOf(volumeUp);
    QTRY_VERIFY(_arrivals.size() > command + 1);
    QCOMPARE(_arrivals.at(command + 1).payload, query);
    QVERIFY(_arrivals.at(command + 1).atMs - _arrivals.at(command).atMs < 500);

    // Alert: the first tap only asks to confirm, the second sends; taps while "Alert Sent!" shows
    // do nothing.
    mark = _arrivals.size();
    veloran.click(layout.alert);
    QTest::qWait(600);
    QVERIFY(!payloadsSince(mark).contains(alert));
    veloran.click(layout.alert);
    QVERIFY(waitFor(alert, mark, 3000));
    veloran.click(layout.alert);
    veloran.click(layout.alert);
    QTest::qWait(800);
    QCOMPARE(payloadsSince(mark).count(alert), 1);

    // Intercom: an unconfirmed tap falls back after 5 s, so the next tap asks again.
    mark = _arrivals.size();
    veloran.click(layout.intercom);
    QTest::qWait(5600);
    veloran.click(layout.intercom);
    QTest::qWait(600);
    QVERIFY(!payloadsSince(mark).contains(intercom));
    veloran.click(layout.intercom);
    QVERIFY(waitFor(intercom, mark, 3000));

    // The level poll every 5 s and the campus poll every 15 s, both started when the page
    // became ready (with a level query at that moment).
    QTRY_VERIFY_WITH_TIMEOUT(_campusRequests.size() >= 2, 25000);
    QList<qint64> polls;
    for (const Arrival &arrival : std::as_const(_arrivals))
        if (arrival.payload == query)
            polls.append(arrival.atMs);
    const qint64 campusGap = _campusRequests.at(1) - _campusRequests.at(0);
    // A coarse timer may fire up to 5 % early; a loaded machine delays it.
    QVERIFY2(campusGap > 14250 && campusGap < 20000, qPrintable(QString::number(campusGap)));
    // Periodic polls: three queries 5 s apart (a coarse timer may fire 5 % early, a loaded machine
    // delays it). The queries that follow each command come in between, and the window's
    // activation restarts the period, so the chain need not start at the first query.
    QStringList times;
    for (const qint64 at : std::as_const(polls))
        times.append(QString::number(at - polls.first()));
    const auto aPeriodApart = [](qint64 at, qint64 next) { return next - at >= 4700 && next - at <= 6000; };
    const bool everyFiveSeconds = std::any_of(polls.cbegin(), polls.cend(), [&](qint64 first) {
        return std::any_of(polls.cbegin(), polls.cend(), [&](qint64 second) {
            return aPeriodApart(first, second)
                && std::any_of(polls.cbegin(), polls.cend(), [&](qint64 third) { return aPeriodApart(second, third); });
        });
    });
    QVERIFY2(everyFiveSeconds, qPrintable(QStringLiteral("the level is asked every 5 s: ") + times.join(u' ')));
    // The campus poll was started with the level poll: its first request comes with a level query.
    // (Later ones drift apart: each coarse timer may fire 5 % early or late on every round.)
    const bool withAPoll = std::any_of(
        polls.cbegin(), polls.cend(), [&](qint64 at) { return std::abs(at - _campusRequests.at(0)) < 1000; });
    QVERIFY2(withAPoll,
        qPrintable(QStringLiteral("campus at %1, level queries at ").arg(_campusRequests.at(0) - polls.first())
            + times.join(u' ')));

    // Silence: the strip 3 s after the first unanswered query.
    _station->script(query, {});
    mark = _arrivals.size();
    const std::optional<qint64> unanswered = waitFor(query, mark, 6000);
    QVERIFY(unanswered);
    QTRY_VERIFY_WITH_TIMEOUT(BottomStrip::showsRed(veloran.grab()), 5000);
    QVERIFY(_clock.elapsed() - *unanswered < 4200);

    // Answered again, then only with failures: the strip 6.5 s after the last valid answer.
    _station->script(query, {{"AUD1 0 57"}});
    mark = _arrivals.size();
    const std::optional<qint64> answered = waitFor(query, mark, 6000);
    QVERIFY(answered);
    _station->script(query, {{"<Command FAILED>"}});
    QTRY_VERIFY_WITH_TIMEOUT(!BottomStrip::showsRed(veloran.grab()), 2000);
    QVERIFY(whitest(veloran.grab(), layout.digits) > 240);
    QTRY_VERIFY_WITH_TIMEOUT(BottomStrip::showsRed(veloran.grab()), 9000);
    QVERIFY(_clock.elapsed() - *answered < 8000);
}

void TestHomeEndToEnd::demoMode()
{
    const auto [demoButton, ok] = layOutDemoEntry();
    QVERIFY(!demoButton.isNull() && !ok.isNull());
    const HomeLayout layout = layOutHome(true);
    QVERIFY(!layout.upArrow.isNull() && !layout.alert.isNull());

    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    _pages = std::make_unique<FakeBaseStationHttp>(stationAddress.toString());
    _campus = std::make_unique<FakeCampusServer>(campusAddress);
    QVERIFY(_station->isListening() && _pages->isListening() && _campus->isListening());
    _station->scriptDefault({{"AUD1 0 57"}});
    _campus->setStatusDocument(campusUp);
    _pages->answerStartRecovery();

    // The room is configured, but the teacher is not signed in and explores in demo mode; what
    // demo mode sends is counted from the choice on.
    RealVeloran veloran({{QStringLiteral("ipAddress"), text(stationAddress.toString())},
        {QStringLiteral("dravikServerValue"), text(campusAddress.toString())},
        {QStringLiteral("audioDevice"), text(QStringLiteral("RQ-410"))}});
    QVERIFY(veloran.waitForWindow());
    _pages->forgetStartRecovery();
    // The splash page may still be coming up on a loaded machine: try again until the home
    // page's demo strip shows.
    for (int attempt = 0; attempt < 3 && !BottomStrip::shows(veloran.grab(), BottomStrip::isGreen); ++attempt) {
        QTest::qWait(1500);
        veloran.click(demoButton);
        QTest::qWait(1000);
        veloran.click(ok);
        QTest::qWait(1500);
    }
    QVERIFY(BottomStrip::shows(veloran.grab(), BottomStrip::isGreen));

    // The demo level goes up from 17 to 18; an alert is confirmed; polls would have run by now.
    veloran.click(layout.upArrow);
    veloran.click(layout.alert);
    QTest::qWait(300);
    veloran.click(layout.alert);
    QTest::qWait(6000);
    QVERIFY2(_station->received().isEmpty(), _station->payloads().join(' ').constData());
    QCOMPARE(_pages->requests().size(), 0);
    QCOMPARE(_campus->requests().size(), 0);
}

QTEST_MAIN(TestHomeEndToEnd)
#include "tst_home_end_to_end.moc"
