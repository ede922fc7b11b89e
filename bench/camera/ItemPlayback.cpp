/*
 * Plays a stream through a VideoPlayerController and a VideoView in the given window and times it
 * from inside this process. Each measurement builds its own Session, which starts its clock and
 * connects its handlers before open() gives the command, so that no signal comes too early to be
 * stamped. The handlers record the times and counts that firstFrame() and play() read once open()
 * has returned true. All waiting goes through a nested event loop, which keeps the window and the
 * player working meanwhile.
 */
#include "ItemPlayback.h"

#include "ProcessUsage.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {
// Runs the event loop until `done` holds or the time is up. (It sleeps between checks, so that the
// bench itself costs no CPU worth counting.)
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(5);
    // A condition that already holds returns at once, without entering the loop.
    if (!done())
        loop.exec();
    // Asked afresh, so a condition that came true just as the time ran out still counts. `done` is
    // therefore called repeatedly and must bear that.
    return done();
}

std::optional<double> cpuOfThisProcess()
{
    const std::optional<ProcessUsage> usage = ProcessUsage::of(QCoreApplication::applicationPid());
    return usage ? std::optional<double>(usage->cpuSeconds) : std::nullopt;
}

// One opening of the page: the owner, its player controller and the view, and the clocks.
struct Session
{
    QElapsedTimer clock;
    std::unique_ptr<QObject> owner;
    VideoPlayerController *controller = nullptr;
    std::unique_ptr<VideoView> view;
    qint64 openedNs = 0;
    qint64 readyNs = 0;
    qint64 shownNs = 0;
    bool counting = false;
    int pictures = 0;
    // Atomic, since the render thread counts up while play() reads it from its own thread.
    std::atomic<int> frames{0};
    QMetaObject::Connection swaps;

    Session(QQuickWindow *window, const QRect &place)
    {
        clock.start();
        owner = std::make_unique<QObject>();
        controller = new VideoPlayerController(owner.get());
        view = std::make_unique<VideoView>(window->contentItem());
        view->setPosition(place.topLeft());
        view->setSize(place.size());
        view->setController(controller);
        QObject::connect(
            controller, &VideoPlayerController::firstFrame, controller, [this] { readyNs = clock.nsecsElapsed(); });
        // After the view's own handler: the picture has been shown.
        QObject::connect(controller, &VideoPlayerController::pictureChanged, controller, [this] {
            // A picture change before firstFrame is not stamped, so a set shownNs implies a set
            // readyNs. firstFrame() relies on this when it subtracts.
            if (readyNs && !shownNs)
                shownNs = clock.nsecsElapsed();
            if (counting)
                ++pictures;
        });
        // Frames of the scene, reported on the render thread.
        swaps = QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { ++frames; }, Qt::DirectConnection);
    }

    ~Session()
    {
        // This connection has the window as its context, which outlives the session, and its
        // handler uses `this`: it has to be cut by hand, before the members go.
        QObject::disconnect(swaps);
        // The view goes first, because it was given the controller, which the owner deletes as its
        // child.
        view.reset();
        owner.reset();
        // Lets the render thread drop the renderer and the library wind down.
        waitFor([] { return false; }, 300);
    }

    bool open(const QString &url)
    {
        openedNs = clock.nsecsElapsed();
        controller->open(url);
        return waitFor([this] { return shownNs != 0; }, 10000);
    }
};
} // namespace

std::optional<FirstFrameTimes> ItemPlayback::firstFrame(const QString &url)
{
    Session session(_window, _place);
    if (!session.open(url))
        return std::nullopt;
    FirstFrameTimes times;
    // The clock started before the controller was made, so this includes the construction. With
    // the open at 40 ms and the frame ready at 240 ms, this is 240 and fromOpenMs is 200.
    times.fromCreationMs = double(session.readyNs) / 1e6;
    times.fromOpenMs = double(session.readyNs - session.openedNs) / 1e6;
    times.shownFromOpenMs = double(session.shownNs - session.openedNs) / 1e6;
    return times;
}

std::optional<SteadyRun> ItemPlayback::play(const QString &url, int seconds)
{
    Session session(_window, _place);
    if (!session.open(url))
        return std::nullopt;
    const std::optional<double> before = cpuOfThisProcess();
    // The counter has run since the session was made, so the stretch's own frames are a
    // difference.
    const int framesBefore = session.frames;
    QElapsedTimer stretch;
    stretch.start();
    session.counting = true;
    // The predicate ends the wait; the extra second keeps the timeout from cutting the stretch
    // short.
    waitFor([&] { return stretch.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    session.counting = false;
    const std::optional<double> after = cpuOfThisProcess();
    // A stream that is no longer playing at the end gives no result, rather than figures from a
    // partly idle stretch.
    if (!before || !after || session.controller->state() != VideoPlayerController::State::Playing)
        return std::nullopt;
    SteadyRun run;
    run.seconds = double(stretch.elapsed()) / 1000;
    run.cpuSeconds = *after - *before;
    run.picturesShown = session.pictures;
    run.sceneFrames = session.frames - framesBefore;
    return run;
}
