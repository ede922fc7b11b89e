#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window goes when it is first shown. It opens on the monitor under the pointer
// when that monitor holds the window at its minimum size with the desktop's frame around it;
// else on the largest monitor that holds it, else on the largest of all. Its size is the one asked
// for, cut to what that monitor's available area holds once the frame is around it, and kept
// within the window's limits; the minimum yields to the area where the area is smaller, so that
// the whole window, title bar and controls included, is always on screen. The window with its
// frame is centred in the area.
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
    // The smallest size the user may resize the window to there.
    QSize minimum;
};

// The monitors in the desktop's order, the primary first. An invalid minimum or maximum puts no
// limit on that side.
Placement placed(const QList<Monitor> &monitors, const QPoint &pointer, const QMargins &frame, const QSize &wanted,
    const QSize &minimum, const QSize &maximum);
} // namespace WindowPlacement
