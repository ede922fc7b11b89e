#pragma once

#include "platform/WindowManager.h"

#include <QPoint>
#include <QRect>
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

    // Where a window of the size is centred in the area.
    static QPoint centredIn(const QRect &area, const QSize &size);

private:
    HostWindow &_window;
};
