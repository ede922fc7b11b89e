#include "PagePlayback.h"

#include "ProcessUsage.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/WindowDriver.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int firstPictureTimeoutMs = 30'000;
// A look at the window this often while waiting for the picture: the figure's resolution.
constexpr int lookMs = 20;
// The home screen's own steps after a return (its level query, the freed page) are over.
constexpr int settleMs = 3'000;
// Past the preset button's long press (800 ms).
constexpr int longPressMs = 1'200;
} // namespace

bool PagePlayback::openCover(Cover cover, const QImage &shown) const
{
    if (cover == Cover::Help) {
        _window.tap(_layout.help);
    } else {
        // Held past the preset button's long press.
        _window.press(_layout.firstPreset);
        QTest::qWait(longPressMs);
        _window.release();
    }
    // The still part of the page, beside the picture, darkens under the cover's shade.
    const QRect beside(_layout.video.right() + 10, 0, shown.width() - _layout.video.right() - 10, shown.height());
    return _window.waitUntil(
        [&](const QImage &now) { return PictureCompare::distance(shown.copy(beside), now.copy(beside)) > 10; },
        QStringLiteral("camera-covered"));
}

std::optional<PagePlayback::Visit> PagePlayback::visit(int seconds, Cover cover)
{
    const qint64 pid = _program.pid();
    const std::optional<ProcessUsage> home = ProcessUsage::of(pid);
    if (!home)
        return std::nullopt;
    Visit visit;
    visit.homeRssMiB = home->rssMiB;
    visit.homeAnonMiB = home->rssAnonMiB;

    QElapsedTimer clock;
    clock.start();
    _window.tap(_layout.cameraButton);
    const QDeadlineTimer deadline(firstPictureTimeoutMs);
    QImage shown;
    while (!CameraEndToEnd::showsTestPattern(shown = _window.picture(QStringLiteral("camera")), _layout.video)) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "bench_camera: no picture on the camera page\n%s\n", _program.tail().constData());
            return std::nullopt;
        }
        QTest::qWait(lookMs);
    }
    visit.firstPictureMs = double(clock.nsecsElapsed()) / 1e6;

    if (cover != Cover::None) {
        if (!openCover(cover, shown)) {
            std::fprintf(stderr, "bench_camera: the cover did not open\n");
            return std::nullopt;
        }
        shown = _window.picture(QStringLiteral("camera-covered"));
    }
    if (seconds > 0) {
        const std::optional<ProcessUsage> before = ProcessUsage::of(pid);
        QElapsedTimer stretch;
        stretch.start();
        // The fakes in this process go on answering meanwhile.
        QTest::qWait(seconds * 1000);
        const std::optional<ProcessUsage> after = ProcessUsage::of(pid);
        const QImage later = _window.picture(QStringLiteral("camera-later"));
        if (!before || !after || CameraEndToEnd::changedShare(shown, later, _layout.video) < 0.1) {
            std::fprintf(stderr, "bench_camera: the picture did not move on the camera page\n");
            return std::nullopt;
        }
        visit.seconds = double(stretch.elapsed()) / 1000;
        visit.cpuSeconds = after->cpuSeconds - before->cpuSeconds;
        visit.openRssMiB = after->rssMiB;
    } else if (const std::optional<ProcessUsage> open = ProcessUsage::of(pid)) {
        visit.openRssMiB = open->rssMiB;
    }

    if (cover != Cover::None) {
        // A tap beside the help or the dialog closes it.
        _window.tap(QPointF(4, _layout.video.center().y()));
        if (!_window.waitUntil([&](const QImage &now) { return CameraEndToEnd::showsTestPattern(now, _layout.video); },
                QStringLiteral("camera-uncovered"))) {
            std::fprintf(stderr, "bench_camera: the cover did not close\n");
            return std::nullopt;
        }
    }
    _window.tap(_layout.back);
    if (!_window.waitUntilShows(_home, shown, QStringLiteral("home-again"))) {
        std::fprintf(stderr, "bench_camera: the camera page did not close\n");
        return std::nullopt;
    }
    QTest::qWait(settleMs);
    const std::optional<ProcessUsage> after = ProcessUsage::of(pid);
    if (!after)
        return std::nullopt;
    visit.afterRssMiB = after->rssMiB;
    visit.afterAnonMiB = after->rssAnonMiB;
    return visit;
}
