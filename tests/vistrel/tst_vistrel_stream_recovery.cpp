// The camera page's stream through the real player and video view, against the RTSP test camera
// and the fake camera's login page and power inquiry on 127.0.0.120: a stream whose server goes
// away or hangs shows that there is no camera, the camera is looked for again while the page is
// shown, and the picture comes back once the server does, without leaving the page.

#include "CameraPageTestState.h"
#include "database/DatabaseHelper.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "support/FakeCamera.h"
#include "support/RtspTestCamera.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"
#include "views/vistrel/VistrelState.h"
#include "views/vistrel/VistrelTimings.h"

#include <QQuickWindow>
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
    void lostStreamComesBack_data();
    void lostStreamComesBack();

private:
    bool showsTheCamera(const VistrelState &state) const
    {
        return VistrelViewModel::isVistrelAvailable()
            && state.controller()->state() == VideoPlayerController::State::Playing;
    }

    QTemporaryDir _databaseFolder;
    std::unique_ptr<FakeCamera> _camera;
    std::unique_ptr<RtspTestCamera> _stream;
};

void TestVistrelStreamRecovery::initTestCase()
{
    VideoOutputPlugin::selectSceneGraphBackend();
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

void TestVistrelStreamRecovery::lostStreamComesBack_data()
{
    QTest::addColumn<bool>("hangs");
    QTest::newRow("server stopped") << false;
    // The connection stays open and nothing more comes.
    QTest::newRow("server hangs") << true;
}

void TestVistrelStreamRecovery::lostStreamComesBack()
{
    QFETCH(bool, hangs);
    resetCameraPageState();
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    QVERIFY2(_stream->start(), qPrintable(_stream->errorText()));

    auto state = std::make_unique<VistrelState>();
    QQuickWindow window;
    window.setGeometry(0, 0, 640, 360);
    auto *view = new VideoView(window.contentItem());
    view->setSize(QSizeF(640, 360));
    view->setController(state->controller());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    state->start(false);
    TRY_VERIFY_WITHIN(showsTheCamera(*state), firstPictureMs);

    const qsizetype tests = _camera->http.requests().size();
    if (hangs)
        QVERIFY(_stream->freeze(true));
    else
        _stream->stop();
    // No picture is left standing as if live: within the player's or the page's own time-out.
    TRY_VERIFY_WITHIN(!VistrelViewModel::isVistrelAvailable(), VistrelTimings::current().stallTimeoutMs + 10000);
    QVERIFY(state->controller()->state() != VideoPlayerController::State::Playing);
    // Looked for again while the page is shown.
    TRY_VERIFY_WITHIN(_camera->http.requests().size() >= tests + 2, retryMs * 3 + 10000);

    if (hangs)
        QVERIFY(_stream->freeze(false));
    else
        QVERIFY2(_stream->start(), qPrintable(_stream->errorText()));
    TRY_VERIFY_WITHIN(showsTheCamera(*state), firstPictureMs);
    // One viewer: the sessions of the attempts while it was away are all gone.
    TRY_COMPARE(_stream->connectedClients(), 1);

    state->close();
    TRY_COMPARE(_stream->connectedClients(), 0);
    _stream->stop();
}

QTEST_MAIN(TestVistrelStreamRecovery)
#include "tst_vistrel_stream_recovery.moc"
