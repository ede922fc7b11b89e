#include "WindowManagerPlugin.h"

#include "WindowPlacement.h"
#include "common/HostWindow.h"
#include "platform/PluginRegistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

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
        // The minimum that holds on the chosen monitor, which may be less than the one asked for.
        _window.setSizeLimits(place(options, frame), options.maximumSize);
        // The background colour is left to the scene, which paints every pixel: a transparent
        // X11 window shows black wherever no compositor blends it.
        _window.setSkipTaskbar(options.skipTaskbar);
        if (ready)
            ready();
    });
}

QSize WindowManagerPlugin::place(const WindowOptions &options, const QMargins &frame)
{
    QList<WindowPlacement::Monitor> monitors;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        monitors.append({screen->geometry(), screen->availableGeometry()});
    const QSize wanted = options.size.isValid() ? options.size : _window.size();
    const WindowPlacement::Placement placement
        = WindowPlacement::placed(monitors, QCursor::pos(), frame, wanted, options.minimumSize, options.maximumSize);
    _window.resize(placement.geometry.size());
    if (options.centred && placement.monitor >= 0)
        _window.moveTo(placement.geometry.topLeft());
    return placement.minimum;
}

void WindowManagerPlugin::show()
{
    _window.requestShow();
}

void WindowManagerPlugin::focus()
{
    _window.focus();
}
