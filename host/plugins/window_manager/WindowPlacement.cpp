#include "WindowPlacement.h"

#include <QtGlobal>

#include <limits>

namespace {
struct Span
{
    int start = 0;
    int length = 0;
};

// One side of the placement: the window's length along it, and where it starts.
Span placedAlong(Span area, int frameBefore, int frameAfter, int wanted, int minimum, int maximum)
{
    const int frame = frameBefore + frameAfter;
    const int room = area.length - frame;
    const int length = qBound(minimum, qMin(wanted, room), qMax(minimum, maximum));
    const int outer = length + frame;
    const int outerStart = outer <= area.length ? area.start + (area.length - outer) / 2 : area.start;
    return {outerStart + frameBefore, length};
}
} // namespace

QRect WindowPlacement::placed(
    const QRect &available, const QMargins &frame, const QSize &wanted, const QSize &minimum, const QSize &maximum)
{
    constexpr int unlimited = std::numeric_limits<int>::max() / 2;
    const QSize least = minimum.isValid() ? minimum : QSize(0, 0);
    const QSize most = maximum.isValid() ? maximum : QSize(unlimited, unlimited);
    const Span horizontal = placedAlong(
        {available.x(), available.width()}, frame.left(), frame.right(), wanted.width(), least.width(), most.width());
    const Span vertical = placedAlong({available.y(), available.height()}, frame.top(), frame.bottom(), wanted.height(),
        least.height(), most.height());
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}
