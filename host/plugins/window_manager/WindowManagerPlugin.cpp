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
        place(options, frame);
        _window.setSizeLimits(options.minimumSize, options.maximumSize);
        // The background colour is left to the scene, which paints every pixel: a transparent
        // X11 window shows black wherever no compositor blends it.
        _window.setSkipTaskbar(options.skipTaskbar);
        if (ready)
            ready();
    });
}

void WindowManagerPlugin::place(const WindowOptions &options, const QMargins &frame)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        if (options.size.isValid())
            _window.resize(options.size);
        return;
    }
    const QSize wanted = options.size.isValid() ? options.size : _window.size();
    const QRect rect
        = WindowPlacement::placed(screen->availableGeometry(), frame, wanted, options.minimumSize, options.maximumSize);
    _window.resize(rect.size());
    if (options.centred)
        _window.moveTo(rect.topLeft());
}

void WindowManagerPlugin::show()
{
    _window.requestShow();
}

void WindowManagerPlugin::focus()
{
    _window.focus();
}
