// Idle benchmark: Veloran on the home screen of a room served by a loopback base station and
// campus server, with its polls running and no input, side by side with the bare Qt Quick window
// of the start-up benchmark. From outside (/proc) it takes each program's CPU seconds and
// resident memory when the measured span starts and at its end (and every minute between).
// Run it on an X server without a window manager, e.g. under tests/support/run-session.
//
// A third program, the sleeper (IdleSleeper.cpp), holds as much memory as Veloran and wakes as
// often, doing nothing else: what it costs is what the machine charges for the wakeups alone.
//
//   home_idle_runner [--seconds N | --long] [--settle-seconds N]

#include "ProcessUsage.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCampusServer.h"
#include "support/ProgramRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.182");
const QString campusAddress = QStringLiteral("127.0.0.183");

// A program of the harness in a home of its own, with the development log off as a teacher runs
// it; Veloran's home holds a signed-in session for the room.
ProgramRunner::Options idleRun(const QString &executable, const QJsonObject &preferences)
{
    ProgramRunner::Options options;
    options.executable = executable;
    options.preferences = preferences;
    options.unsetEnvironment = {QStringLiteral("QT_LOGGING_RULES")};
    return options;
}

void wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int seconds = 60;
    int settleSeconds = 30;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--long"))
            seconds = 600;
        else if (arguments[i] == QLatin1String("--seconds") && i + 1 < arguments.size())
            seconds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--settle-seconds") && i + 1 < arguments.size())
            settleSeconds = std::max(0, arguments[++i].toInt());
        else {
            std::fprintf(stderr, "usage: home_idle_runner [--seconds N | --long] [--settle-seconds N]\n");
            return 2;
        }
    }

    // The base station answers the level query and stays silent to everything else; the campus
    // server serves its status document.
    FakeBaseStationUdp station{QHostAddress(stationAddress)};
    station.script("#AUD1[];", {{"AUD1 0 50"}});
    FakeCampusServer campus{QHostAddress(campusAddress)};
    campus.setStatusDocument("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
    if (!station.isListening() || !campus.isListening()) {
        std::fprintf(stderr, "home_idle_runner: the fake peers cannot listen\n");
        return 2;
    }
    QJsonObject session = ProgramRunner::signedInSession(stationAddress, QStringLiteral("RQ-410"));
    session.insert(QStringLiteral("dravikServerValue"), campusAddress);
    ProgramRunner veloran(idleRun(QString(), session));
    ProgramRunner bare(idleRun(QStringLiteral(BARE_WINDOW_EXECUTABLE), {}));
    if (!veloran.waitForStarted() || !bare.waitForStarted()) {
        std::fprintf(stderr, "home_idle_runner: the programs did not start\n");
        return 1;
    }
    struct Watched
    {
        const char *label;
        qint64 pid;
        std::optional<ProcessUsage> first;
    };

    // Start-up and the home screen's first steps are over before the span begins; the last
    // seconds of the settling tell how often Veloran wakes.
    constexpr int rhythmSeconds = 20;
    wait(std::max(0, settleSeconds - rhythmSeconds) * 1000);
    const std::optional<ProcessUsage> rhythmStart = ProcessUsage::of(veloran.pid());
    wait(rhythmSeconds * 1000);
    const std::optional<ProcessUsage> rhythmEnd = ProcessUsage::of(veloran.pid());
    if (!rhythmStart || !rhythmEnd) {
        std::fprintf(stderr, "home_idle_runner: Veloran is not running\n");
        return 1;
    }
    // The sleeper holds as much memory as Veloran and wakes as often, and does nothing else.
    const qint64 wakeups = std::max<qint64>(1, rhythmEnd->wakeups - rhythmStart->wakeups);
    const int periodMs = int(std::clamp<qint64>(rhythmSeconds * 1000 / wakeups, 10, 60'000));
    QProcess sleeper;
    sleeper.start(QStringLiteral(IDLE_SLEEPER_EXECUTABLE),
        {QString::number(qRound(rhythmEnd->rssMiB)), QString::number(periodMs)});
    sleeper.waitForStarted();
    // Until its memory is resident.
    QElapsedTimer filling;
    filling.start();
    while (filling.elapsed() < 30'000) {
        const std::optional<ProcessUsage> usage = ProcessUsage::of(sleeper.processId());
        if (!usage || usage->rssMiB >= 0.95 * rhythmEnd->rssMiB)
            break;
        wait(100);
    }
    wait(1000);

    Watched programs[]
        = {{"Veloran", veloran.pid(), {}}, {"bare window", bare.pid(), {}}, {"sleeper", sleeper.processId(), {}}};
    const qsizetype datagramsAtStart = station.received().size();
    const qsizetype campusAtStart = campus.requests().size();
    for (Watched &program : programs)
        program.first = ProcessUsage::of(program.pid);
    for (const Watched &program : programs)
        if (!program.first) {
            std::fprintf(stderr, "home_idle_runner: %s is not running\n", program.label);
            return 1;
        }

    std::printf("sleeper: %.0f MiB resident, waking every %d ms (Veloran woke %lld times in %d s)\n", rhythmEnd->rssMiB,
        periodMs, qlonglong(wakeups), rhythmSeconds);
    std::printf("%-12s %8s %10s %10s %10s %10s\n", "", "t (s)", "CPU (s)", "CPU %", "wakeups", "RSS (MiB)");
    auto report = [&](int elapsedSeconds) {
        for (const Watched &program : programs) {
            const std::optional<ProcessUsage> now = ProcessUsage::of(program.pid);
            if (!now)
                continue;
            const double cpu = now->cpuSeconds - program.first->cpuSeconds;
            std::printf("%-12s %8d %10.2f %10.3f %10lld %10.1f (%+.2f MiB)\n", program.label, elapsedSeconds, cpu,
                elapsedSeconds ? 100.0 * cpu / elapsedSeconds : 0.0, qlonglong(now->wakeups - program.first->wakeups),
                now->rssMiB, now->rssMiB - program.first->rssMiB);
        }
        std::fflush(stdout);
    };
    report(0);
    for (int elapsed = 0; elapsed < seconds;) {
        const int step = std::min(60, seconds - elapsed);
        wait(step * 1000);
        elapsed += step;
        report(elapsed);
    }
    std::printf("datagrams at the base station during the span: %lld; campus status requests: %lld\n",
        qlonglong(station.received().size() - datagramsAtStart), qlonglong(campus.requests().size() - campusAtStart));
    // What the machine charges for Veloran's wakeups, at the sleeper's price of one.
    const std::optional<ProcessUsage> veloranEnd = ProcessUsage::of(veloran.pid());
    const std::optional<ProcessUsage> sleeperEnd = ProcessUsage::of(sleeper.processId());
    if (veloranEnd && sleeperEnd) {
        const qint64 veloranWakeups = veloranEnd->wakeups - programs[0].first->wakeups;
        const qint64 sleeperWakeups = std::max<qint64>(1, sleeperEnd->wakeups - programs[2].first->wakeups);
        const double veloranCpu = veloranEnd->cpuSeconds - programs[0].first->cpuSeconds;
        const double perWakeup = (sleeperEnd->cpuSeconds - programs[2].first->cpuSeconds) / double(sleeperWakeups);
        const double charged = perWakeup * double(veloranWakeups);
        // A wakeup after a long sleep costs more than one soon after another: the two programs'
        // rhythms differ in that, so this is an estimate, not a difference to the microsecond.
        std::printf("a wakeup costs the sleeper %.2f ms and Veloran %.2f ms; Veloran's %lld wakeups at the sleeper's "
                    "price: %.2f s, against %.2f s it used in all\n",
            1000 * perWakeup, veloranWakeups ? 1000 * veloranCpu / double(veloranWakeups) : 0.0,
            qlonglong(veloranWakeups), charged, veloranCpu);
    }

    veloran.stop();
    bare.stop();
    sleeper.terminate();
    sleeper.waitForFinished(10000);
    return 0;
}
