#include "WindowManagerPlugin.h"

#include "common/DesktopMonitors.h"
#include "common/HostWindow.h"
#include "common/WindowPlacement.h"
#include "platform/PluginRegistry.h"

#include <QCursor>

void WindowManagerPlugin::registerWith(PluginRegistrar registrar, HostWindow &window)
{
    registrar.publish<WindowManager>(std::make_unique<WindowManagerPlugin>(window));
}

void WindowManagerPlugin::waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready)
{
    _window.restoreNormalState();
    // The frame counts against the screen: without it a window that just fits would push its
    // title bar off a low screen.
    _window.requestFrameMargins([this, options, ready = std::move(ready)](const QMargins &frame) {
        _minimum = options.minimumSize;
        _maximum = options.maximumSize;
        // The minimum that holds on the chosen monitor, which may be less than the one asked for.
        _window.setSizeLimits(place(options, frame), options.maximumSize);
        // The background colour is left to the scene, which paints every pixel: a transparent
        // X11 window shows black wherever no compositor blends it.
        _window.setSkipTaskbar(options.skipTaskbar);
        // Moved to another monitor later, the window keeps a minimum that this one holds.
        _window.watchMonitor([this] { followMonitor(); });
        if (ready)
            ready();
    });
}

QSize WindowManagerPlugin::place(const WindowOptions &options, const QMargins &frame)
{
    const QSize wanted = options.size.isValid() ? options.size : _window.size();
    const WindowPlacement::Placement placement = WindowPlacement::placed(
        DesktopMonitors::current(), QCursor::pos(), frame, wanted, options.minimumSize, options.maximumSize);
    _window.resize(placement.geometry.size());
    if (options.centred && placement.monitor >= 0)
        _window.moveTo(placement.geometry.topLeft());
    return placement.minimum;
}

void WindowManagerPlugin::followMonitor()
{
    _window.requestFrameMargins([this](const QMargins &frame) {
        const QRect now = _window.geometry();
        const WindowPlacement::Placement placement
            = WindowPlacement::followed(DesktopMonitors::current(), now, frame, _minimum, _maximum);
        if (placement.monitor < 0)
            return;
        // The limit first: a window that must shrink is not held to the old monitor's minimum.
        _window.setSizeLimits(placement.minimum, QSize());
        if (placement.geometry.size() != now.size())
            _window.resize(placement.geometry.size());
        if (placement.geometry.topLeft() != now.topLeft())
            _window.moveTo(placement.geometry.topLeft());
    });
}

void WindowManagerPlugin::show()
{
    _window.requestShow();
}

void WindowManagerPlugin::focus()
{
    _window.focus();
}
