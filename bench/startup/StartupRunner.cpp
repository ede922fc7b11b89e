// Start-up benchmark: starts Veloran and a bare Qt Quick window in turn, several times each, and
// measures from outside each program the time from exec to its first drawn frame (the window is
// mapped and shows pixels) and its peak resident memory, in one run for
//
//   fresh   a first start: fresh home and caches for both programs;
//   warm    a teacher's daily start: Veloran in a home holding a stored (sealed) session whose
//           base station answers, and both programs with the caches of their earlier runs;
//   cold    the same home with the caches emptied before each run (Mesa's shader cache, Qt's);
//   taps    in a fresh start, the time from a tap on "DEMO MODE" until the confirmation is drawn
//           whole, the first time and, after Escape closed it, the second time.
//
// The base station is the tests' fake (UDP and HTTP on its own loopback address), served by this
// process while it waits. Run it on an X server without a window manager, e.g. under
// tests/support/run-session.
//
//   startup_runner [--runs N] [--settle-ms MS] [--preferences FILE] [--only fresh,warm,cold,taps]
//                  [--output FOLDER] VELORAN BARE_WINDOW
//
// With --preferences, every fresh run of Veloran starts with that preferences file in its home.
// With --output, each run's standard output and error are kept in FOLDER (run-N.log, in order).

#include "HomeStation.h"
#include "StartupProbe.h"
#include "support/ProgramRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
using Clock = StartupProbe::Clock;
namespace fs = std::filesystem;

const QString stationAddress = QStringLiteral("127.0.0.147");
const QString stationModel = QStringLiteral("RQ-2K");

// Where "DEMO MODE" lies on the start screen at the first window size (1100 x 750): the
// choices start 80 px down, under the 50 px high "WELCOME" and a gap of 1.5 % of the width.
constexpr int demoModeX = 550;
constexpr int demoModeY = 80 + 50 + 16 + 25;
// Points the confirmation changes: the dimmed page on either side of it, and its card.
const std::vector<std::pair<int, int>> confirmationPoints{{100, 400}, {1000, 650}, {550, 300}, {450, 450}};

struct Program
{
    std::string label;
    std::string path;
    std::string title;
};

struct Sample
{
    double mappedMs = 0;
    double firstFrameMs = 0;
    double peakRssMiB = 0;
    // Processor time of all its threads up to its first frame and up to its end: less sensitive
    // than the wall clock to other load on the machine.
    double firstFrameCpuMs = 0;
    double cpuMs = 0;
};

struct Taps
{
    double firstMs = 0;
    double secondMs = 0;
};

// A home for one or more runs: HOME with its documents, the XDG folders and a private runtime
// folder, all under one temporary folder.
class Home
{
public:
    Home()
    {
        char pattern[] = "/tmp/veloran-startup-XXXXXX";
        const char *folder = mkdtemp(pattern);
        if (!folder) {
            std::perror("startup_runner: mkdtemp");
            std::exit(2);
        }
        _base = folder;
        for (const char *sub : {"home/Documents", "run", "cache", "config"})
            fs::create_directories(_base / sub);
        fs::permissions(_base / "run", fs::perms::owner_all);
    }
    ~Home() { fs::remove_all(_base); }
    Home(const Home &) = delete;
    Home &operator=(const Home &) = delete;

    fs::path preferencesFile() const { return _base / "home/.local/share/Veloran/shared_preferences.json"; }
    void putPreferences(const fs::path &from) const
    {
        fs::create_directories(preferencesFile().parent_path());
        fs::copy_file(from, preferencesFile(), fs::copy_options::overwrite_existing);
        fs::permissions(preferencesFile(), fs::perms::owner_read | fs::perms::owner_write);
    }
    // Mesa's shader cache, Qt's pipeline and QML caches: all under the XDG cache folder.
    void emptyCaches() const
    {
        fs::remove_all(_base / "cache");
        fs::create_directories(_base / "cache");
    }
    void setEnvironment() const
    {
        setenv("HOME", (_base / "home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (_base / "run").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_base / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (_base / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

private:
    fs::path _base;
};

// User and system time of all the process's threads so far (fields 14 and 15 of /proc/PID/stat).
std::optional<double> processCpuMs(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return std::nullopt;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // The command name may hold blanks: the fields count from after its closing parenthesis.
    const char *fields = std::strrchr(text, ')');
    if (!fields || length == 0)
        return std::nullopt;
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return std::nullopt;
    return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Lets the fake base station answer while the runner waits.
void serve()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void serveFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(1, deadline.remainingTime())));
        QThread::msleep(1);
    }
}

// A started program, ended (SIGTERM) and reaped when this goes.
class Child
{
public:
    // Where the next child's output goes; /dev/null when empty.
    static inline std::string outputFolder;

    Child(const Program &program, const Home &home) : _start(Clock::now())
    {
        static int count = 0;
        const std::string output = outputFolder.empty() ? std::string("/dev/null")
                                                        : outputFolder + "/run-" + std::to_string(++count) + ".log";
        // Nothing buffered may be copied into the child.
        std::fflush(stdout);
        std::fflush(stderr);
        _pid = fork();
        if (_pid < 0) {
            std::perror("startup_runner: fork");
            return;
        }
        if (_pid == 0) {
            home.setEnvironment();
            std::freopen(output.c_str(), "w", stdout);
            dup2(fileno(stdout), fileno(stderr));
            execl(program.path.c_str(), program.path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~Child() { end(); }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    Clock::time_point start() const { return _start; }
    bool stillRunning()
    {
        if (!_exited && _pid > 0 && wait4(_pid, &_status, WNOHANG, &_usage) == _pid)
            _exited = true;
        return !_exited;
    }
    void end()
    {
        if (_pid <= 0 || _exited)
            return;
        kill(_pid, SIGTERM);
        while (wait4(_pid, &_status, 0, &_usage) < 0 && errno == EINTR) { }
        _exited = true;
    }
    const struct rusage &usage() const { return _usage; }

private:
    Clock::time_point _start;
    pid_t _pid = -1;
    bool _exited = false;
    int _status = 0;
    struct rusage _usage
    {
    };
};

std::optional<StartupProbe::Milestones> waitForFirstFrame(StartupProbe &probe, const Program &program, Child &child)
{
    return probe.waitForFirstFrame(program.title, child.start() + std::chrono::seconds(30), [&] {
        serve();
        return child.stillRunning();
    });
}

std::optional<Sample> runOnce(StartupProbe &probe, const Program &program, const Home &home, int settleMs)
{
    Child child(program, home);
    if (!child.started())
        return std::nullopt;
    const auto milestones = waitForFirstFrame(probe, program, child);
    const std::optional<double> firstFrameCpuMs = milestones ? processCpuMs(child.pid()) : std::nullopt;
    if (milestones)
        serveFor(settleMs);
    child.end();
    if (!milestones) {
        std::fprintf(stderr, "startup_runner: %s showed no frame\n", program.label.c_str());
        return std::nullopt;
    }
    Sample sample;
    sample.mappedMs = millisecondsBetween(child.start(), milestones->mapped);
    sample.firstFrameMs = millisecondsBetween(child.start(), milestones->drawn);
    sample.peakRssMiB = double(child.usage().ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    sample.cpuMs = ms(child.usage().ru_utime) + ms(child.usage().ru_stime);
    sample.firstFrameCpuMs = firstFrameCpuMs.value_or(0);
    return sample;
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10'000) && process.exitCode() == 0;
}

// The time from a tap on "DEMO MODE" until the confirmation is drawn as it then stays (its dim,
// its card and what is on it; the first frame of a half-drawn one does not count), or nothing.
std::optional<double> tapDemoMode(StartupProbe &probe, uint32_t window)
{
    const std::vector<uint32_t> before = probe.pixels(window, confirmationPoints);
    const Clock::time_point tapped = Clock::now();
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
            QString::number(demoModeX), QString::number(demoModeY), QStringLiteral("click"), QStringLiteral("1")}))
        return std::nullopt;
    // Every look is kept; which one first showed the end state is known once it has settled.
    std::vector<std::pair<Clock::time_point, std::vector<uint32_t>>> looks;
    const QDeadlineTimer deadline(15'000);
    std::optional<Clock::time_point> changed;
    while (!deadline.hasExpired()) {
        looks.emplace_back(Clock::now(), probe.pixels(window, confirmationPoints));
        if (!changed && StartupProbe::allDiffer(looks.back().second, before))
            changed = looks.back().first;
        if (changed && millisecondsBetween(*changed, Clock::now()) > 1500)
            break;
        serve();
    }
    if (!changed)
        return std::nullopt;
    const std::vector<uint32_t> &shown = looks.back().second;
    for (const auto &[at, pixels] : looks) {
        if (StartupProbe::noneDiffer(pixels, shown))
            return millisecondsBetween(tapped, at);
    }
    return std::nullopt;
}

bool closeConfirmation(StartupProbe &probe, uint32_t window, const std::vector<uint32_t> &page)
{
    if (!xdotool({QStringLiteral("windowfocus"), QString::number(window), QStringLiteral("key"),
            QStringLiteral("--window"), QString::number(window), QStringLiteral("Escape")}))
        return false;
    const QDeadlineTimer deadline(15'000);
    while (!deadline.hasExpired()) {
        if (StartupProbe::noneDiffer(probe.pixels(window, confirmationPoints), page))
            return true;
        serveFor(10);
    }
    return false;
}

std::optional<Taps> runTaps(StartupProbe &probe, const Program &program, int settleMs)
{
    Home home;
    Child child(program, home);
    const auto milestones = child.started() ? waitForFirstFrame(probe, program, child) : std::nullopt;
    if (!milestones) {
        std::fprintf(stderr, "startup_runner: %s showed no frame\n", program.label.c_str());
        return std::nullopt;
    }
    // The start screen settles as a person would take to reach for the button.
    serveFor(settleMs);
    const std::vector<uint32_t> page = probe.pixels(milestones->window, confirmationPoints);
    Taps taps;
    const std::optional<double> first = tapDemoMode(probe, milestones->window);
    if (!first || !closeConfirmation(probe, milestones->window, page)) {
        std::fprintf(stderr, "startup_runner: the demo-mode confirmation did not open or close\n");
        return std::nullopt;
    }
    serveFor(settleMs);
    const std::optional<double> second = tapDemoMode(probe, milestones->window);
    if (!second) {
        std::fprintf(stderr, "startup_runner: the demo-mode confirmation did not open again\n");
        return std::nullopt;
    }
    return Taps{*first, *second};
}

// The preferences store's form of a signed-in session: {"type", "value"} for each entry.
void writeSession(const fs::path &file)
{
    const QJsonObject values = ProgramRunner::signedInSession(stationAddress, stationModel);
    QJsonObject entries;
    for (auto it = values.begin(); it != values.end(); ++it)
        entries.insert(it.key(), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}, {"value", *it}});
    fs::create_directories(file.parent_path());
    QFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(entries).toJson()) < 0) {
        std::fprintf(stderr, "startup_runner: cannot write %s\n", file.c_str());
        std::exit(2);
    }
}

void printSample(const char *what, int run, const Program &program, const Sample &sample)
{
    std::printf("%-5s run %d %-12s mapped %7.1f ms  first frame %7.1f ms  peak RSS %6.1f MiB  CPU to first "
                "frame %7.1f ms, in all %7.1f ms\n",
        what, run, program.label.c_str(), sample.mappedMs, sample.firstFrameMs, sample.peakRssMiB,
        sample.firstFrameCpuMs, sample.cpuMs);
    std::fflush(stdout);
}

void printMedians(const char *what, const std::vector<Program> &programs,
    const std::vector<std::vector<Sample>> &samples, double timeAim, double memoryAimMiB)
{
    auto medianOf = [&](size_t p, double Sample::*field) {
        std::vector<double> values;
        for (const Sample &sample : samples[p])
            values.push_back(sample.*field);
        return median(values);
    };
    std::printf("\n%s: medians over %zu runs each\n", what, samples[0].size());
    for (size_t p = 0; p < programs.size(); ++p)
        std::printf("  %-12s first frame %7.1f ms (mapped %7.1f ms)  peak RSS %6.1f MiB  CPU to first frame %7.1f "
                    "ms, in all %7.1f ms\n",
            programs[p].label.c_str(), medianOf(p, &Sample::firstFrameMs), medianOf(p, &Sample::mappedMs),
            medianOf(p, &Sample::peakRssMiB), medianOf(p, &Sample::firstFrameCpuMs), medianOf(p, &Sample::cpuMs));
    std::printf("  first frame time ratio %.2fx (aim: at most %.2fx)\n",
        medianOf(0, &Sample::firstFrameMs) / medianOf(1, &Sample::firstFrameMs), timeAim);
    std::printf("  CPU to first frame ratio %.2fx; in all %.2fx\n",
        medianOf(0, &Sample::firstFrameCpuMs) / medianOf(1, &Sample::firstFrameCpuMs),
        medianOf(0, &Sample::cpuMs) / medianOf(1, &Sample::cpuMs));
    if (memoryAimMiB > 0)
        std::printf("  peak memory %+.1f MiB (aim: at most %+.0f MiB)\n",
            medianOf(0, &Sample::peakRssMiB) - medianOf(1, &Sample::peakRssMiB), memoryAimMiB);
    else
        std::printf("  peak memory %+.1f MiB\n", medianOf(0, &Sample::peakRssMiB) - medianOf(1, &Sample::peakRssMiB));
    std::fflush(stdout);
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
        "usage: startup_runner [--runs N] [--settle-ms MS] [--preferences FILE] [--only fresh,warm,cold,taps] "
        "[--output FOLDER] VELORAN BARE_WINDOW\n");
    std::exit(2);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int runs = 7;
    int settleMs = 1500;
    std::string preferences;
    QStringList only{QStringLiteral("fresh"), QStringLiteral("warm"), QStringLiteral("cold"), QStringLiteral("taps")};
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--settle-ms" && i + 1 < argc)
            settleMs = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--preferences" && i + 1 < argc)
            preferences = argv[++i];
        else if (argument == "--output" && i + 1 < argc)
            Child::outputFolder = argv[++i];
        else if (argument == "--only" && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
        else if (!argument.empty() && argument[0] == '-')
            usage();
        else
            paths.push_back(argument);
    }
    if (paths.size() != 2)
        usage();

    StartupProbe probe;
    if (!probe.isConnected()) {
        std::fprintf(stderr, "startup_runner: no X display\n");
        return 2;
    }
    HomeStation station(stationAddress);
    if (!station.isListening()) {
        std::fprintf(stderr, "startup_runner: the fake base station cannot listen on %s\n", qPrintable(stationAddress));
        return 2;
    }
    const std::vector<Program> programs{{"Veloran", paths[0], "Veloran"}, {"bare window", paths[1], "Bare window"}};
    const bool fresh = only.contains(QLatin1String("fresh"));
    const bool warm = only.contains(QLatin1String("warm"));
    const bool cold = only.contains(QLatin1String("cold"));
    const bool taps = only.contains(QLatin1String("taps"));

    // The signed-in homes: the first run seals the session's token and fills the caches; the
    // sealed preferences are kept from then on.
    std::vector<std::unique_ptr<Home>> signedIn;
    if (warm || cold) {
        for (size_t p = 0; p < programs.size(); ++p) {
            signedIn.push_back(std::make_unique<Home>());
            if (p == 0)
                writeSession(signedIn.back()->preferencesFile());
            if (!runOnce(probe, programs[p], *signedIn.back(), settleMs))
                return 1;
        }
    }
    // One unmeasured run each fills the file cache, so the first measured run is not the odd one.
    for (const Program &program : programs) {
        Home home;
        runOnce(probe, program, home, 0);
    }

    std::vector<std::vector<Sample>> freshSamples(programs.size());
    std::vector<std::vector<Sample>> warmSamples(programs.size());
    std::vector<std::vector<Sample>> coldSamples(programs.size());
    std::vector<Taps> tapSamples;
    for (int run = 1; run <= runs; ++run) {
        for (size_t p = 0; fresh && p < programs.size(); ++p) {
            Home home;
            if (p == 0 && !preferences.empty())
                home.putPreferences(preferences);
            const auto sample = runOnce(probe, programs[p], home, settleMs);
            if (!sample)
                return 1;
            freshSamples[p].push_back(*sample);
            printSample("fresh", run, programs[p], *sample);
        }
        for (size_t p = 0; warm && p < programs.size(); ++p) {
            const auto sample = runOnce(probe, programs[p], *signedIn[p], settleMs);
            if (!sample)
                return 1;
            warmSamples[p].push_back(*sample);
            printSample("warm", run, programs[p], *sample);
        }
        for (size_t p = 0; cold && p < programs.size(); ++p) {
            signedIn[p]->emptyCaches();
            const auto sample = runOnce(probe, programs[p], *signedIn[p], settleMs);
            if (!sample)
                return 1;
            coldSamples[p].push_back(*sample);
            printSample("cold", run, programs[p], *sample);
        }
        if (taps) {
            const std::optional<Taps> sample = runTaps(probe, programs[0], settleMs);
            if (!sample)
                return 1;
            tapSamples.push_back(*sample);
            std::printf("taps  run %d first %7.1f ms  second %7.1f ms  (%.2fx)\n", run, sample->firstMs,
                sample->secondMs, sample->firstMs / sample->secondMs);
            std::fflush(stdout);
        }
    }

    if (fresh)
        printMedians("fresh start", programs, freshSamples, 1.3, 35);
    if (warm)
        printMedians("signed-in start, warm caches", programs, warmSamples, 1.3, 40);
    if (cold)
        printMedians("signed-in start, cold caches", programs, coldSamples, 2.0, 0);
    if (taps) {
        std::vector<double> first;
        std::vector<double> second;
        std::vector<double> ratios;
        for (const Taps &sample : tapSamples) {
            first.push_back(sample.firstMs);
            second.push_back(sample.secondMs);
            ratios.push_back(sample.firstMs / sample.secondMs);
        }
        std::printf("\ndemo-mode taps: medians over %zu runs\n  first %7.1f ms  second %7.1f ms  ratio %.2fx (median "
                    "of the runs' ratios; aim: at most 1.50x)\n",
            tapSamples.size(), median(first), median(second), median(ratios));
    }
    return 0;
}
