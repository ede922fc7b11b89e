// Opens each page of the home screen in the real program and takes, from outside (/proc), the
// processor time of all its threads from the tap until the page has settled, the time it then
// spends each second while the page stays open, and its resident memory while open against the
// home screen's. The program runs signed in to a room whose base station is a loopback fake that
// answers the home screen and the microphone pages; where to tap comes from the same pages laid
// out in this process. Run it on an X server without a window manager (tests/support/run-session).
//
//   bench_pages [--rounds N] [--open-seconds S] [--page NAME]... [--record FOLDER]
//
// With --record, each opening is also sampled with `perf record` (call graphs) into FOLDER.

#include "HomeStation.h"
#include "ProcessUsage.h"
#include "documents/DocumentTestSupport.h"
#include "mics/MicsEndToEnd.h"
#include "support/PageLayout.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/TestEnvironment.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/base_station/documents/MicDocumentCache.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.186");
const QByteArray &mics = HomeStation::mics;

struct Page
{
    QString name;
    // Where its button lies on the home screen, and where to tap to leave it.
    QPointF open;
    QPointF leave;
};

struct Opening
{
    double cpuSeconds = 0;
    double cpuPerSecondOpen = 0;
    double homeRssMiB = 0;
    double peakRssMiB = 0;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The session of the program, set here for the pages laid out in this process.
void layOutAsProgram()
{
    DocumentTestSupport::resetSession(QString(), QStringLiteral("RQ-2K"));
    MicrophoneDisplay::resetForTesting();
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Lab 4"));
    GetIpAddressFromTextfeild::setName(QStringLiteral("Ana"));
    SplashScreenController::setIsLogin(true);
    WelcomeController::setIsDemoMode(false);
    BaseStationStore::instance()->setIsBaseStationAvailable(true);
    MicDocumentCache::write(MicDocumentCache::micInfoKey, QString::fromUtf8(mics));
    MicDocumentCache::write(MicDocumentCache::micOptionsKey, QString::fromUtf8(HomeStation::options));
    MicDocumentCache::write(MicDocumentCache::micEventKey, QString::fromUtf8(HomeStation::buttons));
}

std::vector<Page> pagesAsLaidOut(const QStringList &wanted)
{
    layOutAsProgram();
    QPointF back;
    {
        PageLayout teacher(QStringLiteral("views/TeachersMic/TeacherMic.qml"));
        back = teacher.centreOf(QStringLiteral("titleBackTapBox"));
    }
    const QPointF middle(WindowDriver::programWindowSize.width() / 2.0, WindowDriver::programWindowSize.height() / 2.0);
    const std::unique_ptr<PageLayout> home = MicsEndToEnd::homePageWithBaseStation();
    const std::vector<std::pair<QString, QString>> buttons{{QStringLiteral("clock"), QStringLiteral("clockIcon")},
        {QStringLiteral("mixer"), QStringLiteral("mixerIcon")},
        {QStringLiteral("teacher-mic"), QStringLiteral("teacherMicButton")},
        {QStringLiteral("student-mic"), QStringLiteral("studentMicButton")},
        {QStringLiteral("settings"), QStringLiteral("personIcon")},
        {QStringLiteral("controls"), QStringLiteral("controlsButton")}};
    std::vector<Page> pages;
    for (const auto &[name, button] : buttons) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        const QPointF at = home->centreOf(button);
        if (at.x() < 0) {
            std::fprintf(stderr, "bench_pages: the home screen shows no %s\n", qPrintable(button));
            continue;
        }
        // The clock page closes on a tap anywhere.
        pages.push_back({name, at, name == QLatin1String("clock") ? middle : back});
    }
    return pages;
}

// `perf record` of the program for the span, when a folder for the profiles is given.
std::unique_ptr<QProcess> startRecording(const QString &folder, qint64 pid, const QString &name, int seconds)
{
    if (folder.isEmpty())
        return nullptr;
    QDir().mkpath(folder);
    auto perf = std::make_unique<QProcess>();
    perf->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    perf->start(QStringLiteral("perf"),
        {QStringLiteral("record"), QStringLiteral("-e"), QStringLiteral("cpu-clock"), QStringLiteral("-F"),
            QStringLiteral("1000"), QStringLiteral("--call-graph"), QStringLiteral("dwarf,16384"), QStringLiteral("-p"),
            QString::number(pid), QStringLiteral("-o"), QDir(folder).filePath(name + QStringLiteral(".data")),
            QStringLiteral("--"), QStringLiteral("sleep"), QString::number(seconds)});
    perf->waitForStarted();
    return perf;
}

std::optional<Opening> open(const ProgramRunner &program, const WindowDriver &window, const Page &page,
    const QImage &home, int openSeconds, const QString &recordFolder)
{
    const qint64 pid = program.pid();
    const std::optional<ProcessUsage> before = ProcessUsage::of(pid);
    if (!before)
        return std::nullopt;
    Opening opening;
    opening.homeRssMiB = before->rssMiB;
    opening.peakRssMiB = before->rssMiB;
    const std::unique_ptr<QProcess> recording = startRecording(recordFolder, pid, page.name, openSeconds);
    window.tap(page.open);
    QElapsedTimer clock;
    clock.start();
    std::optional<ProcessUsage> settled;
    while (clock.elapsed() < 1000 * (openSeconds + 2)) {
        QTest::qWait(50);
        const std::optional<ProcessUsage> now = ProcessUsage::of(pid);
        if (!now)
            return std::nullopt;
        opening.peakRssMiB = std::max(opening.peakRssMiB, now->rssMiB);
        if (!settled && clock.elapsed() >= 1000 * openSeconds)
            settled = now;
    }
    const std::optional<ProcessUsage> after = ProcessUsage::of(pid);
    if (recording)
        recording->waitForFinished(60'000);
    if (!settled || !after)
        return std::nullopt;
    opening.cpuSeconds = settled->cpuSeconds - before->cpuSeconds;
    opening.cpuPerSecondOpen
        = (after->cpuSeconds - settled->cpuSeconds) * 1000.0 / double(clock.elapsed() - 1000 * openSeconds);
    // Only now a picture, so that taking it is not part of the opening.
    const QImage shown = window.picture(page.name);
    if (PictureCompare::distance(shown, home) < 4) {
        std::fprintf(stderr, "bench_pages: %s did not open\n", qPrintable(page.name));
        return std::nullopt;
    }
    window.tap(page.leave);
    if (!window.waitUntilShows(home, shown, page.name + QStringLiteral("-left"), {}, 15'000)) {
        std::fprintf(stderr, "bench_pages: %s did not close\n", qPrintable(page.name));
        return std::nullopt;
    }
    // The home screen settles (its level query after the return, the freed page).
    QTest::qWait(3'000);
    return opening;
}

void usage()
{
    std::fprintf(stderr, "usage: bench_pages [--rounds N] [--open-seconds S] [--page NAME]... [--record FOLDER]\n");
    std::exit(2);
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    int rounds = 3;
    int openSeconds = 4;
    QStringList wanted;
    QString recordFolder;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size())
            rounds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--open-seconds") && i + 1 < arguments.size())
            openSeconds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--page") && i + 1 < arguments.size())
            wanted.append(arguments[++i]);
        else if (arguments[i] == QLatin1String("--record") && i + 1 < arguments.size())
            recordFolder = arguments[++i];
        else
            usage();
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_pages: no X display\n");
        return 2;
    }
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    const std::vector<Page> pages = pagesAsLaidOut(wanted);
    if (pages.empty())
        return 1;

    HomeStation fakeStation(stationAddress);
    FakeBaseStationUdp &station = fakeStation.udp;
    if (!fakeStation.isListening()) {
        std::fprintf(stderr, "bench_pages: the fake base station cannot listen on %s\n", qPrintable(stationAddress));
        return 2;
    }

    QJsonObject session = ProgramRunner::signedInSession(stationAddress, QStringLiteral("RQ-2K"));
    session.insert(QStringLiteral("cachedMicInfo"), QString::fromUtf8(mics));
    ProgramRunner program(session);
    WindowDriver window(program, QStringLiteral("bench-pages"));
    if (!MicsEndToEnd::waitForHome(program, window, station)) {
        std::fprintf(stderr, "bench_pages: the home screen did not show\n%s\n", program.tail().constData());
        return 1;
    }
    // The first steps of the home screen (documents, status) are over.
    QTest::qWait(5'000);
    const QImage home = window.picture(QStringLiteral("home"));

    std::vector<std::vector<Opening>> results(pages.size());
    for (int round = 1; round <= rounds; ++round) {
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::optional<Opening> opening = open(program, window, pages[p], home, openSeconds, recordFolder);
            if (!opening)
                return 1;
            results[p].push_back(*opening);
            std::printf("round %d %-12s CPU to settle %6.2f s, then %5.3f s a second; RSS home %6.1f MiB, "
                        "open %6.1f MiB (%+.1f MiB)\n",
                round, qPrintable(pages[p].name), opening->cpuSeconds, opening->cpuPerSecondOpen, opening->homeRssMiB,
                opening->peakRssMiB, opening->peakRssMiB - opening->homeRssMiB);
            std::fflush(stdout);
        }
    }

    std::printf(
        "\nmedians over %d rounds (CPU of all threads over the first %d s after the tap)\n", rounds, openSeconds);
    std::printf("%-12s %14s %16s %12s %12s %10s\n", "page", "CPU to settle", "CPU/s while open", "home RSS", "open RSS",
        "over home");
    for (size_t p = 0; p < pages.size(); ++p) {
        auto medianOf = [&](double Opening::*field) {
            std::vector<double> values;
            for (const Opening &opening : results[p])
                values.push_back(opening.*field);
            return median(values);
        };
        std::vector<double> extra;
        for (const Opening &opening : results[p])
            extra.push_back(opening.peakRssMiB - opening.homeRssMiB);
        std::printf("%-12s %12.2f s %14.3f s %8.1f MiB %8.1f MiB %+7.1f MiB\n", qPrintable(pages[p].name),
            medianOf(&Opening::cpuSeconds), medianOf(&Opening::cpuPerSecondOpen), medianOf(&Opening::homeRssMiB),
            medianOf(&Opening::peakRssMiB), median(extra));
    }
    return 0;
}
