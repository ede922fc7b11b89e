// bench_camera [--seconds 30] [--repeats 5] [--no-option-table]
//
// The test camera's 1280x720 25 fps H.264 stream on loopback, played by the VideoView in the
// host's main window and by Debian's mpv with the same options: time to the first frame and CPU
// seconds while playing. Prints Markdown. Run it under tests/support/run-session (an X server).

#include "ItemPlayback.h"
#include "Measurements.h"
#include "MpvCliPlayback.h"
#include "linux/MainWindow.h"
#include "platform/Platform.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "support/RtspTestCamera.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {
const QString cameraAddress = QStringLiteral("127.0.0.169");

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QList<FirstFrameTimes> repeat(int times, const std::function<std::optional<FirstFrameTimes>()> &measure)
{
    QList<FirstFrameTimes> runs;
    for (int i = 0; i < times; ++i) {
        if (std::optional<FirstFrameTimes> run = measure())
            runs.append(*run);
    }
    return runs;
}

constexpr int streamFps = 25;

QString cpuLine(const QString &who, int round, const std::optional<SteadyRun> &run)
{
    if (!run)
        return QStringLiteral("| %1 | %2 | failed | | | |").arg(who).arg(round);
    return QStringLiteral("| %1 | %2 | %3 s | %4 s (%5 %) | %6 | %7 ms |")
        .arg(who)
        .arg(round)
        .arg(run->seconds, 0, 'f', 1)
        .arg(run->cpuSeconds, 0, 'f', 2)
        .arg(100 * run->cpuSeconds / run->seconds, 0, 'f', 0)
        .arg(run->picturesPerSecond(streamFps), 0, 'f', 1)
        .arg(run->cpuMsPerPicture(streamFps), 0, 'f', 1);
}

QString ratioLine(const QString &what, const QList<double> &item, const QList<double> &mpv, const QString &unit)
{
    if (item.isEmpty() || mpv.isEmpty() || Measurements::median(mpv) <= 0)
        return QStringLiteral("%1: n/a").arg(what);
    return QStringLiteral("%1: VideoView %2 %4, mpv %3 %4: %5x")
        .arg(what)
        .arg(Measurements::median(item), 0, 'f', 2)
        .arg(Measurements::median(mpv), 0, 'f', 2)
        .arg(unit)
        .arg(Measurements::median(item) / Measurements::median(mpv), 0, 'f', 2);
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    VideoOutputPlugin::selectSceneGraphBackend();
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Length of the CPU run."), QStringLiteral("s"),
        QStringLiteral("30")});
    parser.addOption({QStringLiteral("repeats"), QStringLiteral("Openings measured for the first frame."),
        QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("cpu-runs"), QStringLiteral("CPU runs of each player, taken in turns."),
        QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("no-option-table"), QStringLiteral("Skip mpv's per-option start times.")});
    parser.process(application);
    const int seconds = parser.value(QStringLiteral("seconds")).toInt();
    const int repeats = parser.value(QStringLiteral("repeats")).toInt();
    const int cpuRuns = parser.value(QStringLiteral("cpu-runs")).toInt();

    PluginRegistry plugins;
    MainWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    plugins.publish<MediaKit>(std::make_unique<MediaKitPlugin>(VELORAN_MEDIA_MODULE));
    plugins.publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
    Platform::setRegistry(&plugins);
    window.view()->setGeometry(0, 0, 1280, 720);
    window.view()->show();

    RtspTestCamera camera(cameraAddress);
    if (!camera.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(camera.errorText()));
        return 1;
    }
    const QString url = camera.url();
    ItemPlayback item(window.view());
    MpvCliPlayback mpv(QDir::temp().filePath(QStringLiteral("bench_camera-mpv.log")));
    const QStringList options = MpvCliPlayback::moduleOptions();

    const QList<FirstFrameTimes> itemStarts = repeat(repeats, [&] { return item.firstFrame(url); });
    const QList<FirstFrameTimes> mpvStarts = repeat(repeats, [&] { return mpv.firstFrame(options, url); });
    out() << "## First frame (" << repeats << " openings each, median and max)\n\n"
          << "| player | creation to first frame | open to first frame ready | open to first frame shown |\n"
          << "|---|---|---|---|\n"
          << "| VideoView | " << Measurements::summary(itemStarts, &FirstFrameTimes::fromCreationMs) << " | "
          << Measurements::summary(itemStarts, &FirstFrameTimes::fromOpenMs) << " | "
          << Measurements::summary(itemStarts, &FirstFrameTimes::shownFromOpenMs) << " |\n"
          << "| mpv | " << Measurements::summary(mpvStarts, &FirstFrameTimes::fromCreationMs) << " | "
          << Measurements::summary(mpvStarts, &FirstFrameTimes::fromOpenMs) << " | |\n\n";
    out().flush();

    out() << "## CPU while playing (" << seconds << " s after the first frame, runs in turns)\n\n"
          << "| player | run | played | CPU | pictures/s | CPU per picture |\n|---|---|---|---|---|---|\n";
    QList<double> itemCpu;
    QList<double> mpvCpu;
    QList<double> itemPerPicture;
    QList<double> mpvPerPicture;
    for (int round = 1; round <= cpuRuns; ++round) {
        const std::optional<SteadyRun> itemRun = item.play(url, seconds);
        const std::optional<SteadyRun> mpvRun = mpv.play(options, url, seconds);
        out() << cpuLine(QStringLiteral("VideoView"), round, itemRun) << "\n"
              << cpuLine(QStringLiteral("mpv"), round, mpvRun) << "\n";
        out().flush();
        if (itemRun) {
            itemCpu.append(itemRun->cpuSeconds);
            itemPerPicture.append(itemRun->cpuMsPerPicture(streamFps));
        }
        if (mpvRun) {
            mpvCpu.append(mpvRun->cpuSeconds);
            mpvPerPicture.append(mpvRun->cpuMsPerPicture(streamFps));
        }
    }
    out() << "\n"
          << ratioLine(QStringLiteral("Median CPU"), itemCpu, mpvCpu, QStringLiteral("s")) << "\n\n"
          << ratioLine(QStringLiteral("Median CPU per picture"), itemPerPicture, mpvPerPicture, QStringLiteral("ms"))
          << "\n\n";
    out().flush();

    if (!parser.isSet(QStringLiteral("no-option-table"))) {
        const QStringList base{QStringLiteral("--hwdec=no"), QStringLiteral("--aid=no")};
        const QList<QPair<QString, QStringList>> variants = {
            {QStringLiteral("no latency options"), base},
            {QStringLiteral("--rtsp-transport=tcp"), base + QStringList{QStringLiteral("--rtsp-transport=tcp")}},
            {QStringLiteral("--cache=no"), base + QStringList{QStringLiteral("--cache=no")}},
            {QStringLiteral("--untimed"), base + QStringList{QStringLiteral("--untimed")}},
            {QStringLiteral("--profile=low-latency"), base + QStringList{QStringLiteral("--profile=low-latency")}},
            {QStringLiteral("all of the module's options"), options},
        };
        out() << "## What helps: mpv's open to first frame ready by option (" << repeats << " openings each)\n\n"
              << "| options | open to first frame ready |\n|---|---|\n";
        for (const auto &[name, variant] : variants) {
            const QList<FirstFrameTimes> starts = repeat(repeats, [&] { return mpv.firstFrame(variant, url); });
            out() << "| " << name << " | " << Measurements::summary(starts, &FirstFrameTimes::fromOpenMs) << " |\n";
            out().flush();
        }
    }
    return 0;
}
