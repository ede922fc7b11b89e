#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the host's windows go on the desktop, from the monitors, the frame (title bar and
// borders) the window manager draws and the sizes asked for. Each window is cut to what one
// monitor's available area holds once the frame is around it, and a minimum yields to that area
// where the area is smaller, so that the whole window, title bar and controls included, is on
// screen.
namespace WindowPlacement {
struct Monitor
{
    QRect geometry;
    // Less the desktop's panels.
    QRect available;
};

struct Placement
{
    // Index into the monitors given; -1 when there are none.
    int monitor = -1;
    // The window's rectangle without its frame, in desktop coordinates.
    QRect geometry;
    // The smallest size the user may resize the window to there; invalid where none was asked.
    QSize minimum;
};

// The main window when it is first shown. It opens on the monitor under the pointer when that
// monitor holds the window at its minimum size with the frame around it; else on the largest
// monitor that holds it, else on the largest of all. Its size is the one asked for, cut to that
// monitor and kept within the window's limits; the window with its frame is centred in the area.
// The monitors are in the desktop's order, the primary first. An invalid minimum or maximum puts
// no limit on that side.
Placement placed(const QList<Monitor> &monitors, const QPoint &pointer, const QMargins &frame, const QSize &wanted,
    const QSize &minimum, const QSize &maximum);

// The main window once it is on another monitor, or its monitor changed its size or its panels:
// the monitor is the one that holds the window's centre, else the one it overlaps most. The
// minimum there is worked out as for the first placement. The window keeps its size and place
// unless it no longer fits there (larger than the area holds with the frame, or smaller than the
// minimum); then, along that side only, it takes the nearest size that fits and moves no further
// than it must to lie within the area.
Placement followed(const QList<Monitor> &monitors, const QRect &window, const QMargins &frame, const QSize &minimum,
    const QSize &maximum);

// A window opened over another (the sign-in window over the main window, `over` with its frame):
// on the monitor that holds the other's centre, else the one the other overlaps most; at the size
// asked for, cut to that monitor; its frame centred on the other window, then moved no further
// than it must to lie within the area.
Placement centredOver(const QList<Monitor> &monitors, const QRect &over, const QMargins &frame, const QSize &wanted);
} // namespace WindowPlacement
