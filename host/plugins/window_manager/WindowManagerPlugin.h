#pragma once

#include "platform/WindowManager.h"

#include <QMargins>
#include <QSize>

class HostWindow;
class PluginRegistrar;

// The desktop window manager's view of the main window.
class WindowManagerPlugin : public WindowManager
{
public:
    static void registerWith(PluginRegistrar registrar, HostWindow &window);

    explicit WindowManagerPlugin(HostWindow &window) : _window(window) { }

    void ensureInitialized() override { }
    void waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready) override;
    void show() override;
    void focus() override;

private:
    // Size and position on the monitor chosen for the window, with the frame known; the minimum
    // size that holds there.
    QSize place(const WindowOptions &options, const QMargins &frame);
    // The limits and, where the window no longer fits them, its size and place, on the monitor
    // it is on now.
    void followMonitor();

    HostWindow &_window;
    // The size limits the application asked for, before any monitor cut them.
    QSize _minimum;
    QSize _maximum;
};
