// The real Veloran on the test's X server, signed in to a room whose base station and camera are
// loopback fakes and whose camera streams a test pattern over RTSP: the camera page opened from
// the home screen shows the live picture, its pad and its presets reach the camera as datagrams,
// and leaving the page ends the stream. Pointer input is xdotool's; where to press is learnt from
// the same pages laid out in this process at the window's size.
//
// With VELORAN_TEST_SHOTS naming a folder, the window's pictures and the program's output are kept
// there.

#include "database/DatabaseHelper.h"
#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeCamera.h"
#include "support/FakeConnectivity.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/RtspTestCamera.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/VistrelPresetViewModel.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QImage>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <array>
#include <memory>

namespace {
const QHostAddress cameraAddress(QStringLiteral("127.0.0.165"));
const QHostAddress stationAddress(QStringLiteral("127.0.0.166"));
// Nobody serves it: the pages laid out here have a room that answers nothing.
const QString silentAddress = QStringLiteral("127.0.0.169");

const QByteArray levelQuery("#AUD1[];");
const QByteArray volumeUp("#AUD1[M0,V+];");
const QByteArray powerInquiry("\x81\x09\x04\x00\xFF", 5);
constexpr int startTimeoutMs = ProgramRunner::startTimeoutMs;
// The first picture of a stream: the player's library is loaded on first use, then the RTSP
// session and the first key frame.
constexpr int firstFrameTimeoutMs = 45000;

QByteArray framed(const char *hexCommand)
{
    return "#NET[F2,I" + cameraAddress.toString().toLatin1() + ",P1259,T2," + QByteArray::fromHex(hexCommand) + "];";
}

// The bars of the test pattern's upper two thirds (the full-intensity pattern) as the player
// shows them.
struct Bar
{
    const char *name;
    QRgb colour;
};
constexpr std::array<Bar, 7> bars{{{"white", qRgb(255, 255, 255)}, {"yellow", qRgb(255, 255, 0)},
    {"cyan", qRgb(0, 255, 255)}, {"green", qRgb(0, 255, 0)}, {"magenta", qRgb(255, 0, 255)}, {"red", qRgb(255, 0, 0)},
    {"blue", qRgb(0, 0, 255)}}};

bool near(QRgb pixel, QRgb colour)
{
    constexpr int tolerance = 48;
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// The bars that cover a fair share of the upper half of the region. The pattern scrolls
// sideways, so each bar is somewhere in it, never at a fixed place.
QStringList barsShown(const QImage &window, const QRect &video)
{
    QStringList shown;
    if (window.isNull())
        return shown;
    const QRect band(video.left(), video.top() + video.height() / 10, video.width(), video.height() * 4 / 10);
    for (const Bar &bar : bars) {
        int matching = 0;
        int samples = 0;
        for (int y = band.top(); y <= band.bottom(); y += 4)
            for (int x = band.left(); x <= band.right(); x += 4) {
                matching += near(window.pixel(x, y), bar.colour) ? 1 : 0;
                ++samples;
            }
        if (matching * 25 >= samples)
            shown.append(QLatin1String(bar.name));
    }
    return shown;
}

bool showsTestPattern(const QImage &window, const QRect &video)
{
    return barsShown(window, video).size() >= 6;
}

// The share of sampled pixels of the region that changed between two pictures.
double changedShare(const QImage &a, const QImage &b, const QRect &region)
{
    int changed = 0;
    int samples = 0;
    for (int y = region.top(); y <= region.bottom(); y += 4)
        for (int x = region.left(); x <= region.right(); x += 4) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(qGray(p) - qGray(q)) > 24 ? 1 : 0;
            ++samples;
        }
    return samples ? double(changed) / samples : 0;
}

// A teacher signed in to the room, with the room's camera.
QJsonObject signedInSession()
{
    QJsonObject session = ProgramRunner::signedInSession(stationAddress.toString(), QStringLiteral("RQ-410"));
    session.insert(QStringLiteral("vistrelValue"), cameraAddress.toString());
    session.insert(QStringLiteral("name"), QStringLiteral("Ms. Okafor"));
    session.insert(QStringLiteral("roomName"), QStringLiteral("Room 112"));
    return session;
}

// Where the controls lie in the program's window.
struct Layout
{
    QPointF cameraButton;
    QPointF volumeUp;
    QPointF upArrow;
    QPointF firstPreset;
    QPointF back;
    QRect video;
};

QPointF centreOf(QQuickItem *item)
{
    return item && item->isVisible() ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

// A page laid out here until the named items show.
std::unique_ptr<QmlHarness> layOut(const QSize &size, const QString &page, const QStringList &items)
{
    auto harness = std::make_unique<QmlHarness>(size);
    if (!harness->load(page)) {
        qWarning() << harness->errors();
        return nullptr;
    }
    const bool shown = TestTimeouts::waitFor(
        [&] {
            harness->settle();
            return std::all_of(items.cbegin(), items.cend(), [&](const QString &name) {
                QQuickItem *item = harness->find(name);
                return item && item->isVisible() && item->width() > 0;
            });
        },
        10000);
    return shown ? std::move(harness) : nullptr;
}

} // namespace

class TestVistrelEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cameraButtonOpensTheLiveVideo();
    void focusReturnKeepsTheStream();
    void arrowPressMovesUntilReleased();
    void presetTapRecallsIt();
    void leavingEndsTheStream();

private:
    // The home page and the camera page as the program shows them in a window of that size.
    Layout layOutPages(const QSize &size);

    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<FakeCamera> _camera;
    std::unique_ptr<RtspTestCamera> _stream;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
    Layout _layout;
};

void TestVistrelEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();

    _station = std::make_unique<BaseStationFixture>(stationAddress.toString());
    _camera = std::make_unique<FakeCamera>(cameraAddress);
    _stream = std::make_unique<RtspTestCamera>(cameraAddress.toString());
    QVERIFY(_station->isListening() && _camera->isListening());
    QVERIFY2(_stream->start(), qPrintable(_stream->errorText()));
    _station->udp().script(levelQuery, {{"AUD1 1 57"}});
    _camera->setInquiryReplies({{QByteArray("\x90\x50\x02\xFF", 4)}});
    ScriptedHttpPeer::Response login;
    login.body = "<login/>";
    login.contentType = "text/xml";
    _camera->setLogin(login);

    ProgramRunner::Options options;
    options.preferences = signedInSession();
    options.logName = QStringLiteral("camera-e2e-veloran.log");
    _program = std::make_unique<ProgramRunner>(options);
    _window = std::make_unique<WindowDriver>(*_program, QStringLiteral("camera-e2e"));
    QVERIFY2(_window->waitForWindow({}), _program->tail().constData());
    // The home page asks for the level once it is on screen and ready for taps.
    QVERIFY2(_station->udp().waitForPayload(levelQuery, startTimeoutMs), _program->tail().constData());
    const QSize windowSize = _window->size();
    _layout = layOutPages(windowSize);
    QVERIFY(!_layout.cameraButton.isNull() && !_layout.volumeUp.isNull());
    QVERIFY(!_layout.upArrow.isNull() && !_layout.firstPreset.isNull() && !_layout.back.isNull());
    QVERIFY(_layout.video.width() > 100);
    QVERIFY(QRect(QPoint(0, 0), windowSize).contains(_layout.video));
}

void TestVistrelEndToEnd::cleanupTestCase()
{
    _window.reset();
    _program.reset();
    _stream.reset();
    ControllerRegistry::instance()->clearForTesting();
}

Layout TestVistrelEndToEnd::layOutPages(const QSize &size)
{
    // Offline here, in a room nobody serves: laying out sends nothing to the fakes.
    TestEnvironment::installFakeConnectivity()->kinds = {ConnectionKind::None};
    ControllerRegistry::instance()->clearForTesting();
    GetIpAddressFromTextfeild::setHostAddess(silentAddress);
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    SplashScreenController::setIsLogin(true);
    WelcomeController::setIsDemoMode(false);
    // The program's base station has no status page: the microphone buttons stay hidden there too.
    BaseStationStore::instance()->setIsBaseStationAvailable(false);
    Layout layout;
    if (auto home = layOut(size, QStringLiteral("views/home/HomePage.qml"), {"vistrelButton", "volumeUpArrow"})) {
        layout.cameraButton = centreOf(home->find(QStringLiteral("vistrelButton")));
        layout.volumeUp = centreOf(home->find(QStringLiteral("volumeUpArrow")));
    }
    ControllerRegistry::instance()->clearForTesting();

    // The seeded presets, and no camera to reach.
    GetIpAddressFromTextfeild::setvistrelValue({});
    VistrelPresetViewModel().generateBackgroundImageDatabase().waitForFinished();
    DatabaseHelper::instance()->waitForIdle();
    if (auto camera = layOut(size, QStringLiteral("views/vistrel/Vistrel.qml"),
            {"vistrelArrow2", "presetButton0", "titleBackControl", "vistrelVideo"})) {
        layout.upArrow = centreOf(camera->find(QStringLiteral("vistrelArrow2")));
        layout.firstPreset = centreOf(camera->find(QStringLiteral("presetButton0")));
        layout.back = centreOf(camera->find(QStringLiteral("titleBackControl")));
        QQuickItem *video = camera->find(QStringLiteral("vistrelVideo"));
        layout.video = video->mapRectToScene(QRectF(0, 0, video->width(), video->height())).toAlignedRect();
    }
    ControllerRegistry::instance()->clearForTesting();
    DatabaseHelper::instance()->waitForIdle();
    return layout;
}

void TestVistrelEndToEnd::cameraButtonOpensTheLiveVideo()
{
    _window->picture(QStringLiteral("home"));
    _window->tap(_layout.cameraButton);
    // The page tests the camera over HTTP and asks for its power state.
    QVERIFY2(_camera->http.waitForRequests(1, 15000), _program->tail().constData());
    QCOMPARE(_camera->http.requests().first().path, QStringLiteral("/xml/login.xml"));
    QVERIFY(_camera->udp.waitForPayload(powerInquiry, 15000));

    QImage first;
    const bool live
        = _window->waitUntil([&](const QImage &now) { return showsTestPattern(first = now, _layout.video); },
            QStringLiteral("live-1"), firstFrameTimeoutMs);
    QVERIFY2(live,
        qPrintable(QStringLiteral("bars shown: %1\n%2")
                       .arg(barsShown(first, _layout.video).join(u' '), QString::fromUtf8(_program->tail()))));
    QVERIFY(_stream->connectedClients() >= 1);

    // Moving pictures: the pattern scrolls on.
    QImage later;
    (void)_window->waitUntil(
        [&](const QImage &now) {
            later = now;
            return showsTestPattern(now, _layout.video) && changedShare(first, now, _layout.video) > 0.2;
        },
        QStringLiteral("live-2"), 10000);
    QVERIFY2(showsTestPattern(later, _layout.video), qPrintable(barsShown(later, _layout.video).join(u' ')));
    QVERIFY2(changedShare(first, later, _layout.video) > 0.2,
        qPrintable(QString::number(changedShare(first, later, _layout.video))));
}

void TestVistrelEndToEnd::focusReturnKeepsTheStream()
{
    // There is no window manager: the focus is given by hand, first to the program.
    _window->focus();
    TRY_VERIFY(_window->hasFocus());
    // The one viewer stays while the program takes the focus.
    QUIET_COMPARE(_stream->connectedClients(), 1, 1000);
    const int viewers = _stream->clientsInAll();
    // The teacher clicks another program's window, then the camera page again.
    QWindow elsewhere;
    elsewhere.setGeometry(0, 0, 200, 200);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    const WindowDriver other = _window->otherWindow(QString::number(elsewhere.winId()));
    other.focus();
    TRY_VERIFY(other.hasFocus());
    // And while another window has it.
    QUIET_COMPARE(_stream->connectedClients(), 1, 500);
    _window->focus();
    TRY_VERIFY(_window->hasFocus());
    elsewhere.hide();

    // The same session plays on: no viewer left and none came.
    QUIET_COMPARE(_stream->clientsInAll(), viewers, 2000);
    QCOMPARE(_stream->connectedClients(), 1);
    const QImage picture = _window->picture(QStringLiteral("focus-back"));
    QVERIFY2(showsTestPattern(picture, _layout.video), qPrintable(barsShown(picture, _layout.video).join(u' ')));
}

void TestVistrelEndToEnd::arrowPressMovesUntilReleased()
{
    _camera->udp.clear();
    _window->press(_layout.upArrow);
    QVERIFY(_camera->udp.waitForDatagrams(1, 10000));
    // Held: the camera keeps moving, nothing else is sent.
    QUIET_COMPARE(_camera->udp.payloads(), QList<QByteArray>{framed("8101060118140301FF")}, 400);
    _window->picture(QStringLiteral("up-held"));
    _window->release();
    QVERIFY(_camera->udp.waitForDatagrams(2, 10000));
    QCOMPARE(_camera->udp.payloads(), (QList<QByteArray>{framed("8101060118140301FF"), framed("8101060100000303FF")}));
}

void TestVistrelEndToEnd::presetTapRecallsIt()
{
    _camera->udp.clear();
    _window->tap(_layout.firstPreset);
    QVERIFY(_camera->udp.waitForDatagrams(1, 10000));
    // Nothing after it.
    QUIET_COMPARE(_camera->udp.payloads(), QList<QByteArray>{framed("FF010007000008")}, 300);
}

void TestVistrelEndToEnd::leavingEndsTheStream()
{
    QVERIFY(_stream->connectedClients() >= 1);
    _window->tap(_layout.back);
    QVERIFY2(TestTimeouts::waitFor([this] { return _stream->connectedClients() == 0; }, 15000),
        qPrintable(QString::number(_stream->connectedClients())));

    // Home again and ready (it asks for the level), and still answering: volume up reaches the
    // base station.
    _station->udp().clear();
    QVERIFY(_station->udp().waitForPayload(levelQuery, 15000));
    _window->tap(_layout.volumeUp);
    QVERIFY2(_station->udp().waitForPayload(volumeUp), _station->udp().payloads().join(' ').constData());
    _window->picture(QStringLiteral("home-again"));
    QVERIFY(_program->isRunning());
    QVERIFY2(!_program->hasSanitizerReport(), _program->standardError().right(6000).constData());
}

QTEST_MAIN(TestVistrelEndToEnd)
#include "tst_vistrel_end_to_end.moc"
