// Start-up benchmark: starts Veloran and a bare Qt Quick window in turn, several times each, and
// measures from outside each program the time from exec to its first drawn frame (the window is
// mapped and shows pixels) and its peak resident memory. Run it on an X server without a window
// manager, e.g. under tests/support/run-session.
//
//   startup_runner [--runs N] [--settle-ms MS] [--preferences FILE] VELORAN BARE_WINDOW
//
// With --preferences, every run of Veloran starts with that preferences file in its home (a
// signed-in session, say), as a teacher's later start does.

#include "StartupProbe.h"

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
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = StartupProbe::Clock;

struct Program
{
    std::string label;
    std::string path;
    std::string title;
    // Copied into the run's home as the program's preferences file; none when empty.
    std::string preferences;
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
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each run gets fresh HOME, runtime and cache folders, so no stored session or cache helps it.
std::filesystem::path makeRunFolder()
{
    char pattern[] = "/tmp/veloran-startup-XXXXXX";
    const char *folder = mkdtemp(pattern);
    if (!folder) {
        std::perror("startup_runner: mkdtemp");
        std::exit(2);
    }
    const std::filesystem::path base(folder);
    for (const char *sub : {"home/Documents", "run", "cache", "config"})
        std::filesystem::create_directories(base / sub);
    std::filesystem::permissions(base / "run", std::filesystem::perms::owner_all);
    return base;
}

std::optional<Sample> runOnce(StartupProbe &probe, const Program &program, int settleMs)
{
    const std::filesystem::path folder = makeRunFolder();
    if (!program.preferences.empty()) {
        const std::filesystem::path data = folder / "home/.local/share/Veloran";
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(program.preferences, data / "shared_preferences.json");
        std::filesystem::permissions(
            data / "shared_preferences.json", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // Nothing buffered may be copied into the child.
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup_runner: fork");
        return std::nullopt;
    }
    if (child == 0) {
        setenv("HOME", (folder / "home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }

    bool exited = false;
    int status = 0;
    struct rusage usage
    {
    };
    auto stillRunning = [&] {
        if (!exited && wait4(child, &status, WNOHANG, &usage) == child)
            exited = true;
        return !exited;
    };
    const auto milestones = probe.waitForFirstFrame(program.title, start + std::chrono::seconds(30), stillRunning);
    const std::optional<double> firstFrameCpuMs = milestones ? processCpuMs(child) : std::nullopt;
    if (milestones)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    if (!exited) {
        kill(child, SIGTERM);
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) { }
    }
    std::filesystem::remove_all(folder);
    if (!milestones) {
        std::fprintf(stderr, "startup_runner: %s showed no frame\n", program.label.c_str());
        return std::nullopt;
    }
    Sample sample;
    sample.mappedMs = millisecondsBetween(start, milestones->mapped);
    sample.firstFrameMs = millisecondsBetween(start, milestones->drawn);
    sample.peakRssMiB = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    sample.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    sample.firstFrameCpuMs = firstFrameCpuMs.value_or(0);
    return sample;
}

void usage()
{
    std::fprintf(
        stderr, "usage: startup_runner [--runs N] [--settle-ms MS] [--preferences FILE] VELORAN BARE_WINDOW\n");
    std::exit(2);
}
} // namespace

int main(int argc, char *argv[])
{
    int runs = 7;
    int settleMs = 1500;
    std::string preferences;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--settle-ms" && i + 1 < argc)
            settleMs = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--preferences" && i + 1 < argc)
            preferences = argv[++i];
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
    const std::vector<Program> programs{
        {"Veloran", paths[0], "Veloran", preferences}, {"bare window", paths[1], "Bare window", {}}};

    // One unmeasured run each fills the file cache, so the first measured run is not the odd one.
    for (const Program &program : programs)
        runOnce(probe, program, 0);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const auto sample = runOnce(probe, programs[p], settleMs);
            if (!sample)
                return 1;
            samples[p].push_back(*sample);
            std::printf("run %d %-12s mapped %7.1f ms  first frame %7.1f ms  peak RSS %6.1f MiB  CPU to first "
                        "frame %7.1f ms, in all %7.1f ms\n",
                run + 1, programs[p].label.c_str(), sample->mappedMs, sample->firstFrameMs, sample->peakRssMiB,
                sample->firstFrameCpuMs, sample->cpuMs);
        }
    }

    auto medianOf = [&](size_t p, double Sample::*field) {
        std::vector<double> values;
        for (const Sample &sample : samples[p])
            values.push_back(sample.*field);
        return median(values);
    };
    std::printf("\nmedians over %d runs each\n", runs);
    for (size_t p = 0; p < programs.size(); ++p)
        std::printf("%-12s first frame %7.1f ms (mapped %7.1f ms)  peak RSS %6.1f MiB  CPU to first frame %7.1f ms, "
                    "in all %7.1f ms\n",
            programs[p].label.c_str(), medianOf(p, &Sample::firstFrameMs), medianOf(p, &Sample::mappedMs),
            medianOf(p, &Sample::peakRssMiB), medianOf(p, &Sample::firstFrameCpuMs), medianOf(p, &Sample::cpuMs));
    const double timeRatio = medianOf(0, &Sample::firstFrameMs) / medianOf(1, &Sample::firstFrameMs);
    const double extraMiB = medianOf(0, &Sample::peakRssMiB) - medianOf(1, &Sample::peakRssMiB);
    const double memoryRatio = medianOf(0, &Sample::peakRssMiB) / medianOf(1, &Sample::peakRssMiB);
    std::printf("first frame time ratio %.2fx (aim: at most 1.30x)\n", timeRatio);
    std::printf("CPU to first frame ratio %.2fx (aim: at most 1.30x); in all %.2fx\n",
        medianOf(0, &Sample::firstFrameCpuMs) / medianOf(1, &Sample::firstFrameCpuMs),
        medianOf(0, &Sample::cpuMs) / medianOf(1, &Sample::cpuMs));
    std::printf("peak memory ratio %.2fx, %+.1f MiB (aim: at most +35 MiB)\n", memoryRatio, extraMiB);
    return 0;
}
