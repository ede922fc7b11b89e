#include "WindowPlacement.h"

#include <QtGlobal>

#include <limits>

namespace {
using WindowPlacement::Monitor;

struct Span
{
    int start = 0;
    int length = 0;
    int minimum = 0;
};

// Where the window may go on a monitor. A desktop that states no available area there (or one
// outside the monitor) leaves the whole monitor.
QRect areaOf(const Monitor &monitor)
{
    const QRect available = monitor.available & monitor.geometry;
    return available.isEmpty() ? monitor.geometry : available;
}

// What an area leaves the window once the frame is around it; a pixel at least.
QSize roomIn(const QRect &area, const QMargins &frame)
{
    return {
        qMax(1, area.width() - frame.left() - frame.right()), qMax(1, area.height() - frame.top() - frame.bottom())};
}

bool holds(const Monitor &monitor, const QMargins &frame, const QSize &minimum)
{
    const QSize room = roomIn(areaOf(monitor), frame);
    return room.width() >= minimum.width() && room.height() >= minimum.height();
}

// The largest available area among the monitors that pass, the first of equal ones; -1 when none
// passes.
template <typename Passes> int largest(const QList<Monitor> &monitors, Passes passes)
{
    int found = -1;
    qint64 foundArea = -1;
    for (int index = 0; index < monitors.size(); ++index) {
        const QRect area = areaOf(monitors[index]);
        const qint64 size = qint64(area.width()) * area.height();
        if (passes(monitors[index]) && size > foundArea) {
            found = index;
            foundArea = size;
        }
    }
    return found;
}

int chosenMonitor(const QList<Monitor> &monitors, const QPoint &pointer, const QMargins &frame, const QSize &minimum)
{
    if (monitors.isEmpty())
        return -1;
    // The primary stands in for a pointer between monitors.
    int underPointer = 0;
    for (int index = 0; index < monitors.size(); ++index) {
        if (monitors[index].geometry.contains(pointer)) {
            underPointer = index;
            break;
        }
    }
    if (holds(monitors[underPointer], frame, minimum))
        return underPointer;
    const int holding = largest(monitors, [&](const Monitor &monitor) { return holds(monitor, frame, minimum); });
    return holding >= 0 ? holding : largest(monitors, [](const Monitor &) { return true; });
}

// One side of the placement: the window's length along it, where it starts, and the minimum
// that holds there.
Span placedAlong(int areaStart, int areaLength, int frameBefore, int frameAfter, int wanted, int minimum, int maximum)
{
    const int frame = frameBefore + frameAfter;
    const int room = qMax(1, areaLength - frame);
    const int least = qMin(minimum, room);
    const int length = qBound(least, qMin(wanted, room), qMax(least, maximum));
    const int outer = length + frame;
    // Only a frame wider than the whole area leaves no room to centre: its start stays on screen.
    const int outerStart = outer <= areaLength ? areaStart + (areaLength - outer) / 2 : areaStart;
    return {outerStart + frameBefore, length, least};
}
} // namespace

WindowPlacement::Placement WindowPlacement::placed(const QList<Monitor> &monitors, const QPoint &pointer,
    const QMargins &frame, const QSize &wanted, const QSize &minimum, const QSize &maximum)
{
    constexpr int unlimited = std::numeric_limits<int>::max() / 2;
    const QSize least = minimum.isValid() ? minimum : QSize(0, 0);
    const QSize most = maximum.isValid() ? maximum : QSize(unlimited, unlimited);
    const int monitor = chosenMonitor(monitors, pointer, frame, least);
    if (monitor < 0)
        return {monitor, QRect(QPoint(), wanted), minimum};
    const QRect area = areaOf(monitors[monitor]);
    const Span horizontal
        = placedAlong(area.x(), area.width(), frame.left(), frame.right(), wanted.width(), least.width(), most.width());
    const Span vertical = placedAlong(
        area.y(), area.height(), frame.top(), frame.bottom(), wanted.height(), least.height(), most.height());
    return {monitor, QRect(horizontal.start, vertical.start, horizontal.length, vertical.length),
        minimum.isValid() ? QSize(horizontal.minimum, vertical.minimum) : minimum};
}
