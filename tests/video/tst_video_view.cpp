#include "platform/MediaPlayer.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "support/RtspTestCamera.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"
#include "views/vistrel/VistrelTimings.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <set>

extern void qml_register_types_Veloran();

namespace {
const QString cameraAddress = QStringLiteral("127.0.0.160");
constexpr int streamTimeout = 10000;

// Luminance 0..255 averaged over the rows [from, to) of the image.
double meanLuminance(const QImage &image, double from, double to)
{
    double sum = 0;
    int count = 0;
    for (int y = int(image.height() * from); y < int(image.height() * to); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// The scrolling colour bars: many colours, brighter bars above the dark strip at the bottom (so
// the picture is not upside down).
bool showsTestPattern(const QImage &image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    }
    return colours.size() >= 6 && meanLuminance(image, 0.05, 0.6) > meanLuminance(image, 0.8, 0.98) + 40;
}

// Where a child window lies in its parent as the X server has it, in its pixels.
QRect geometryOnTheXServer(const QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t *connection = x11->connection();
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window->winId())), nullptr);
    if (!geometry)
        return {};
    const QRect rect(geometry->x, geometry->y, geometry->width, geometry->height);
    std::free(geometry);
    return rect;
}

double changedShare(const QImage &a, const QImage &b)
{
    int changed = 0;
    int count = 0;
    for (int y = 0; y < a.height(); y += 4) {
        for (int x = 0; x < a.width(); x += 4) {
            changed += (a.pixel(x, y) != b.pixel(x, y)) ? 1 : 0;
            ++count;
        }
    }
    return count ? double(changed) / count : 0;
}
} // namespace

// A window with a VideoView made from QML, bound to a controller that a stand-in for the page's
// controller owns.
struct VideoStage
{
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    QPointer<VideoView> view;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    QPointer<VideoPlayerController> controller = new VideoPlayerController(owner.get());
    QSignalSpy started{controller.data(), &VideoPlayerController::firstFrame};
    // Frames of the scene, counted on the render thread: synchronised, swapped, and the number of
    // the synchronisation whose frame was swapped last.
    std::shared_ptr<std::atomic<int>> frames = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> syncs = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> swappedSync = std::make_shared<std::atomic<int>>(0);

    static constexpr const char *fullWindow = "VideoView { width: 640; height: 360 }";

    // `scene`: QML that is a VideoView or holds one.
    explicit VideoStage(QQmlEngine &engine, const char *scene = fullWindow)
    {
        window->setGeometry(0, 0, 640, 360);
        window->setColor(Qt::red);
        QObject::connect(
            window.get(), &QQuickWindow::afterSynchronizing, window.get(), [syncs = syncs] { ++*syncs; },
            Qt::DirectConnection);
        QObject::connect(
            window.get(), &QQuickWindow::frameSwapped, window.get(),
            [frames = frames, syncs = syncs, swappedSync = swappedSync] {
                ++*frames;
                *swappedSync = syncs->load();
            },
            Qt::DirectConnection);
        addView(engine, scene);
        window->show();
    }

    void addView(QQmlEngine &engine, const char *scene = fullWindow)
    {
        QQmlComponent component(&engine);
        component.setData(
            QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Templates as T\nimport Veloran\n")
                + scene,
            QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(window->contentItem());
        view = qobject_cast<VideoView *>(root);
        if (!view)
            view = root->findChild<VideoView *>();
        QVERIFY(view);
        view->setController(controller);
    }

    // Opens the stream and waits for its first picture.
    bool play(const QString &url)
    {
        const qsizetype before = started.size();
        controller->open(url);
        return started.size() > before || started.wait(TestTimeouts::scaled(streamTimeout));
    }

    // The window as it is on the screen, with the surfaces over it.
    QImage grab() const { return window->screen()->grabWindow(window->winId()).toImage(); }

    // Scene frames and pictures over a second of playing.
    QPair<int, int> framesAndPicturesInASecond() const
    {
        QSignalSpy pictures(controller.data(), &VideoPlayerController::pictureChanged);
        const int before = *frames;
        QTest::qWait(1000);
        return {*frames - before, int(pictures.size())};
    }
};

class TestVideoView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        TestEnvironment::registry().publish<MediaKit>(
            std::make_unique<MediaKitPlugin>(QStringLiteral(VELORAN_MEDIA_MODULE)));
        TestEnvironment::registry().publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
        qml_register_types_Veloran();
        _engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void init()
    {
        if (!_camera.isRunning())
            QVERIFY2(_camera.start(), qPrintable(_camera.errorText()));
    }

    void showsLiveFrames()
    {
        VideoStage stage(_engine);
        QVERIFY(QTest::qWaitForWindowExposed(stage.window.get()));
        stage.controller->open(_camera.url());
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Opening);
        QVERIFY(stage.started.wait(TestTimeouts::scaled(streamTimeout)));
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Playing);

        QImage first;
        TRY_VERIFY_WITHIN(showsTestPattern(first = stage.grab()), 3000);
        first.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_video_view-frame.png"));
        QImage later;
        TRY_VERIFY_WITHIN(showsTestPattern(later = stage.grab()) && changedShare(first, later) > 0.2, 3000);
        QVERIFY(showsTestPattern(later));
        QVERIFY2(changedShare(first, later) > 0.2, "the picture does not move");

        // A new picture costs the picture: it goes to the surface, and the scene draws no frame
        // for it.
        QCOMPARE(stage.view->output(), VideoView::Output::Surface);
        const auto [frames, pictures] = stage.framesAndPicturesInASecond();
        QVERIFY2(pictures >= 10, qPrintable(QString::number(pictures)));
        QVERIFY2(frames <= 1, qPrintable(QString::number(frames)));
    }

    void itemsOverThePictureStayOverIt_data()
    {
        QTest::addColumn<QByteArray>("cover");
        // A shade lets the picture through: the whole picture is tinted blue. Else the cover's
        // blue shows at (260, 140) of the picture.
        QTest::addColumn<bool>("shade");
        QTest::newRow("an item after the view") << QByteArray(R"(Rectangle {
                id: cover; visible: false; x: 200; y: 100; width: 120; height: 80; color: "blue"
            })") << false;
        QTest::newRow("a popup") << QByteArray(R"(Popup {
                id: cover; visible: false; x: 200; y: 100; width: 120; height: 80; padding: 0
                background: Rectangle { color: "blue" }
            })") << false;
        // Beside the picture: only its shade lies over it.
        QTest::newRow("a modal popup's shade") << QByteArray(R"(Popup {
                id: cover; visible: false; modal: true; x: 605; y: 300; width: 30; height: 30
                T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 1, 0.5) }
            })") << true;
    }

    // Whatever the scene draws over the view stays over the picture, a popup and a modal popup's
    // shade alone too: while it shows, the scene draws the pictures at the covered pace, and the
    // surface comes back once a frame without the cover is out, over the same picture.
    void itemsOverThePictureStayOverIt()
    {
        QFETCH(QByteArray, cover);
        QFETCH(bool, shade);
        const QByteArray scene
            = "Item { property alias cover: cover\n VideoView { width: 600; height: 338 }\n" + cover + "\n}";
        VideoStage stage(_engine, scene.constData());
        QVERIFY(stage.play(_camera.url()));
        TRY_COMPARE(stage.view->output(), VideoView::Output::Surface);
        QObject *shown = stage.view->parentItem()->property("cover").value<QObject *>();
        QVERIFY(shown);
        const auto coverShows = [&](const QImage &picture) {
            if (!shade)
                return picture.pixel(260, 140) == qRgb(0, 0, 255);
            for (int y = 0; y < 338; y += 8) {
                for (int x = 0; x < 600; x += 8) {
                    if (qBlue(picture.pixel(x, y)) < 120)
                        return false;
                }
            }
            return true;
        };

        shown->setProperty("visible", true);
        TRY_COMPARE(stage.view->output(), VideoView::Output::Scene);
        QImage picture;
        TRY_VERIFY_WITHIN(coverShows(picture = stage.grab()), 3000);
        QImage later;
        TRY_VERIFY_WITHIN(coverShows(later = stage.grab()) && changedShare(picture, later) > 0.1, 3000);
        // A frame of the whole window a picture would cost more than the picture: the covered pace.
        const auto [frames, pictures] = stage.framesAndPicturesInASecond();
        const int paced = 1000 / VistrelTimings::current().coveredPictureIntervalMs;
        QVERIFY2(frames >= 2 && frames <= paced + 2 && pictures >= 10,
            qPrintable(QStringLiteral("%1 frames, %2 pictures").arg(frames).arg(pictures)));

        // The surface shows once a frame made after the cover went has been swapped, and the
        // scene drew the picture in it: neither the picture over the cover nor black shows.
        const int syncsBefore = *stage.syncs;
        int swappedWhenShown = -1;
        QObject watch;
        connect(stage.view.data(), &VideoView::outputChanged, &watch, [&] {
            if (stage.view->output() == VideoView::Output::Surface)
                swappedWhenShown = *stage.swappedSync;
        });
        shown->setProperty("visible", false);
        TRY_COMPARE(stage.view->output(), VideoView::Output::Surface);
        QVERIFY2(
            swappedWhenShown > syncsBefore, qPrintable(QStringLiteral("%1 %2").arg(swappedWhenShown).arg(syncsBefore)));
        QVERIFY(showsTestPattern(stage.window->grabWindow().copy(0, 0, 600, 338)));
        TRY_VERIFY_WITHIN(!coverShows(picture = stage.grab()) && showsTestPattern(picture), 3000);
    }

    // Under an opaque cover nothing is drawn, and the stream plays on all the same.
    void coveredDrawsNothing()
    {
        VideoStage stage(_engine, "VideoView { width: 640; height: 360; covered: true }");
        QVERIFY(stage.play(_camera.url()));
        QCOMPARE(stage.view->output(), VideoView::Output::None);
        MediaPlayer *player = stage.controller->currentPlayer();
        const quint64 decoded = player->picturesDecoded();
        const auto [frames, pictures] = stage.framesAndPicturesInASecond();
        QCOMPARE(pictures, 0);
        QVERIFY2(frames <= 1, qPrintable(QString::number(frames)));
        QVERIFY(player->picturesDecoded() >= decoded + 10);
        QCOMPARE(stage.grab().pixel(320, 180), qRgb(0, 0, 0));

        stage.view->setCovered(false);
        TRY_VERIFY_WITHIN(showsTestPattern(stage.grab()), 3000);
    }

    // Anywhere in the scene, at a fraction of a pixel: the picture fills the view's whole pixels,
    // upright, leaves the rest of the window alone and stays under the items above it.
    void drawnInPlaceUnderLaterItems()
    {
        VideoStage stage(_engine, R"(Item {
            VideoView { x: 100.5; y: 40.25; width: 320; height: 180 }
            Rectangle { x: 340; y: 80; width: 90; height: 60; color: "blue" }
        })");
        QVERIFY(stage.play(_camera.url()));
        const QRect inner(101, 41, 319, 179);
        QImage picture;
        TRY_VERIFY_WITHIN(showsTestPattern((picture = stage.grab()).copy(inner.adjusted(0, 0, -90, 0))), 3000);

        for (const QPoint outside : {QPoint(98, 120), QPoint(423, 180), QPoint(260, 38), QPoint(260, 223)})
            QCOMPARE(picture.pixel(outside), qRgb(255, 0, 0));
        QCOMPARE(picture.pixel(380, 110), qRgb(0, 0, 255));
        for (int x = inner.left(); x <= inner.right(); ++x) {
            QVERIFY2(picture.pixel(x, inner.top()) != qRgb(255, 0, 0), "a gap at the top");
            QVERIFY2(picture.pixel(x, inner.bottom()) != qRgb(255, 0, 0), "a gap at the bottom");
        }
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            QVERIFY2(picture.pixel(inner.left(), y) != qRgb(255, 0, 0), "a gap on the left");
            QVERIFY2(picture.pixel(inner.right(), y) != qRgb(255, 0, 0), "a gap on the right");
        }
    }

    // In a frame drawn by the scene at fractional places, at any scale (the scaled runs): the
    // surface lies on exactly the pixels the scene gives the view. The frame's border shows whole
    // around it, and no pixel of the view is left to the scene's frame.
    void surfaceOnTheScenesPixels()
    {
        VideoStage stage(_engine, R"(Rectangle {
            x: 60.3; y: 30.7; width: 330.5; height: 190.1; radius: 10
            color: "black"; border.color: Qt.rgba(1, 0.5, 0, 1); border.width: 5
            VideoView { x: 5; y: 5; width: parent.width - 10; height: parent.height - 10 }
        })");
        QVERIFY(stage.play(_camera.url()));
        TRY_COMPARE(stage.view->output(), VideoView::Output::Surface);
        auto *surface = stage.window->findChild<QWindow *>();
        QVERIFY(surface);
        const QRect pixels = geometryOnTheXServer(surface);
        QVERIFY(!pixels.isEmpty());
        // The scene alone, without the surface over it.
        const QImage scene = stage.window->grabWindow();
        // The border's orange, alone or blended with the black inside at its edge; the test
        // pattern has no such colour.
        const auto border = [](QRgb pixel) {
            return qBlue(pixel) < 40 && qRed(pixel) > 100 && qGreen(pixel) > qRed(pixel) / 4
                && qGreen(pixel) < qRed(pixel) * 3 / 4;
        };
        const auto edgeAt = [&](QPoint outside, QPoint inside) {
            return border(scene.pixel(outside)) && !border(scene.pixel(inside));
        };
        // Clear of the rounded corners.
        const int margin = qCeil(8 * stage.window->effectiveDevicePixelRatio());
        for (int y = pixels.top() + margin; y < pixels.bottom() - margin; y += 3) {
            QVERIFY2(edgeAt({pixels.left() - 1, y}, {pixels.left(), y}), qPrintable(QString::number(y)));
            QVERIFY2(edgeAt({pixels.right() + 1, y}, {pixels.right(), y}), qPrintable(QString::number(y)));
        }
        for (int x = pixels.left() + margin; x < pixels.right() - margin; x += 3) {
            QVERIFY2(edgeAt({x, pixels.top() - 1}, {x, pixels.top()}), qPrintable(QString::number(x)));
            QVERIFY2(edgeAt({x, pixels.bottom() + 1}, {x, pixels.bottom()}), qPrintable(QString::number(x)));
        }
    }

    // Inside a clipping item (a page that scrolls): only the part of the picture within it shows.
    void clippedByTheItemsAround()
    {
        VideoStage stage(_engine, R"(Item {
            y: 100; width: 640; height: 260; clip: true
            VideoView { x: 100; y: -60; width: 320; height: 180 }
        })");
        QVERIFY(stage.play(_camera.url()));
        QImage picture;
        TRY_VERIFY_WITHIN((picture = stage.grab()).pixel(260, 150) != qRgb(255, 0, 0), 3000);
        QCOMPARE(picture.pixel(260, 70), qRgb(255, 0, 0));
        QCOMPARE(picture.pixel(260, 230), qRgb(255, 0, 0));
    }

    void pauseFreezesAndPlayResumes()
    {
        VideoStage stage(_engine);
        QVERIFY(stage.play(_camera.url()));

        stage.controller->pause();
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Paused);
        // The frames already decoded drain: the picture holds still for a while.
        QImage paused;
        QVERIFY(TestTimeouts::waitFor([&] {
            paused = stage.grab();
            return TestTimeouts::expectQuiet(300, [&] { return changedShare(paused, stage.grab()) == 0.0; });
        }));
        QUIET_COMPARE(changedShare(paused, stage.grab()), 0.0, 500);

        stage.controller->play();
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Playing);
        TRY_VERIFY_WITHIN(changedShare(paused, stage.grab()) > 0.2, 3000);
    }

    // A camera that goes away ends the stream; opening it again once it is back plays again.
    void droppedStreamEndsAndReopens()
    {
        VideoStage stage(_engine);
        QSignalSpy ended(stage.controller.data(), &VideoPlayerController::endOfFile);
        QSignalSpy errors(stage.controller.data(), &VideoPlayerController::errorOccurred);
        QVERIFY(stage.play(_camera.url()));

        _camera.stop();
        TRY_COMPARE_WITHIN(ended.size(), 1, streamTimeout);
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Ended);
        QCOMPARE(errors.size(), 0);

        QVERIFY2(_camera.start(), qPrintable(_camera.errorText()));
        stage.controller->play();
        QVERIFY(stage.play(_camera.url()));
        TRY_VERIFY_WITHIN(showsTestPattern(stage.grab()), 3000);
        QCOMPARE(errors.size(), 0);
    }

    void badAddressEndsOnce_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("cameraRunning");
        QTest::addColumn<bool>("stalledServer");
        const QString base = QStringLiteral("rtsp://%1:554").arg(cameraAddress);
        QTest::newRow("nothing listens") << base + QStringLiteral("/live/av0") << false << false;
        QTest::newRow("unknown stream") << base + QStringLiteral("/live/av9") << true << false;
        QTest::newRow("not an address") << QStringLiteral("camera without address") << true << false;
        // No picture within the stall rule's time from the open: ended, before the library's
        // network time-out would give an error.
        QTest::newRow("server never answers") << base + QStringLiteral("/live/av0") << false << true;
    }

    void badAddressEndsOnce()
    {
        QFETCH(QString, url);
        QFETCH(bool, cameraRunning);
        QFETCH(bool, stalledServer);
        if (!cameraRunning)
            _camera.stop();
        QTcpServer silent;
        if (stalledServer)
            QVERIFY(silent.listen(QHostAddress(cameraAddress), 554));

        VideoStage stage(_engine);
        int handled = 0;
        QVERIFY(stage.controller->subscribeToErrors(stage.owner.get(), [&handled](const QString &) { ++handled; }));
        // Every later start of the stream asks again; the one subscription stays.
        QVERIFY(!stage.controller->subscribeToErrors(stage.owner.get(), [&handled](const QString &) { ++handled; }));
        QSignalSpy errors(stage.controller.data(), &VideoPlayerController::errorOccurred);
        QSignalSpy ended(stage.controller.data(), &VideoPlayerController::endOfFile);
        stage.controller->open(url);

        if (stalledServer) {
            TRY_COMPARE_WITHIN(ended.size(), 1, VistrelTimings::current().stallTimeoutMs + 10000);
            QUIET_COMPARE(ended.size(), 1, 1500);
            QCOMPARE(errors.size(), 0);
            QCOMPARE(stage.controller->state(), VideoPlayerController::State::Ended);
            return;
        }
        QVERIFY(errors.wait(TestTimeouts::scaled(20000)));
        QUIET_COMPARE(errors.size(), 1, 1500);
        QCOMPARE(handled, 1);
        QCOMPARE(ended.size(), 0);
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Failed);
        QVERIFY(!stage.controller->errorText().isEmpty());
        QCOMPARE(errors.first().first().toString(), stage.controller->errorText());
    }

    void disposingFromTheErrorHandlerIsSafe()
    {
        _camera.stop();
        VideoStage stage(_engine);
        QSignalSpy playerChanges(stage.controller.data(), &VideoPlayerController::playerChanged);
        connect(stage.controller.data(), &VideoPlayerController::errorOccurred, stage.controller.data(),
            &VideoPlayerController::dispose);
        stage.controller->open(_camera.url());
        TRY_COMPARE_WITHIN(playerChanges.size(), 1, streamTimeout);
        QUIET_COMPARE(playerChanges.size(), 1, 200); // the view does not bring it back
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Idle);
        QVERIFY(!stage.controller->currentPlayer());
        QVERIFY(stage.controller->subscribeToErrors(stage.owner.get(), [](const QString &) {}));
        QUIET_COMPARE(playerChanges.size(), 1, 200);
    }

    // A new view (a page laid out again) takes up the stream as it plays; a new player (after
    // dispose) plays too.
    void newViewAndNewPlayerPlay()
    {
        VideoStage stage(_engine);
        QVERIFY(stage.play(_camera.url()));

        delete stage.view.data();
        TRY_COMPARE(stage.grab().pixel(320, 180), qRgb(255, 0, 0));
        stage.addView(_engine);
        TRY_VERIFY_WITHIN(showsTestPattern(stage.grab()), 3000);
        QCOMPARE(stage.started.size(), 1);

        stage.controller->dispose();
        QCOMPARE(stage.controller->state(), VideoPlayerController::State::Idle);
        QVERIFY(stage.play(_camera.url()));
        TRY_VERIFY_WITHIN(showsTestPattern(stage.grab()), 3000);
    }

    // A page that lays itself out again may make its new view before the old one goes, or keep
    // both and hide one. The pictures go to one view at a time, and the stream plays on.
    void aSecondViewTakesOver_data()
    {
        QTest::addColumn<bool>("hideFirst");
        QTest::newRow("first view destroyed") << false;
        QTest::newRow("first view hidden") << true;
    }

    void aSecondViewTakesOver()
    {
        QFETCH(bool, hideFirst);
        VideoStage stage(_engine);
        QVERIFY(stage.play(_camera.url()));
        QPointer<VideoView> first = stage.view;
        stage.addView(_engine);
        // The first view keeps the pictures meanwhile; the second one is black over it.
        QUIET_VERIFY(first->output() != VideoView::Output::None && stage.view->output() == VideoView::Output::None
                && stage.started.size() == 1,
            300);

        if (hideFirst)
            first->setVisible(false);
        else
            delete first.data();
        TRY_COMPARE(stage.view->output(), VideoView::Output::Surface);
        TRY_VERIFY_WITHIN(showsTestPattern(stage.grab()), 3000);
        QCOMPARE(stage.started.size(), 1);
    }

    void destroyingTheOwnerWhileFramesArrive()
    {
        VideoStage stage(_engine);
        QVERIFY(stage.play(_camera.url()));
        // Frames arrive a while.
        QUIET_COMPARE(stage.controller->state(), VideoPlayerController::State::Playing, 300);

        stage.owner.reset();
        QVERIFY(!stage.controller);
        QVERIFY(!stage.view->controller());
        // The view goes on drawing, now black, while the library winds down.
        TRY_COMPARE(stage.grab().pixel(320, 180), qRgb(0, 0, 0));
        const QImage picture = stage.grab();
        QCOMPARE(picture.pixel(320, 180), qRgb(0, 0, 0));
    }

    void destroyingTheViewThenTheOwner()
    {
        VideoStage stage(_engine);
        QVERIFY(stage.play(_camera.url()));

        delete stage.view.data();
        QUIET_COMPARE(stage.started.size(), 1, 100);
        stage.owner.reset();
        stage.window.reset();
        // The library winds down with nothing of the test left to reach.
        QUIET_VERIFY(!stage.controller, 300);
    }

private:
    QQmlEngine _engine;
    RtspTestCamera _camera{cameraAddress};
};

QTEST_MAIN(TestVideoView)
#include "tst_video_view.moc"
