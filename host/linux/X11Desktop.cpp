/*
 * Small helpers over xcb for talking to the window manager. Those that read wait for the server's
 * reply and turn a missing one into an empty result; those that send flush at once, so the request
 * doesn't linger in the output buffer.
 */
#include "X11Desktop.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>

xcb_connection_t *X11Desktop::connection()
{
    // Null without an application object or on a platform other than X11; callers then do without
    // X11.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Desktop::root(xcb_connection_t *connection)
{
    // The first screen's root, whichever screen a window is on.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t X11Desktop::atom(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create the atom if no client has used the name yet.
    auto reply = own(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool X11Desktop::managerSupports(xcb_connection_t *connection, xcb_atom_t hint)
{
    auto reply = own(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, root(connection), atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    // A property that isn't set comes back with format 0, which counts as no support.
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes hold 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

void X11Desktop::askManager(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t message, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = message;
    // The message has room for five values; shorter data leaves the rest at the zeros set above,
    // so two values are followed by three zeros.
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), 5), event.data.data32);
    // Sent to the root with these masks, the message reaches the manager, which listens there for
    // substructure events.
    xcb_send_event(connection, 0, root(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

QList<quint32> X11Desktop::cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    // Reads at most 64 values, as the length is counted in 32-bit units.
    auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_CARDINAL, 0, 64), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(uint32_t));
    return QList<quint32>(values, values + count);
}

void X11Desktop::setText(xcb_connection_t *connection, xcb_window_t window, const char *name, const QByteArray &text)
{
    // Format 8 makes the length a count of bytes, which is what QByteArray::size() gives.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, name),
        atom(connection, "UTF8_STRING"), 8, uint32_t(text.size()), text.constData());
    xcb_flush(connection);
}
