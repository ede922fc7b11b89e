#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the main window goes when it is first shown on a screen. Its size is the one asked for,
// cut to what the screen's available area holds once the desktop's frame is around it, and kept
// within the window's own limits; the window with its frame is then centred in the area. Along a
// side where even the smallest window does not fit, it starts at the area's edge, so that its
// title bar (and the left end of it, where it must be cut) stays on screen.
namespace WindowPlacement {
// The window's rectangle without its frame, in the area's coordinates. An invalid minimum or
// maximum puts no limit on that side.
QRect placed(
    const QRect &available, const QMargins &frame, const QSize &wanted, const QSize &minimum, const QSize &maximum);
} // namespace WindowPlacement
