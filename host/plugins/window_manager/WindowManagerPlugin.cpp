#include "WindowManagerPlugin.h"

#include "linux/MainWindow.h"
#include "platform/PluginRegistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

void WindowManagerPlugin::registerWith(PluginRegistrar registrar, MainWindow &window)
{
    registrar.publish<WindowManager>(std::make_unique<WindowManagerPlugin>(window));
}

void WindowManagerPlugin::waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready)
{
    QQuickView *view = _window.view();
    if (view->windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        view->setWindowStates(Qt::WindowNoState);

    if (options.size.isValid())
        view->resize(options.size);
    if (options.centred) {
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            view->setPosition(area.x() + (area.width() - view->width()) / 2,
                              area.y() + (area.height() - view->height()) / 2);
        }
    }
    if (options.minimumSize.isValid())
        view->setMinimumSize(options.minimumSize);
    if (options.maximumSize.isValid())
        view->setMaximumSize(options.maximumSize);
    // The background colour is left to the scene, which paints every pixel: a transparent X11
    // window shows black wherever no compositor blends it.
    view->setFlag(Qt::Tool, options.skipTaskbar);
    if (ready)
        ready();
}

void WindowManagerPlugin::show()
{
    _window.requestShow();
}

void WindowManagerPlugin::focus()
{
    _window.view()->requestActivate();
}
