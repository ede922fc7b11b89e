/*
 * Finds a program's window by reading the map events of the root's children and comparing titles,
 * then fetches single pixels from it to tell whether something has been drawn. The probe must
 * exist before the program maps its window, as earlier mappings send it no event. A failed query
 * comes back as a null reply, which the methods turn into an empty or false result. The static
 * comparisons take what pixels() returned and need no connection.
 */
#include "StartupProbe.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {
// xcb allocates replies and events with malloc and leaves them to the caller, hence free as the
// deleter.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> own(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create a missing atom, so the name need not have been used by another
    // client yet.
    auto reply = own(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
} // namespace

StartupProbe::StartupProbe()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect gives an object even on failure, and that too must be disconnected. _connection
    // then stays null, which isConnected() reports.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    _connection = connection;
    _root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
    // Without a window manager the programs' windows are the root's children: their mapping
    // reaches us as the root's substructure events.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(_connection, _root, XCB_CW_EVENT_MASK, &mask);
    _netWmName = internAtom(_connection, "_NET_WM_NAME");
    _utf8String = internAtom(_connection, "UTF8_STRING");
    xcb_flush(_connection);
}

StartupProbe::~StartupProbe()
{
    if (_connection)
        xcb_disconnect(_connection);
}

std::string StartupProbe::titleOf(xcb_window_t window)
{
    for (const auto &[property, type] :
        {std::pair{_netWmName, _utf8String}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        // The length counts 32-bit units: 256 reads at most 1024 bytes. A property of another type
        // yields no value, and the loop goes on to the older WM_NAME.
        auto reply = own(xcb_get_property_reply(
            _connection, xcb_get_property(_connection, 0, window, property, type, 0, 256), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                size_t(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

// Takes events off the queue without blocking, dropping others until a title matches; later ones
// wait for the next call. The title is read once, so it must be set by the time the event is
// handled.
std::optional<xcb_window_t> StartupProbe::nextMappedWindow(const std::string &title)
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(_connection)) {
        auto owned = own(event);
        // The top bit marks events sent by another client; it is masked off before the comparison.
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
        if (titleOf(window) == title)
            return window;
    }
    return std::nullopt;
}

bool StartupProbe::showsDrawnPixels(xcb_window_t window)
{
    auto geometry = own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, window), nullptr));
    // From 4 pixels on, the quarter points fall on separate pixels: a width of 4 gives x = 1, 2
    // and 3.
    if (!geometry || geometry->width < 4 || geometry->height < 4)
        return false;
    // A few points spread over the window; before the first frame an X window with no
    // background shows black.
    for (const auto &[fx, fy] : {std::pair{0.5, 0.5}, std::pair{0.25, 0.25}, std::pair{0.75, 0.75},
             std::pair{0.25, 0.75}, std::pair{0.75, 0.25}}) {
        const auto x = int16_t(geometry->width * fx);
        const auto y = int16_t(geometry->height * fy);
        auto image = own(xcb_get_image_reply(
            _connection, xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr));
        // False here means "not yet": waitForFirstFrame asks again until its deadline.
        if (!image)
            return false;
        const uint8_t *pixel = xcb_get_image_data(image.get());
        const int length = xcb_get_image_data_length(image.get());
        // 24-bit colour in 32-bit pixels: the fourth byte is padding.
        for (int i = 0; i < length && i < 3; ++i) {
            if (pixel[i] != 0)
                return true;
        }
    }
    return false;
}

std::vector<uint32_t> StartupProbe::pixels(xcb_window_t window, const std::vector<std::pair<int, int>> &points)
{
    std::vector<uint32_t> values;
    for (const auto &[x, y] : points) {
        auto image = own(xcb_get_image_reply(_connection,
            xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr));
        // One unreadable point discards the whole reading, so a result that is not empty has one
        // value per point, in order.
        if (!image || xcb_get_image_data_length(image.get()) < 3)
            return {};
        const uint8_t *pixel = xcb_get_image_data(image.get());
        // The bytes are taken as blue, green, red: 10 20 30 (hex) becomes 0x302010.
        values.push_back(uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0]);
    }
    return values;
}

namespace {
bool pixelsDiffer(uint32_t a, uint32_t b)
{
    // Compared channel by channel: 0x102030 and 0x182030 are 8 apart in red and count as equal,
    // 0x192030 is 9 away and differs.
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8)
            return true;
    }
    return false;
}
} // namespace

bool StartupProbe::allDiffer(const std::vector<uint32_t> &pixels, const std::vector<uint32_t> &other)
{
    // An empty list is a failed reading and must not pass as a change.
    if (pixels.empty() || pixels.size() != other.size())
        return false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (!pixelsDiffer(pixels[i], other[i]))
            return false;
    }
    return true;
}

// Not the opposite of allDiffer: when some points differ and others do not, both return false.
bool StartupProbe::noneDiffer(const std::vector<uint32_t> &pixels, const std::vector<uint32_t> &other)
{
    if (pixels.empty() || pixels.size() != other.size())
        return false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixelsDiffer(pixels[i], other[i]))
            return false;
    }
    return true;
}
