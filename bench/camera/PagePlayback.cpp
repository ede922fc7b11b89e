#include "PagePlayback.h"

#include "ProcessUsage.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/WindowDriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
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
// Between a close of the cover and its opening again.
constexpr int reopenMs = 500;

// Mean brightness (0 to 255) of the region, on a coarse grid.
double brightness(const QImage &picture, const QRect &region)
{
    const QRect inside = region & picture.rect();
    double sum = 0;
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); y += 4) {
        for (int x = inside.left(); x <= inside.right(); x += 4) {
            sum += qGray(picture.pixel(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}
} // namespace

QRect PagePlayback::beside(const QImage &window) const
{
    // The still part of the page, right of the picture, which a cover's shade darkens.
    return QRect(_layout.video.right() + 10, 0, window.width() - _layout.video.right() - 10, window.height());
}

bool PagePlayback::openCover(Cover cover, const QImage &uncovered) const
{
    if (cover == Cover::Help) {
        _window.tap(_layout.help);
    } else {
        // Held past the preset button's long press.
        _window.press(_layout.firstPreset);
        QTest::qWait(longPressMs);
        _window.release();
    }
    const QRect still = beside(uncovered);
    return _window.waitUntil(
        [&](const QImage &now) { return PictureCompare::distance(uncovered.copy(still), now.copy(still)) > 10; },
        QStringLiteral("camera-covered"));
}

bool PagePlayback::closeCover(const QImage &uncovered, Visit &visit) const
{
    const QRect still = beside(uncovered);
    // A look through the cover must not find the whole test pattern, or the counts below mean nothing.
    if (CameraEndToEnd::showsTestPattern(_window.picture(QStringLiteral("camera-covered")), _layout.video)) {
        std::fprintf(stderr, "bench_camera: the test pattern shows whole through the cover\n");
        return false;
    }
    // The tap goes on beside the looks, which begin before it: one look a grab.
    const QPoint at = QPointF(4, _layout.video.center().y()).toPoint();
    QProcess tap;
    tap.start(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), _window.id(), QString::number(at.x()),
            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    ++visit.closes;
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer deadline(firstPictureTimeoutMs);
    bool shown = false;
    while (!shown && !deadline.hasExpired()) {
        const QImage now = _window.picture(QStringLiteral("camera-closing"));
        const bool covered = PictureCompare::distance(uncovered.copy(still), now.copy(still)) > 10;
        const bool live = CameraEndToEnd::showsTestPattern(now, _layout.video);
        ++visit.closingLooks;
        if (!covered && live)
            shown = true;
        else if (covered && live)
            ++visit.pictureOverCover;
        else if (!covered && brightness(now, _layout.video) < 8)
            ++visit.blackPicture;
        // The fakes in this process answer meanwhile.
        QCoreApplication::processEvents();
    }
    visit.closingMs += double(clock.nsecsElapsed()) / 1e6;
    tap.waitForFinished(5'000);
    return shown;
}

std::optional<PagePlayback::Visit> PagePlayback::visit(int seconds, Cover cover, int closes)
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

    const QImage uncovered = shown;
    if (cover != Cover::None) {
        if (!openCover(cover, uncovered)) {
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

    for (int close = 0; cover != Cover::None && close < closes; ++close) {
        // Each close but the last is followed by an opening again, a moment later.
        if (!closeCover(uncovered, visit)
            || (close + 1 < closes && !(QTest::qWait(reopenMs), openCover(cover, uncovered)))) {
            std::fprintf(stderr, "bench_camera: the cover did not close or open again\n");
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
