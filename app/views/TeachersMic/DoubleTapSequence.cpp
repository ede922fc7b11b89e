/*
 * Judges a press against the last tap kept; tapped() or cancelled() has to follow it, as they
 * settle what press() noted.
 */
#include "views/TeachersMic/DoubleTapSequence.h"

#include <QLineF>

bool DoubleTapSequence::press(const QPointF &position, qint64 nowMs)
{
    _pressPosition = position;
    // With an interval of 400 and a tap let go at 1000, a near press at 1400 still counts and one
    // at 1401 does not.
    _secondPress
        = _lastTapAt && nowMs - *_lastTapAt <= _intervalMs && QLineF(_lastTapPosition, position).length() <= _distance;
    return _secondPress;
}

bool DoubleTapSequence::tapped(qint64 nowMs)
{
    if (_secondPress) {
        _secondPress = false;
        _lastTapAt.reset();
        return true;
    }
    _lastTapAt = nowMs;
    _lastTapPosition = _pressPosition;
    return false;
}

void DoubleTapSequence::cancelled()
{
    _secondPress = false;
    _lastTapAt.reset();
}
