// The camera page's stream through the real player and video view, against the RTSP test camera
// and the fake camera's login page and power inquiry on 127.0.0.120: a stream whose server goes
// away or hangs shows that there is no camera, the camera is looked for again while the page is
// shown, and the picture comes back once the server does, without leaving the page. A server that
// hangs is seen within the stall rule's window of the last picture its decoder produced, and its
// picture is back within a second of its return. A server that answers PLAY and shows nothing is
// seen within the same window of the stream's start.

#include "CameraPageTestState.h"
#include "database/DatabaseHelper.h"
#include "platform/MediaPlayer.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "support/FakeCamera.h"
#include "support/RtspTestCamera.h"
#include "support/TcpConnections.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"
#include "views/vistrel/VistrelState.h"
#include "views/vistrel/VistrelTimings.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QHostAddress cameraAddress(QStringLiteral("127.0.0.120"));
constexpr int retryMs = 1000;
// The player's library is loaded with the first player, then the RTSP session and a key frame.
constexpr int firstPictureMs = 30000;
} // namespace

class TestVistrelStreamRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lostStreamComesBack();
    void hungServerWithinTheStallWindow_data();
    void hungServerWithinTheStallWindow();
    void answeredButNoPicture_data();
    void answeredButNoPicture();

private:
    bool showsTheCamera(const VistrelState &state) const
    {
        return VistrelViewModel::isVistrelAvailable()
            && state.controller()->state() == VideoPlayerController::State::Playing;
    }
    // The page's state with its video shown in a window of its own, playing.
    struct Page
    {
        std::unique_ptr<VistrelState> state = std::make_unique<VistrelState>();
        QQuickWindow window;
    };
    std::unique_ptr<Page> openPage();

    QTemporaryDir _databaseFolder;
    std::unique_ptr<FakeCamera> _camera;
    std::unique_ptr<RtspTestCamera> _stream;
};

void TestVistrelStreamRecovery::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    TestEnvironment::registry().publish<MediaKit>(
        std::make_unique<MediaKitPlugin>(QStringLiteral(VELORAN_MEDIA_MODULE)));
    TestEnvironment::registry().publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
    DatabaseHelper::resetForTesting(_databaseFolder.filePath(QStringLiteral("camera.db")));
    TestTimings::set(&VistrelTimings::retestIntervalMs, retryMs);

    _camera = std::make_unique<FakeCamera>(cameraAddress);
    QVERIFY(_camera->isListening());
    _camera->setLogin(loginAnswer(200));
    _camera->setInquiryReplies({udpReply(QByteArray::fromHex("905002FF"))});
    _stream = std::make_unique<RtspTestCamera>(cameraAddress.toString());
}

void TestVistrelStreamRecovery::cleanupTestCase()
{
    _stream.reset();
    VistrelTimings::setForTesting(VistrelTimings());
}

std::unique_ptr<TestVistrelStreamRecovery::Page> TestVistrelStreamRecovery::openPage()
{
    resetCameraPageState();
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    auto page = std::make_unique<Page>();
    page->window.setGeometry(0, 0, 640, 360);
    auto *view = new VideoView(page->window.contentItem());
    view->setSize(QSizeF(640, 360));
    view->setController(page->state->controller());
    page->window.show();
    if (!QTest::qWaitForWindowExposed(&page->window))
        return nullptr;
    page->state->start(false);
    return page;
}

void TestVistrelStreamRecovery::lostStreamComesBack()
{
    QVERIFY2(_stream->start(), qPrintable(_stream->errorText()));
    std::unique_ptr<Page> page = openPage();
    QVERIFY(page);
    VistrelState &state = *page->state;
    TRY_VERIFY_WITHIN(showsTheCamera(state), firstPictureMs);

    const qsizetype tests = _camera->http.requests().size();
    _stream->stop();
    // No picture is left standing as if live.
    TRY_VERIFY_WITHIN(!VistrelViewModel::isVistrelAvailable(), VistrelTimings::current().stallTimeoutMs + 10000);
    QVERIFY(state.controller()->state() != VideoPlayerController::State::Playing);
    // Looked for again while the page is shown.
    TRY_VERIFY_WITHIN(_camera->http.requests().size() >= tests + 2, retryMs * 3 + 10000);

    QVERIFY2(_stream->start(), qPrintable(_stream->errorText()));
    TRY_VERIFY_WITHIN(showsTheCamera(state), firstPictureMs);
    // One viewer: the sessions of the attempts while it was away are all gone.
    TRY_COMPARE(_stream->connectedClients(), 1);

    state.close();
    TRY_COMPARE(_stream->connectedClients(), 0);
    _stream->stop();
}

void TestVistrelStreamRecovery::hungServerWithinTheStallWindow_data()
{
    QTest::addColumn<int>("keyFrameInterval");
    QTest::addColumn<int>("stallTimeoutMs");
    const int stall = VistrelTimings().stallTimeoutMs;
    QTest::newRow("key frame every second") << 25 << stall;
    QTest::newRow("key frame every 10 s") << 250 << stall;
    // The reader hands on the last picture it held back only when its read times out: a picture
    // that must not pass for a live stream, whatever the rule's time-out.
    QTest::newRow("a longer rule") << 25 << stall + 2000;
}

// The server stops where it stands (SIGSTOP): its connection stays open, and the player has its
// last picture to redraw. The page shows that there is no camera within the stall rule's window
// of the last picture the decoder produced, by the page's own clock, and shows the camera again
// within a second of the server going on.
void TestVistrelStreamRecovery::hungServerWithinTheStallWindow()
{
    QFETCH(int, keyFrameInterval);
    QFETCH(int, stallTimeoutMs);
    const auto restore
        = qScopeGuard([] { TestTimings::set(&VistrelTimings::stallTimeoutMs, VistrelTimings().stallTimeoutMs); });
    TestTimings::set(&VistrelTimings::stallTimeoutMs, stallTimeoutMs);
    RtspTestCamera::Options options;
    options.keyFrameInterval = keyFrameInterval;
    QVERIFY2(_stream->start(options), qPrintable(_stream->errorText()));
    std::unique_ptr<Page> page = openPage();
    QVERIFY(page);
    VistrelState &state = *page->state;
    TRY_VERIFY_WITHIN(showsTheCamera(state), firstPictureMs);

    // When the page got each new picture of the decoder, and when it changed its mind; watched
    // while this row runs.
    QObject watch;
    QElapsedTimer clock;
    clock.start();
    qint64 lastNewPicture = -1;
    quint64 decoded = 0;
    connect(state.controller(), &VideoPlayerController::pictureChanged, &watch, [&] {
        MediaPlayer *player = state.controller()->currentPlayer();
        if (player && player->picturesDecoded() != decoded) {
            decoded = player->picturesDecoded();
            lastNewPicture = clock.elapsed();
        }
    });
    qint64 lost = -1;
    qint64 back = -1;
    connect(VistrelViewModel::instance(), &VistrelViewModel::isVistrelAvailableChanged, &watch, [&] {
        qint64 &moment = VistrelViewModel::isVistrelAvailable() ? back : lost;
        if (moment < 0)
            moment = clock.elapsed();
    });
    // Playing for a while: the rule does not take a live stream for a stalled one.
    const quint64 before = state.controller()->currentPlayer()->picturesDecoded();
    QUIET_VERIFY(VistrelViewModel::isVistrelAvailable(), VistrelTimings::current().stallTimeoutMs / 2);
    QVERIFY(state.controller()->currentPlayer()->picturesDecoded() > before + 25);

    QVERIFY(_stream->freeze(true));
    const qint64 frozen = clock.elapsed();
    TRY_VERIFY_WITHIN(!VistrelViewModel::isVistrelAvailable(), VistrelTimings::current().stallTimeoutMs + 10000);
    const int stall = VistrelTimings::current().stallTimeoutMs;
    const int checkPeriod = stall / 5;
    // The last new picture came with the data the server had sent (the pipe's content).
    const qint64 seen = lost - lastNewPicture;
    const QString timing = QStringLiteral("no camera %1 ms after the last new picture, %2 ms after the server stopped")
                               .arg(seen)
                               .arg(lost - frozen);
    QVERIFY2(lastNewPicture - frozen < 500, qPrintable(timing));
    QVERIFY2(seen >= stall - 50 && seen <= stall + checkPeriod, qPrintable(timing));

    // Looked for again at once: an attempt waits for the server.
    TRY_COMPARE(state.controller()->state(), VideoPlayerController::State::Opening);
    QUIET_COMPARE(state.controller()->state(), VideoPlayerController::State::Opening, 1000);
    QVERIFY(_stream->freeze(false));
    const qint64 resumed = clock.elapsed();
    TRY_VERIFY_WITHIN(showsTheCamera(state), firstPictureMs);
    QVERIFY2(back - resumed <= 1000, qPrintable(QStringLiteral("back after %1 ms").arg(back - resumed)));
    TRY_COMPARE(_stream->connectedClients(), 1);

    state.close();
    TRY_COMPARE(_stream->connectedClients(), 0);
    _stream->stop();
}

void TestVistrelStreamRecovery::answeredButNoPicture_data()
{
    QTest::addColumn<RtspTestCamera::Options>("camera");
    QTest::addColumn<bool>("byTheRule");
    RtspTestCamera::Options options;
    options.pictures = 0;
    QTest::newRow("nothing after PLAY") << options << true;
    options.pictures = 1;
    QTest::newRow("one picture, then nothing") << options << true;
    options.pictures = -1;
    options.garbage = true;
    QTest::newRow("RTP that never decodes") << options << true;
    options.garbage = false;
    options.closeAfterPlay = true;
    // The player says so itself, sooner.
    QTest::newRow("closed right after PLAY") << options << false;
}

// The camera's web page answers and its stream server answers every request, then no picture
// comes: the page says that there is no camera within the stall rule's window of the stream's
// start (or of its one picture), lets the session go and asks again.
void TestVistrelStreamRecovery::answeredButNoPicture()
{
    QFETCH(RtspTestCamera::Options, camera);
    QFETCH(bool, byTheRule);
    QVERIFY2(_stream->start(camera), qPrintable(_stream->errorText()));
    std::unique_ptr<Page> page = openPage();
    QVERIFY(page);
    VistrelState &state = *page->state;

    // Watched while this row runs.
    QObject watch;
    QElapsedTimer clock;
    clock.start();
    qint64 started = -1;
    qint64 lastNewPicture = -1;
    qint64 lost = -1;
    connect(state.controller(), &VideoPlayerController::stateChanged, &watch, [&] {
        if (state.controller()->state() == VideoPlayerController::State::Opening && lost < 0)
            started = clock.elapsed();
    });
    quint64 decoded = 0;
    connect(state.controller(), &VideoPlayerController::pictureChanged, &watch, [&] {
        MediaPlayer *player = state.controller()->currentPlayer();
        if (player && player->picturesDecoded() != decoded && lost < 0) {
            decoded = player->picturesDecoded();
            lastNewPicture = clock.elapsed();
        }
    });
    connect(VistrelViewModel::instance(), &VistrelViewModel::isVistrelAvailableChanged, &watch, [&] {
        if (!VistrelViewModel::isVistrelAvailable() && started >= 0 && lost < 0)
            lost = clock.elapsed();
    });
    const int stall = VistrelTimings::current().stallTimeoutMs;
    // The camera's test found it: the stream is asked for.
    TRY_VERIFY_WITHIN(started >= 0, firstPictureMs);
    TRY_VERIFY_WITHIN(lost >= 0, stall + 10000);
    const qint64 since = lost - qMax(started, lastNewPicture);
    const QString timing = QStringLiteral("no camera %1 ms after the start or the last picture").arg(since);
    QVERIFY2(since <= stall + stall / 5, qPrintable(timing));
    if (byTheRule)
        QVERIFY2(since >= stall - 50, qPrintable(timing));
    QVERIFY(state.controller()->state() != VideoPlayerController::State::Playing);

    // The session that showed nothing is let go, and the camera asked for again.
    // (Counted on this side: the test camera notices some closes late.)
    TRY_VERIFY(_stream->clientsInAll() >= 2);
    TRY_VERIFY(TcpConnections::establishedTo(cameraAddress, 554) <= 1);
    state.close();
    TRY_COMPARE(TcpConnections::establishedTo(cameraAddress, 554), 0);
    _stream->stop();
}

QTEST_MAIN(TestVistrelStreamRecovery)
#include "tst_vistrel_stream_recovery.moc"
