// Types a long name into the mixer's USB name editor (Qt Quick Controls' own text field on the
// mixer page), one key at a time as a keyboard delivers them, and reports what each edit costs as
// the name grows: the time from the key's delivery to the end of everything it set off (the
// field, the page's bindings, the room record), at 1,000 and at 5,000 characters among others,
// and the frames drawn meanwhile. Run it on an X server (Xvfb) and the test environment
// (run-session).
#include "MixerBenchPage.h"
#include "support/QmlHarness.h"
#include "view_models/session/RoomSelection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
constexpr int keys = 5000;
constexpr int band = 500;
// The keys whose median cost is given at a length: the 100 that bring the name to it.
constexpr int lengthBand = 100;
const QHostAddress stationAddress(QStringLiteral("127.0.0.125"));

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    MixerBenchPage page(stationAddress);
    const bool opened = page.open("bench_mixer_typing", [] {
        RoomListModel room(QStringLiteral("Ana"), QStringLiteral("Lab"), QStringLiteral("School, Lab"),
            QStringLiteral("RQ-2K"), {}, 31);
        RoomSelection::instance()->editDeviceDetails([&](QList<RoomListModel> &rooms) { rooms = {room, room}; });
        RoomSelection::instance()->setSelectedIndex(1);
    });
    if (!opened)
        return 1;
    QmlHarness &harness = page.harness();
    QQuickItem *editor = harness.find(QStringLiteral("usbLabel"))->findChild<QQuickItem *>("rowEditor");
    QQuickWindow *window = harness.window();
    editor->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_End);

    int frames = 0;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&] { ++frames; }, Qt::DirectConnection);
    std::vector<double> costs;
    costs.reserve(keys);
    // The key's own handling (the editor, the bindings, the room record), apart from the frame.
    std::vector<double> edits;
    edits.reserve(keys);
    // The GUI thread's own processor time for each edit: on a shared machine the wall-clock time
    // also holds the waits for a processor.
    std::vector<double> cpu;
    cpu.reserve(keys);
    QElapsedTimer all;
    all.start();
    QElapsedTimer clock;
    for (int key = 0; key < keys; ++key) {
        const double cpuBefore = threadCpuMs();
        clock.start();
        QTest::keyClick(window, char('a' + key % 26));
        edits.push_back(double(clock.nsecsElapsed()) / 1e6);
        // What the edit set off: bindings, deferred work, a frame when one is due.
        QCoreApplication::processEvents();
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuBefore);
    }
    const double total = double(all.nsecsElapsed()) / 1e6;
    const qsizetype stored = RoomSelection::instance()->deviceDetails().at(1).usbName.size();

    std::printf("characters typed: %d (name stored: %lld characters)\n", keys, qlonglong(stored));
    std::printf("total: %.0f ms, frames drawn meanwhile: %d\n", total, frames);
    std::printf("per edit, median: first %d keys %.3f ms, last %d keys %.3f ms\n", band,
        median({costs.begin(), costs.begin() + band}), band, median({costs.end() - band, costs.end()}));
    for (const int length : {1000, 5000})
        std::printf("per edit at %d characters (median of the %d keys up to it): %.3f ms\n", length, lengthBand,
            median({costs.begin() + (length - lengthBand), costs.begin() + length}));
    for (const int length : {1000, 5000})
        std::printf("GUI thread's processor time per edit at %d characters (median): %.3f ms\n", length,
            median({cpu.begin() + (length - lengthBand), cpu.begin() + length}));
    std::printf("per edit, worst: %.3f ms\n", *std::max_element(costs.begin(), costs.end()));
    std::printf("key handling alone, median: first %d keys %.3f ms, last %d keys %.3f ms\n", band,
        median({edits.begin(), edits.begin() + band}), band, median({edits.end() - band, edits.end()}));
    return stored >= keys ? 0 : 1;
}
