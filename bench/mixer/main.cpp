// Drags the mixer's Speakers slider across its whole range in 300 pointer moves, as a window
// system would deliver them, against a base station on loopback, and reports the datagrams that
// reached the base station and the frame times while dragging. Run it on an X server (Xvfb) and
// the test environment (run-session) so that the page renders as it does for a teacher.
#include "MixerBenchPage.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeBaseStationUdp.h"
#include "support/QmlHarness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int steps = 300;
const QHostAddress stationAddress(QStringLiteral("127.0.0.244"));

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    MixerBenchPage page(stationAddress);
    if (!page.open("bench_mixer"))
        return 1;
    FakeBaseStationUdp &station = page.station();
    QmlHarness &harness = page.harness();
    station.clear();

    QQuickItem *slider = harness.find(QStringLiteral("speakersRow"))->findChild<QQuickItem *>("rowSlider");
    QQuickWindow *window = harness.window();
    QElapsedTimer clock;
    std::vector<qint64> swaps;
    // From the start of a frame's synchronisation to its swap: what drawing the page costs.
    std::vector<double> work;
    qint64 frameStart = -1;
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window, [&] { frameStart = clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            swaps.push_back(clock.nsecsElapsed());
            if (frameStart >= 0)
                work.push_back(double(swaps.back() - frameStart) / 1e6);
            frameStart = -1;
        },
        Qt::DirectConnection);

    const double y = slider->height() / 2;
    const QPoint start = slider->mapToScene({2, y}).toPoint();
    const double span = slider->width() - 4;
    clock.start();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= steps; ++step) {
        const QPoint point = slider->mapToScene({2 + span * step / steps, y}).toPoint();
        QTest::mouseMove(window, point);
        // A pointer reports at about the display's rate: 60 moves a second.
        QTest::qWait(16);
    }
    const qint64 dragEnded = clock.nsecsElapsed();
    QTest::mouseRelease(window, Qt::LeftButton, {}, slider->mapToScene({2 + span, y}).toPoint());
    QTest::qWait(500);

    qsizetype levelCommands = 0;
    qsizetype queries = 0;
    for (const QByteArray &payload : station.payloads()) {
        if (payload.startsWith("#AUD1[M0,V"))
            ++levelCommands;
        else if (payload == "#AUD1[];")
            ++queries;
    }

    std::vector<double> intervals;
    for (size_t i = 1; i < swaps.size(); ++i) {
        if (swaps[i] <= dragEnded)
            intervals.push_back(double(swaps[i] - swaps[i - 1]) / 1e6);
    }
    const double worst = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
    const auto over = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 32; });

    std::printf("pointer moves: %d (plus press and release)\n", steps);
    std::printf("datagrams at the base station: %lld (level commands %lld, master queries %lld)\n",
        qlonglong(station.received().size()), qlonglong(levelCommands), qlonglong(queries));
    std::printf("frames while dragging: %zu\n", intervals.size() + 1);
    std::printf("frame interval ms: median %.1f, 95th %.1f, 99th %.1f, worst %.1f; over 32 ms: %lld\n",
        percentile(intervals, 0.5), percentile(intervals, 0.95), percentile(intervals, 0.99), worst, qlonglong(over));
    std::printf("frame work ms (synchronise to swap): median %.1f, 95th %.1f, worst %.1f\n", percentile(work, 0.5),
        percentile(work, 0.95), work.empty() ? 0 : *std::max_element(work.begin(), work.end()));
    ControllerRegistry::instance()->clearForTesting();
    return 0;
}
