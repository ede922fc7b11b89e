#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

// What the host asks of the X server and the window manager over Qt's own connection: atoms,
// the hints the manager announces, and window properties.
namespace X11Desktop {
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

// Qt's connection, or none when the program does not run on X11.
xcb_connection_t *connection();
xcb_window_t root(xcb_connection_t *connection);
xcb_atom_t atom(xcb_connection_t *connection, const char *name);
// Whether the window manager lists the hint in _NET_SUPPORTED.
bool managerSupports(xcb_connection_t *connection, xcb_atom_t hint);
// A client message about the window to the window manager, as the desktop hints define them.
void askManager(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t message, std::initializer_list<uint32_t> data);
// The 32-bit values of a CARDINAL property; empty when the window has none.
QList<quint32> cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name);
// Sets a UTF8_STRING property (an empty text stays empty, unlike a Qt window title).
void setText(xcb_connection_t *connection, xcb_window_t window, const char *name, const QByteArray &text);
} // namespace X11Desktop
