/*
 * Restores and raises the window, then asks for the focus by the strongest way at hand: the
 * manager's message, the X server itself, or Qt.
 */
#include "WindowActivation.h"

#include "X11Desktop.h"

#include <QWindow>

void WindowActivation::activate(QWindow *window)
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection) {
        window->requestActivate();
        return;
    }
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t activeWindow = X11Desktop::atom(connection, "_NET_ACTIVE_WINDOW");
    if (X11Desktop::managerSupports(connection, activeWindow)) {
        // Source 2: a pager or taskbar, as the user's own choice.
        X11Desktop::askManager(connection, id, activeWindow, {2, XCB_CURRENT_TIME});
    } else {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}
