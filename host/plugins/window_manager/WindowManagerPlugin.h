#pragma once

#include "platform/WindowManager.h"

#include <QMargins>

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
    // Size and position on the screen under the pointer, with the frame known.
    void place(const WindowOptions &options, const QMargins &frame);

    HostWindow &_window;
};
