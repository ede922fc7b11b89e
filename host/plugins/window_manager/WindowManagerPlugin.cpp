#include "WindowManagerPlugin.h"

#include "common/HostWindow.h"
#include "platform/PluginRegistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

void WindowManagerPlugin::registerWith(PluginRegistrar registrar, HostWindow &window)
{
    registrar.publish<WindowManager>(std::make_unique<WindowManagerPlugin>(window));
}

QPoint WindowManagerPlugin::centredIn(const QRect &area, const QSize &size)
{
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

void WindowManagerPlugin::waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready)
{
    _window.restoreNormalState();
    if (options.size.isValid())
        _window.resize(options.size);
    if (options.centred) {
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            _window.moveTo(centredIn(screen->availableGeometry(), _window.size()));
    }
    _window.setSizeLimits(options.minimumSize, options.maximumSize);
    // The background colour is left to the scene, which paints every pixel: a transparent X11
    // window shows black wherever no compositor blends it.
    _window.setSkipTaskbar(options.skipTaskbar);
    if (ready)
        ready();
}

void WindowManagerPlugin::show()
{
    _window.requestShow();
}

void WindowManagerPlugin::focus()
{
    _window.focus();
}
