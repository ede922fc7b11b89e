#pragma once

#include <QPointF>
#include <QtGlobal>

#include <optional>

// Tells the second press of a double tap: a press that comes within the double-click interval
// of the last tap's release, near where that tap was. How long either press is held does not
// count, as a person holding a double tap expects; Qt 6.4's TapHandler times a double tap from
// release to release, so there a held second press starts a new series.
class DoubleTapSequence
{
public:
    DoubleTapSequence(int intervalMs, qreal distance) : _intervalMs(intervalMs), _distance(distance) { }

    // A press at the given time (ms of any one clock); true when it is a double tap's second.
    bool press(const QPointF &position, qint64 nowMs);
    // The press was let go as a tap; true when that completes a double tap. A double tap's
    // taps do not count again: the next press starts a new series.
    bool tapped(qint64 nowMs);
    // The press ended without a tap (dragged, slid off, taken by another gesture).
    void cancelled();

private:
    const int _intervalMs;
    const qreal _distance;
    std::optional<qint64> _lastTapAt;
    QPointF _lastTapPosition;
    QPointF _pressPosition;
    bool _secondPress = false;
};
