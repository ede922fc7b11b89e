// Types a long name into the mixer's USB name editor, one key at a time as a keyboard delivers
// them, and reports what each edit costs as the name grows: the time from the key's delivery to
// the end of everything it set off (the editor, the page's bindings, the room record), and the
// frames drawn meanwhile. Run it on an X server (Xvfb) and the test environment (run-session).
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
#include <vector>

namespace {
constexpr int keys = 5000;
constexpr int band = 500;
const QHostAddress stationAddress(QStringLiteral("127.0.0.125"));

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
    QElapsedTimer all;
    all.start();
    QElapsedTimer clock;
    for (int key = 0; key < keys; ++key) {
        clock.start();
        QTest::keyClick(window, char('a' + key % 26));
        edits.push_back(double(clock.nsecsElapsed()) / 1e6);
        // What the edit set off: bindings, deferred work, a frame when one is due.
        QCoreApplication::processEvents();
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double total = double(all.nsecsElapsed()) / 1e6;
    const qsizetype stored = RoomSelection::instance()->deviceDetails().at(1).usbName.size();

    std::printf("characters typed: %d (name stored: %lld characters)\n", keys, qlonglong(stored));
    std::printf("total: %.0f ms, frames drawn meanwhile: %d\n", total, frames);
    std::printf("per edit, median: first %d keys %.3f ms, last %d keys %.3f ms\n", band,
        median({costs.begin(), costs.begin() + band}), band, median({costs.end() - band, costs.end()}));
    std::printf("per edit, worst: %.3f ms\n", *std::max_element(costs.begin(), costs.end()));
    std::printf("key handling alone, median: first %d keys %.3f ms, last %d keys %.3f ms\n", band,
        median({edits.begin(), edits.begin() + band}), band, median({edits.end() - band, edits.end()}));
    return stored >= keys ? 0 : 1;
}
