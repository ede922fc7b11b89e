#pragma once

// Plain geometry of the host's main window, shared by the Linux and the Win32 host.
namespace HostGeometry {

struct Point
{
    int x = 0;
    int y = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
};

struct Rect
{
    Point origin;
    Size size;
};

inline constexpr Point initialOrigin{10, 10};
inline constexpr Size initialSize{1280, 720};
inline constexpr const char *windowTitle = "Veloran";

// Logical pixels (96 per inch) scaled to a display of the given DPI, each value truncated
// towards zero.
inline Rect scaledForDpi(Point origin, Size size, double dpi)
{
    const double scale = dpi / 96.0;
    return {{int(origin.x * scale), int(origin.y * scale)}, {int(size.width * scale), int(size.height * scale)}};
}

} // namespace HostGeometry
