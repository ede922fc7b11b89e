#pragma once

#include "platform/WindowManager.h"

class PluginRegistrar;
class MainWindow;
class ScreenInfo;

// The desktop window manager's view of the main window.
class WindowManagerPlugin : public WindowManager
{
public:
    static void registerWith(PluginRegistrar registrar, MainWindow &window);

    explicit WindowManagerPlugin(MainWindow &window) : _window(window) { }

    void ensureInitialized() override { }
    void waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready) override;
    void show() override;
    void focus() override;

private:
    MainWindow &_window;
};
