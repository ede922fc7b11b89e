#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Watches the X display from outside a program: when its top-level window is mapped and when the
// window first shows drawn pixels. Nothing in the program under test is involved.
class StartupProbe
{
public:
    using Clock = std::chrono::steady_clock;

    struct Milestones
    {
        Clock::time_point mapped;
        Clock::time_point drawn;
        xcb_window_t window = 0;
    };

    StartupProbe();
    ~StartupProbe();
    StartupProbe(const StartupProbe &) = delete;
    StartupProbe &operator=(const StartupProbe &) = delete;

    bool isConnected() const { return _connection != nullptr; }

    // Waits for a window titled `title` to be mapped and then to show anything but black. Nothing
    // when the deadline passes first or `stillRunning` says the program has gone.
    template <typename StillRunning>
    std::optional<Milestones> waitForFirstFrame(
        const std::string &title, Clock::time_point deadline, StillRunning stillRunning);

    // The window's pixels at the points (0x00RRGGBB each); empty when one could not be read.
    std::vector<uint32_t> pixels(xcb_window_t window, const std::vector<std::pair<int, int>> &points);
    // Whether every pixel differs from the one at its place in `other` by more than a rounding
    // step, or none does; false when the two are not of one length.
    static bool allDiffer(const std::vector<uint32_t> &pixels, const std::vector<uint32_t> &other);
    static bool noneDiffer(const std::vector<uint32_t> &pixels, const std::vector<uint32_t> &other);

private:
    std::optional<xcb_window_t> nextMappedWindow(const std::string &title);
    bool showsDrawnPixels(xcb_window_t window);
    std::string titleOf(xcb_window_t window);

    xcb_connection_t *_connection = nullptr;
    xcb_window_t _root = 0;
    xcb_atom_t _netWmName = 0;
    xcb_atom_t _utf8String = 0;
};

template <typename StillRunning>
std::optional<StartupProbe::Milestones> StartupProbe::waitForFirstFrame(
    const std::string &title, Clock::time_point deadline, StillRunning stillRunning)
{
    std::optional<xcb_window_t> window;
    Milestones milestones;
    while (Clock::now() < deadline && stillRunning()) {
        if (!window) {
            window = nextMappedWindow(title);
            if (window) {
                milestones.mapped = Clock::now();
                milestones.window = *window;
            }
        }
        if (window && showsDrawnPixels(*window)) {
            milestones.drawn = Clock::now();
            return milestones;
        }
        struct timespec pause
        {
            0, 1'000'000
        };
        nanosleep(&pause, nullptr);
    }
    return std::nullopt;
}
