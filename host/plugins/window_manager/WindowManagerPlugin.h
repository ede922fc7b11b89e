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

    HostWindow &_window;
};
