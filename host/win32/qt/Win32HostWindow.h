#pragma once

// Windows build with Qt only.
#ifdef _WIN32

#include "common/HostWindow.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

// The Win32 top-level window that embeds the scene, as the window-bound plug-ins drive it. Sizes
// are logical pixels of the whole window, frame included, like the host's own creation size.
class Win32HostWindow : public HostWindow
{
public:
    // The embedded view's native window; the top-level is its root ancestor once embedded.
    explicit Win32HostWindow(std::function<HWND()> embeddedWindow);

    void restoreNormalState() override;
    QSize size() const override;
    QRect geometry() const override;
    // The sizes here already hold the frame.
    void requestFrameMargins(std::function<void(const QMargins &frame)> known) override;
    void resize(const QSize &size) override;
    void moveTo(const QPoint &origin) override;
    void setSizeLimits(const QSize &minimum, const QSize &maximum) override;
    void setSkipTaskbar(bool skip) override;
    void watchMonitor(std::function<void()> changed) override;
    void requestShow() override;
    void afterFirstFrame(std::function<void()> run) override;
    void focus() override;
    void raise() override;

    // The host reveals the window after the first frame; a show asked for earlier waits for it.
    void setFirstFrameDrawn();
    // The size limits are answered here, and moves onto another monitor seen, as the top-level
    // window's messages pass the engine.
    std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    HWND topLevel() const;
    double scale() const;
    // Runs the monitor watch, from the event loop, when the window's monitor or its work area is
    // not the one seen last.
    void checkMonitor(HWND window);

    std::function<HWND()> _embeddedWindow;
    QSize _minimum;
    QSize _maximum;
    bool _firstFrameDrawn = false;
    bool _showRequested = false;
    std::vector<std::function<void()>> _afterFirstFrame;
    std::function<void()> _monitorChanged;
    HMONITOR _monitor = nullptr;
    RECT _workArea{};
    bool _monitorCheckPending = false;
};

#endif // _WIN32
