// The real Veloran on the test's X server, signed in to a room whose base station and camera are
// loopback fakes and whose camera streams a test pattern over RTSP: the camera page opened from
// the home screen shows the live picture, its pad and its presets reach the camera as datagrams,
// and leaving the page ends the stream. Pointer input is xdotool's; where to press is learnt from
// the same pages laid out in this process at the window's size.
//
// With VELORAN_TEST_SHOTS naming a folder, the window's pictures and the program's output are kept
// there.

#include "CameraEndToEnd.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeCamera.h"
#include "support/ProgramRunner.h"
#include "support/RtspTestCamera.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"

#include <QImage>
#include <QTest>
#include <QWindow>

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

using CameraEndToEnd::barsShown;
using CameraEndToEnd::changedShare;
using CameraEndToEnd::showsTestPattern;

QByteArray framed(const char *hexCommand)
{
    return "#NET[F2,I" + cameraAddress.toString().toLatin1() + ",P1259,T2," + QByteArray::fromHex(hexCommand) + "];";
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
    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<FakeCamera> _camera;
    std::unique_ptr<RtspTestCamera> _stream;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
    CameraEndToEnd::Layout _layout;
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
    options.preferences = CameraEndToEnd::signedInSession(stationAddress, cameraAddress);
    options.logName = QStringLiteral("camera-e2e-veloran.log");
    _program = std::make_unique<ProgramRunner>(options);
    _window = std::make_unique<WindowDriver>(*_program, QStringLiteral("camera-e2e"));
    QVERIFY2(_window->waitForWindow({}), _program->tail().constData());
    // The home page asks for the level once it is on screen and ready for taps.
    QVERIFY2(_station->udp().waitForPayload(levelQuery, startTimeoutMs), _program->tail().constData());
    const QSize windowSize = _window->size();
    _layout = CameraEndToEnd::layOutPages(windowSize, silentAddress, cameraAddress);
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
