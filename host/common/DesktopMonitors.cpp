/*
 * Pairs each screen's full and available rectangles, in Qt's order; the QGuiApplication must exist
 * before the call.
 */
#include "DesktopMonitors.h"

#include <QGuiApplication>
#include <QScreen>

QList<WindowPlacement::Monitor> DesktopMonitors::current()
{
    QList<WindowPlacement::Monitor> monitors;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        monitors.append({screen->geometry(), screen->availableGeometry()});
    return monitors;
}
