#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>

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
            if (window)
                milestones.mapped = Clock::now();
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
