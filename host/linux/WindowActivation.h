#pragma once

class QWindow;

// Brings the window to the front with the keyboard focus when a later start of the program asks
// for it. Qt's own request carries the time of the last input this program saw, older than the
// user's work in the other window, so a window manager takes it for focus stealing and an X
// server without one ignores it. On X11 the request is made as a taskbar makes it (or, without a
// window manager, the focus is set at once); elsewhere Qt's request serves.
namespace WindowActivation {
void activate(QWindow *window);
} // namespace WindowActivation
