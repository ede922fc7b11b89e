/*
 * Answers pointer and screen queries from Qt's global state.
 */
#include "ScreenInfoPlugin.h"

#include "platform/PluginRegistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

void ScreenInfoPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<ScreenInfo>(std::make_unique<ScreenInfoPlugin>());
}

QPoint ScreenInfoPlugin::cursorPosition() const
{
    return QCursor::pos();
}

QRect ScreenInfoPlugin::visibleAreaAt(const QPoint &point) const
{
    QScreen *screen = QGuiApplication::screenAt(point);
    // A point off every screen falls back to the primary one; with no screen at all the result is
    // an empty rectangle.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
