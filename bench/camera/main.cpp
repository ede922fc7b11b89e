// bench_camera [--seconds 30] [--runs 3] [--visits 20] [--covered] [--closes 5] [--bare-view] [--option-table]
//              [--program PATH]
//
// The camera page of the real program (Veloran, signed in to a room whose base station and
// camera are loopback fakes, the camera's video the RTSP test camera's 1280x720 25 fps H.264
// stream) opened from the home screen as a teacher opens it, against Debian's mpv playing the same
// stream with the same options at the picture's size and at the window's size: the time from the
// tap to the first picture on the screen, the CPU while the page plays, and the program's memory
// on the home screen after each visit. With --covered, also the page with its help and with a
// preset's dialog over the picture (the scene then draws the pictures), and what the window shows
// as each is closed (--closes times a visit); with --bare-view, the
// VideoView alone in an empty window of this process. Prints Markdown. Run it under
// tests/support/run-session (an X server).

#include "CameraEndToEnd.h"
#include "ItemPlayback.h"
#include "Measurements.h"
#include "MpvCliPlayback.h"
#include "PagePlayback.h"
#include "platform/Platform.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "support/BaseStationFixture.h"
#include "support/FakeCamera.h"
#include "support/ProgramRunner.h"
#include "support/RtspTestCamera.h"
#include "support/TestEnvironment.h"
#include "support/WindowDriver.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
const QHostAddress cameraAddress(QStringLiteral("127.0.0.167"));
const QHostAddress stationAddress(QStringLiteral("127.0.0.168"));
// Nobody serves it: the pages laid out here have a room that answers nothing.
const QString silentAddress = QStringLiteral("127.0.0.170");
// cpuLine hands this to picturesPerSecond, so it has to stay equal to the rate of the test
// camera's stream.
constexpr int streamFps = 25;

// One stream for the whole run, made at the first call. It buffers, so finished rows may stay
// unseen during the long runs until flush() is called.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A measurement that fails is dropped and not tried again, so the list can be shorter than
// `times`, or empty. Callers must not take its size for the number of openings.
QList<FirstFrameTimes> repeat(int times, const std::function<std::optional<FirstFrameTimes>()> &measure)
{
    QList<FirstFrameTimes> runs;
    for (int i = 0; i < times; ++i) {
        if (std::optional<FirstFrameTimes> run = measure())
            runs.append(*run);
    }
    return runs;
}

// One row of the six-column CPU tables. A failed run still fills all six cells, which keeps the
// Markdown table whole.
QString cpuLine(const QString &who, int round, const std::optional<SteadyRun> &run)
{
    if (!run)
        return QStringLiteral("| %1 | %2 | failed | | | |").arg(who).arg(round);
    // A rate of zero or less is no measured figure here and is written as "(all)".
    const QString rate = run->picturesPerSecond(streamFps) > 0
        ? QString::number(run->picturesPerSecond(streamFps), 'f', 1)
        : QStringLiteral("(all)");
    // The share is of one core: 1.5 CPU seconds in a run of 30 s give 100 * 1.5 / 30 = 5.0 %, and
    // a process with several busy threads can pass 100 %. A negative count of scene frames leaves
    // its cell empty.
    return QStringLiteral("| %1 | %2 | %3 s | %4 s (%5 %) | %6 | %7 |")
        .arg(who)
        .arg(round)
        .arg(run->seconds, 0, 'f', 1)
        .arg(run->cpuSeconds, 0, 'f', 2)
        .arg(100 * run->cpuSeconds / run->seconds, 0, 'f', 1)
        .arg(rate)
        .arg(run->sceneFrames >= 0 ? QString::number(run->sceneFrames) : QString());
}

QString signedMiB(double value)
{
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 1);
}

// Compares medians, so one disturbed run hardly moves the result, and the lists may differ in
// length after failures. Medians of 2 and 4 CPU seconds give "0.50x". With no successful run on
// either side, or a median of zero to divide by, it gives "n/a".
QString ratio(const QList<double> &mine, const QList<double> &theirs)
{
    if (mine.isEmpty() || theirs.isEmpty() || Measurements::median(theirs) <= 0)
        return QStringLiteral("n/a");
    return QStringLiteral("%1x").arg(Measurements::median(mine) / Measurements::median(theirs), 0, 'f', 2);
}

// A player that takes its turn in each round. `cpu` gathers the CPU seconds of its successful runs
// only.
struct Player
{
    QString name;
    // The closures set up in main hold references to its locals, so a Player must not outlive
    // them.
    std::function<std::optional<SteadyRun>()> play;
    QList<double> cpu;
};

// Plays in this process, so main publishes the media and video output plugins before the call.
// `mpv` should be the player made for the size of `picture`, or the two would draw different
// amounts of pixels.
void bareView(const QString &url, const QSize &windowSize, const QRect &picture, int seconds, int runs, int repeats,
    MpvCliPlayback &mpv)
{
    QQuickWindow window;
    window.setGeometry(QRect(QPoint(0, 0), windowSize));
    window.show();
    // Qt Quick draws nothing in a window that is not exposed, so no first picture could come. The
    // section is then left out without a message, and main goes on.
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    // Declared after the window, so it is destroyed before the window it plays in.
    ItemPlayback item(&window, picture);
    const QList<FirstFrameTimes> starts = repeat(repeats, [&] { return item.firstFrame(url); });
    out() << "## The VideoView alone in an empty " << windowSize.width() << " x " << windowSize.height()
          << " window of this process\n\n"
          << "First picture (" << repeats << " openings): creation to first picture "
          << Measurements::summary(starts, &FirstFrameTimes::fromCreationMs) << ", open to first picture shown "
          << Measurements::summary(starts, &FirstFrameTimes::shownFromOpenMs) << "\n\n"
          << "| player | run | played | CPU | pictures/s | scene frames |\n|---|---|---|---|---|---|\n";
    QList<double> itemCpu;
    QList<double> mpvCpu;
    // The two players alternate within each round, so a slow change in the machine's load falls on
    // both and not on one of them.
    for (int round = 1; round <= runs; ++round) {
        const std::optional<SteadyRun> itemRun = item.play(url, seconds);
        const std::optional<SteadyRun> mpvRun = mpv.play(MpvCliPlayback::moduleOptions(), url, seconds);
        out() << cpuLine(QStringLiteral("VideoView"), round, itemRun) << "\n"
              << cpuLine(QStringLiteral("mpv"), round, mpvRun) << "\n";
        out().flush();
        if (itemRun)
            itemCpu.append(itemRun->cpuSeconds);
        if (mpvRun)
            mpvCpu.append(mpvRun->cpuSeconds);
    }
    // ratio() ends in "x", so the line reads like "VideoView 1.20x mpv's".
    out() << "\nMedian CPU: VideoView " << ratio(itemCpu, mpvCpu) << " mpv's\n\n";
}
} // namespace

// The exit code is 2 when the surroundings are not there (tools, listening fakes), 1 when the
// program or one of its pages fails, and 0 at the end. Sections already printed stay valid after a
// late failure, since each is written as soon as its figures are known.
int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Length of each CPU run."), QStringLiteral("s"),
        QStringLiteral("30")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("CPU runs of each player, taken in turns."),
        QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("visits"), QStringLiteral("Visits of the camera page in all (memory)."),
        QStringLiteral("n"), QStringLiteral("20")});
    parser.addOption({QStringLiteral("covered"),
        QStringLiteral("Also runs with the help and with a preset's dialog over the picture.")});
    parser.addOption({QStringLiteral("closes"), QStringLiteral("Closes of each cover a visit, with --covered."),
        QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("bare-view"), QStringLiteral("Also the VideoView alone in a window.")});
    parser.addOption({QStringLiteral("option-table"), QStringLiteral("Also mpv's start time by option.")});
    parser.addOption({QStringLiteral("program"), QStringLiteral("Another build's Veloran (an earlier one, say)."),
        QStringLiteral("path")});
    // process() ends this program by itself on an unknown option, so the code below sees only
    // options declared above.
    parser.process(application);
    const int seconds = parser.value(QStringLiteral("seconds")).toInt();
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    const int visits = parser.value(QStringLiteral("visits")).toInt();
    const bool coveredRuns = parser.isSet(QStringLiteral("covered"));
    // At least one close: 0, a negative number or text that toInt cannot read (which gives 0) all
    // become 1.
    const int closes = std::max(1, parser.value(QStringLiteral("closes")).toInt());
    // Checked before anything is started, so a missing tool is reported at once and not after a
    // wait for a window.
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty()) {
        std::fprintf(stderr, "bench_camera: %s\n", qPrintable(missing));
        return 2;
    }
    TestEnvironment::setUpApplication();

    // The fakes have to listen before the program runs, because its stored session already points
    // at their addresses and the home screen asks the station for its level. Being declared before
    // the program, they also outlive it.
    BaseStationFixture station(stationAddress.toString());
    FakeCamera camera(cameraAddress);
    RtspTestCamera stream(cameraAddress.toString());
    if (!station.isListening() || !camera.isListening() || !stream.start()) {
        std::fprintf(stderr, "bench_camera: the fakes cannot listen: %s\n", qPrintable(stream.errorText()));
        return 2;
    }
    // The reply to the same level query that the start-up check below waits for.
    station.udp().script("#AUD1[];", {{"AUD1 1 57"}});
    camera.setInquiryReplies({{QByteArray("\x90\x50\x02\xFF", 4)}});
    ScriptedHttpPeer::Response login;
    login.body = "<login/>";
    login.contentType = "text/xml";
    camera.setLogin(login);

    ProgramRunner::Options options;
    options.preferences = CameraEndToEnd::signedInSession(stationAddress, cameraAddress);
    options.logName = QStringLiteral("bench-camera-veloran.log");
    options.executable = parser.value(QStringLiteral("program"));
    ProgramRunner program(options);
    WindowDriver window(program, QStringLiteral("bench-camera"));
    // A window alone does not show that the home screen is running. The level query reaching the
    // station does, so both are required, and the end of the program's output is printed if either
    // fails to come.
    if (!window.waitForWindow({}) || !station.udp().waitForPayload("#AUD1[];", ProgramRunner::startTimeoutMs)) {
        std::fprintf(stderr, "bench_camera: the home screen did not show\n%s\n", program.tail().constData());
        return 1;
    }
    const QSize windowSize = window.size();
    // The pages are laid out once more in this process, to learn where the buttons and the video
    // lie. The positions hold only for the same size, so the real window is measured first.
    const CameraEndToEnd::Layout layout = CameraEndToEnd::layOutPages(windowSize, silentAddress, cameraAddress);
    // Without these positions the taps would miss their buttons. A video narrower than 100 is also
    // taken as a page that did not lay out.
    if (layout.cameraButton.isNull() || layout.back.isNull() || layout.video.width() < 100) {
        std::fprintf(stderr, "bench_camera: the pages did not lay out\n");
        return 1;
    }
    // The first steps of the home screen are over.
    QTest::qWait(5'000);
    // Taken after the wait above, so that PagePlayback gets a picture of the home screen at rest.
    const QImage home = window.picture(QStringLiteral("home"));
    PagePlayback page(program, window, layout, home);

    const QString url = stream.url();
    const QString log = QDir::temp().filePath(QStringLiteral("bench_camera-mpv.log"));
    // One player for each size. The one at the picture's size is the like-for-like comparison, and
    // it serves the bare view and the option table too.
    MpvCliPlayback mpvAtPicture(log, layout.video.size());
    MpvCliPlayback mpvAtWindow(log, windowSize);
    const QStringList mpvOptions = MpvCliPlayback::moduleOptions();
    const QString pictureSize = QStringLiteral("%1 x %2").arg(layout.video.width()).arg(layout.video.height());
    const QString windowText = QStringLiteral("%1 x %2").arg(windowSize.width()).arg(windowSize.height());

    out() << "## CPU while playing (" << seconds << " s after the first picture, runs in turns)\n\n"
          << "The camera page in a " << windowText << " window, its picture " << pictureSize << ".\n\n"
          << "| player | run | played | CPU | pictures/s | scene frames |\n|---|---|---|---|---|---|\n";
    out().flush();
    // The order matters: the results with a cover are compared with players.first(), mpv with
    // OpenGL at the picture's size.
    QList<Player> players{
        {QStringLiteral("mpv, OpenGL, ") + pictureSize, [&] { return mpvAtPicture.play(mpvOptions, url, seconds); },
            {}},
        {QStringLiteral("mpv, OpenGL, ") + windowText, [&] { return mpvAtWindow.play(mpvOptions, url, seconds); }, {}},
        {QStringLiteral("mpv, software output, ") + pictureSize,
            [&] { return mpvAtPicture.play(mpvOptions + MpvCliPlayback::softwareOutput(), url, seconds); }, {}},
    };
    QList<double> pageCpu;
    // Results of one cover over all rounds. `closing` is no real visit: only its counters and
    // closingMs are used, as running sums.
    struct CoveredRuns
    {
        PagePlayback::Cover cover;
        QString name;
        QList<double> cpu;
        PagePlayback::Visit closing{};
    };
    QList<CoveredRuns> covered;
    // Without --covered the list stays empty, and the loops and the table that depend on it print
    // nothing.
    if (coveredRuns) {
        covered = {{PagePlayback::Cover::Help, QStringLiteral("help open"), {}},
            {PagePlayback::Cover::PresetDialog, QStringLiteral("preset dialog open"), {}}};
    }
    QList<PagePlayback::Visit> allVisits;
    // Puts a visit into the form cpuLine takes, so the page's rows match those of the players.
    // Only the length and the CPU time are carried over; the other fields keep their defaults.
    auto pageLine = [&](const QString &who, int round, const PagePlayback::Visit &visit) {
        SteadyRun run;
        run.seconds = visit.seconds;
        run.cpuSeconds = visit.cpuSeconds;
        out() << cpuLine(who, round, run) << "\n";
    };
    // Each round holds the page, its covered forms and every mpv player, so all are measured under
    // much the same load. A visit that fails ends the benchmark with 1, while a failed mpv run
    // only gives a "failed" row and is left out of the median.
    for (int round = 1; round <= runs; ++round) {
        const std::optional<PagePlayback::Visit> visit = page.visit(seconds);
        if (!visit)
            return 1;
        allVisits.append(*visit);
        pageCpu.append(visit->cpuSeconds);
        pageLine(QStringLiteral("camera page"), round, *visit);
        // The scene draws the pictures while something lies over them.
        for (CoveredRuns &runs : covered) {
            // Inside this loop `runs` is the cover's record and hides the number of rounds of the
            // same name. The outer loop's condition still reads the number.
            const std::optional<PagePlayback::Visit> coveredVisit = page.visit(seconds, runs.cover, closes);
            if (!coveredVisit)
                return 1;
            allVisits.append(*coveredVisit);
            runs.cpu.append(coveredVisit->cpuSeconds);
            // Summed over the rounds: with 3 rounds and 5 closes a visit, each cover ends with 15
            // if all were made.
            runs.closing.closes += coveredVisit->closes;
            runs.closing.closingLooks += coveredVisit->closingLooks;
            runs.closing.pictureOverCover += coveredVisit->pictureOverCover;
            runs.closing.blackPicture += coveredVisit->blackPicture;
            runs.closing.closingMs += coveredVisit->closingMs;
            pageLine(QStringLiteral("camera page, ") + runs.name, round, *coveredVisit);
        }
        for (Player &player : players) {
            const std::optional<SteadyRun> run = player.play();
            out() << cpuLine(player.name, round, run) << "\n";
            if (run)
                player.cpu.append(run->cpuSeconds);
        }
        out().flush();
    }
    out() << "\nMedian CPU of the camera page: ";
    // The last player is recognised by its address, so the loop has to go by reference; a copy
    // would never match and the line would end in "; ".
    for (const Player &player : players)
        out() << ratio(pageCpu, player.cpu) << " " << player.name << (&player == &players.last() ? "\n\n" : "; ");
    for (const CoveredRuns &runs : covered)
        out() << "With the " << runs.name << ": " << ratio(runs.cpu, players.first().cpu) << " " << players.first().name
              << "\n\n";
    if (!covered.isEmpty()) {
        out() << "## Closing the cover: the window looked at until the page shows uncovered\n\n"
              << "| cover | closes | mean time to uncovered | looks | the live picture over the cover | the picture "
                 "black |\n"
              << "|---|---|---|---|---|---|\n";
        // closingMs is a sum, so 3000 ms over 15 closes is shown as 200 ms. The lower bound of 1
        // avoids a division by zero when no close was counted.
        for (const CoveredRuns &runs : covered)
            out() << "| " << runs.name << " | " << runs.closing.closes << " | "
                  << QString::number(runs.closing.closingMs / std::max(1, runs.closing.closes), 'f', 0) << " ms | "
                  << runs.closing.closingLooks << " | " << runs.closing.pictureOverCover << " | "
                  << runs.closing.blackPicture << " |\n";
        out() << "\n";
    }

    // The CPU rounds count as visits too, so only the rest is made here, with no playing time. For
    // 20 visits and 3 runs that is 17 more, or 11 with --covered, where each round makes three
    // visits. If the rounds already made enough, none is added.
    for (qsizetype more = allVisits.size(); more < visits; ++more) {
        const std::optional<PagePlayback::Visit> visit = page.visit(0);
        if (!visit)
            return 1;
        allVisits.append(*visit);
    }
    // Includes the visits with a cover. The first is also shown alone, because it loads libraries
    // that later visits find in memory.
    QList<double> firstPictures;
    for (const PagePlayback::Visit &visit : allVisits)
        firstPictures.append(visit.firstPictureMs);
    out() << "## First picture (" << allVisits.size() << " visits): tap to the picture on the screen\n\n"
          << "first visit " << QString::number(firstPictures.first(), 'f', 0) << " ms; median "
          << QString::number(Measurements::median(firstPictures), 'f', 0) << " ms, max "
          << QString::number(Measurements::maximum(firstPictures), 'f', 0) << " ms\n\n";
    out() << "## Memory (resident) on the home screen around each visit\n\n"
          << "Over the home screen before the first visit; in brackets the part not backed by files (the "
             "libraries the first visit loads are).\n\n"
          << "| visit | home before | while open | home after, settled |\n|---|---|---|---|\n";
    // Every row is compared with the home screen before the first visit and not before its own, so
    // the last column shows the growth in all: 200.0 MiB at first and 212.5 MiB after a later
    // visit give "+12.5". The reference stays valid because nothing is appended to the list from
    // here on.
    const PagePlayback::Visit &first = allVisits.first();
    for (int i = 0; i < allVisits.size(); ++i) {
        const PagePlayback::Visit &visit = allVisits.at(i);
        out() << QStringLiteral("| %1 | %2 MiB | %3 MiB | %4 MiB, %5 (%6) MiB |")
                     .arg(i + 1)
                     .arg(visit.homeRssMiB, 0, 'f', 1)
                     .arg(visit.openRssMiB, 0, 'f', 1)
                     .arg(visit.afterRssMiB, 0, 'f', 1)
                     .arg(signedMiB(visit.afterRssMiB - first.homeRssMiB))
                     .arg(signedMiB(visit.afterAnonMiB - first.homeAnonMiB))
              << "\n";
    }
    out() << "\n";
    out().flush();
    // The sections below measure in this process and in mpv, so the program must no longer take
    // CPU time beside them.
    program.stop();

    if (parser.isSet(QStringLiteral("bare-view"))) {
        // The real program ran in a process of its own. This process needs the plugins only now,
        // when it plays the video itself.
        TestEnvironment::registry().publish<MediaKit>(std::make_unique<MediaKitPlugin>(VELORAN_MEDIA_MODULE));
        TestEnvironment::registry().publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
        const QRect picture(layout.video.topLeft(), layout.video.size());
        bareView(url, windowSize, picture, seconds, runs, 5, mpvAtPicture);
    }

    if (parser.isSet(QStringLiteral("option-table"))) {
        // Each middle row adds one option to this base, so its distance from the first row is the
        // effect of that option alone. The last row uses the full set from the CPU runs.
        const QStringList base{QStringLiteral("--hwdec=no"), QStringLiteral("--aid=no")};
        const QList<QPair<QString, QStringList>> variants = {
            {QStringLiteral("no latency options"), base},
            {QStringLiteral("--rtsp-transport=tcp"), base + QStringList{QStringLiteral("--rtsp-transport=tcp")}},
            {QStringLiteral("--cache=no"), base + QStringList{QStringLiteral("--cache=no")}},
            {QStringLiteral("--untimed"), base + QStringList{QStringLiteral("--untimed")}},
            {QStringLiteral("--profile=low-latency"), base + QStringList{QStringLiteral("--profile=low-latency")}},
            {QStringLiteral("all of the module's options"), mpvOptions},
        };
        out() << "## What helps: mpv's open to first frame ready by option (5 openings each)\n\n"
              << "| options | open to first frame ready |\n|---|---|\n";
        for (const auto &[name, variant] : variants) {
            // An opening that fails is missing from the summary, so a row can rest on fewer than
            // five.
            const QList<FirstFrameTimes> starts = repeat(5, [&] { return mpvAtPicture.firstFrame(variant, url); });
            out() << "| " << name << " | " << Measurements::summary(starts, &FirstFrameTimes::fromOpenMs) << " |\n";
            out().flush();
        }
    }
    return 0;
}
