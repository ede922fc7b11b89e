#include "WindowPlacement.h"

#include <QtGlobal>

#include <limits>

namespace {
using WindowPlacement::Monitor;
using WindowPlacement::Placement;

constexpr int unlimited = std::numeric_limits<int>::max() / 2;

// Where the window may go on a monitor. A desktop that states no available area there (or one
// outside the monitor) leaves the whole monitor.
QRect areaOf(const Monitor &monitor)
{
    const QRect available = monitor.available & monitor.geometry;
    return available.isEmpty() ? monitor.geometry : available;
}

qint64 sizeOf(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// One side of a monitor's area with the window's frame across it.
struct Axis
{
    int areaStart = 0;
    int areaLength = 0;
    int frameBefore = 0;
    int frameAfter = 0;

    int frame() const { return frameBefore + frameAfter; }
    // What the area leaves the window once the frame is around it; a pixel at least.
    int room() const { return qMax(1, areaLength - frame()); }
    // The smallest length that holds here: the one asked for, or less where the area is smaller.
    int least(int minimum) const { return qMin(minimum, room()); }
    // The window's start for its frame's start as near to `outerStart` as the area allows. Only
    // a frame wider than the whole area leaves no room: the frame then starts with the area.
    int within(int outerStart, int length) const
    {
        const int outer = length + frame();
        if (outer > areaLength)
            return areaStart + frameBefore;
        return qBound(areaStart, outerStart, areaStart + areaLength - outer) + frameBefore;
    }
};

Axis horizontal(const QRect &area, const QMargins &frame)
{
    return {area.x(), area.width(), frame.left(), frame.right()};
}

Axis vertical(const QRect &area, const QMargins &frame)
{
    return {area.y(), area.height(), frame.top(), frame.bottom()};
}

// A window's length and start along one side.
struct Span
{
    int start = 0;
    int length = 0;
};

QRect rectOf(const Span &horizontal, const Span &vertical)
{
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

bool holds(const Monitor &monitor, const QMargins &frame, const QSize &minimum)
{
    const QRect area = areaOf(monitor);
    return horizontal(area, frame).room() >= minimum.width() && vertical(area, frame).room() >= minimum.height();
}

// The largest available area among the monitors that pass, the first of equal ones; -1 when none
// passes.
template <typename Passes> int largest(const QList<Monitor> &monitors, Passes passes)
{
    int found = -1;
    qint64 foundArea = -1;
    for (int index = 0; index < monitors.size(); ++index) {
        const qint64 size = sizeOf(areaOf(monitors[index]));
        if (passes(monitors[index]) && size > foundArea) {
            found = index;
            foundArea = size;
        }
    }
    return found;
}

int monitorAt(const QList<Monitor> &monitors, const QPoint &point)
{
    for (int index = 0; index < monitors.size(); ++index) {
        if (monitors[index].geometry.contains(point))
            return index;
    }
    return -1;
}

int chosenMonitor(const QList<Monitor> &monitors, const QPoint &pointer, const QMargins &frame, const QSize &minimum)
{
    if (monitors.isEmpty())
        return -1;
    // The primary stands in for a pointer between monitors.
    const int underPointer = qMax(0, monitorAt(monitors, pointer));
    if (holds(monitors[underPointer], frame, minimum))
        return underPointer;
    const int holding = largest(monitors, [&](const Monitor &monitor) { return holds(monitor, frame, minimum); });
    return holding >= 0 ? holding : largest(monitors, [](const Monitor &) { return true; });
}

// The monitor a window is on: the one that holds its centre, else the one it overlaps most, else
// the primary; -1 when there are none.
int monitorOf(const QList<Monitor> &monitors, const QRect &window)
{
    if (monitors.isEmpty())
        return -1;
    if (const int atCentre = monitorAt(monitors, window.center()); atCentre >= 0)
        return atCentre;
    int found = 0;
    qint64 foundOverlap = 0;
    for (int index = 0; index < monitors.size(); ++index) {
        const qint64 overlap = sizeOf(monitors[index].geometry & window);
        if (overlap > foundOverlap) {
            found = index;
            foundOverlap = overlap;
        }
    }
    return found;
}

// The window's limits; invalid ones put none on that side.
struct Limits
{
    QSize least;
    QSize most;

    Limits(const QSize &minimum, const QSize &maximum)
        : least(minimum.isValid() ? minimum : QSize(0, 0)),
          most(maximum.isValid() ? maximum : QSize(unlimited, unlimited))
    {
    }
};

Span placedAlong(const Axis &axis, int wanted, int minimum, int maximum)
{
    const int least = axis.least(minimum);
    const int length = qBound(least, qMin(wanted, axis.room()), qMax(least, maximum));
    return {axis.within(axis.areaStart + (axis.areaLength - length - axis.frame()) / 2, length), length};
}

Span followedAlong(const Axis &axis, int start, int length, int minimum, int maximum)
{
    const int least = axis.least(minimum);
    const int fitting = qBound(least, length, qMax(least, qMin(axis.room(), maximum)));
    if (fitting == length)
        return {start, length};
    return {axis.within(start - axis.frameBefore, fitting), fitting};
}

Span centredAlong(const Axis &axis, int overStart, int overLength, int wanted)
{
    const int length = qBound(1, wanted, axis.room());
    return {axis.within(overStart + (overLength - length - axis.frame()) / 2, length), length};
}

// The minimum that holds in the area; none where none was asked.
QSize minimumIn(const QRect &area, const QMargins &frame, const QSize &minimum)
{
    if (!minimum.isValid())
        return minimum;
    return {horizontal(area, frame).least(minimum.width()), vertical(area, frame).least(minimum.height())};
}
} // namespace

Placement WindowPlacement::placed(const QList<Monitor> &monitors, const QPoint &pointer, const QMargins &frame,
    const QSize &wanted, const QSize &minimum, const QSize &maximum)
{
    const Limits limits(minimum, maximum);
    const int monitor = chosenMonitor(monitors, pointer, frame, limits.least);
    if (monitor < 0)
        return {monitor, QRect(QPoint(), wanted), minimum};
    const QRect area = areaOf(monitors[monitor]);
    const Span across = placedAlong(horizontal(area, frame), wanted.width(), limits.least.width(), limits.most.width());
    const Span down = placedAlong(vertical(area, frame), wanted.height(), limits.least.height(), limits.most.height());
    return {monitor, rectOf(across, down), minimumIn(area, frame, minimum)};
}

Placement WindowPlacement::followed(const QList<Monitor> &monitors, const QRect &window, const QMargins &frame,
    const QSize &minimum, const QSize &maximum)
{
    const int monitor = monitorOf(monitors, window.marginsAdded(frame));
    if (monitor < 0)
        return {monitor, window, minimum};
    const Limits limits(minimum, maximum);
    const QRect area = areaOf(monitors[monitor]);
    const Span across
        = followedAlong(horizontal(area, frame), window.x(), window.width(), limits.least.width(), limits.most.width());
    const Span down = followedAlong(
        vertical(area, frame), window.y(), window.height(), limits.least.height(), limits.most.height());
    return {monitor, rectOf(across, down), minimumIn(area, frame, minimum)};
}

Placement WindowPlacement::centredOver(
    const QList<Monitor> &monitors, const QRect &over, const QMargins &frame, const QSize &wanted)
{
    const int monitor = monitorOf(monitors, over);
    if (monitor < 0)
        return {monitor, QRect(QPoint(), wanted), QSize()};
    const QRect area = areaOf(monitors[monitor]);
    const Span across = centredAlong(horizontal(area, frame), over.x(), over.width(), wanted.width());
    const Span down = centredAlong(vertical(area, frame), over.y(), over.height(), wanted.height());
    return {monitor, rectOf(across, down), QSize()};
}
