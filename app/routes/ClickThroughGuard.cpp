/*
 * Filters pointer events for the whole application and swallows those that carry on a click
 * sequence after the view under it changed. Each watched window has its own Sequence, which
 * remembers the last press and whether the current one is being swallowed. viewChanged() arms it,
 * pressed() decides at each press, and the moves and release that follow take that decision.
 */
#include "routes/ClickThroughGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>

ClickThroughGuard *ClickThroughGuard::instance()
{
    static ClickThroughGuard *guard = new ClickThroughGuard;
    return guard;
}

void ClickThroughGuard::viewChanged(QQuickItem *inWindow)
{
    if (!inWindow)
        return;
    if (inWindow->window()) {
        viewChanged(inWindow->window());
        return;
    }
    // The first page is made with the root, before the root is in its window.
    connect(
        inWindow, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) { watch(window); },
        Qt::SingleShotConnection);
}

void ClickThroughGuard::viewChanged(QQuickWindow *window)
{
    if (!window)
        return;
    watch(window);
    // Only the flag is set here; a press already down keeps the decision made when it began.
    _windows[window].viewChanged = true;
}

void ClickThroughGuard::watch(QQuickWindow *window)
{
    if (!window || _windows.contains(window))
        return;
    // The application's filter sees a window's presses before the window's own filters do: a
    // popup's overlay filters them there, and takes those that close it.
    if (_windows.isEmpty())
        QCoreApplication::instance()->installEventFilter(this);
    _windows.insert(window, {});
    // Without the removal, a later window at the same address would inherit this one's sequence.
    // The filter goes with the last window.
    connect(window, &QObject::destroyed, this, [this, window] {
        _windows.remove(window);
        if (_windows.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
    });
}

bool ClickThroughGuard::continues(const Sequence &sequence, const QPointerEvent &press)
{
    const bool touch = press.type() == QEvent::TouchBegin;
    const int button = touch ? 0 : int(static_cast<const QMouseEvent &>(press).button());
    if (!sequence.hasPress || sequence.touch != touch || sequence.button != button || press.points().isEmpty())
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    // Signed, so that a press stamped earlier than the one before gives a negative value and is
    // refused. With an interval of 400 ms, 399 continues the sequence and 400 does not.
    const qint64 since = qint64(press.timestamp()) - qint64(sequence.pressedAt);
    if (since < 0 || since >= hints->mouseDoubleClickInterval())
        return false;
    const int distance = touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance();
    const QPointF moved = press.points().constFirst().globalPosition() - sequence.pressedWhere;
    // Each axis is tested by itself: with a distance of 5, a move of (5, -5) still continues and
    // (6, 0) does not.
    return qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}

bool ClickThroughGuard::pressed(Sequence &sequence, const QPointerEvent &press)
{
    // Must run before the lines below overwrite the previous press with this one.
    const bool follows = continues(sequence, press);
    sequence.hasPress = !press.points().isEmpty();
    sequence.touch = press.type() == QEvent::TouchBegin;
    sequence.button = sequence.touch ? 0 : int(static_cast<const QMouseEvent &>(press).button());
    sequence.pressedAt = press.timestamp();
    if (sequence.hasPress)
        sequence.pressedWhere = press.points().constFirst().globalPosition();
    sequence.swallowing = sequence.viewChanged && follows;
    // A press that reaches the view ends the guard until the view changes again.
    sequence.viewChanged = sequence.swallowing;
    return sequence.swallowing;
}

bool ClickThroughGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!event->isPointerEvent())
        return false;
    // The application's filter also sees events sent to other objects; those that are not watched
    // windows pass untouched.
    const auto found = _windows.find(watched);
    if (found == _windows.end())
        return false;
    Sequence &sequence = *found;
    bool swallowed = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        swallowed = pressed(sequence, *static_cast<QPointerEvent *>(event));
        break;
    // Qt sends the double click after the second press itself, so it shares that press's fate and
    // is not judged as a new one.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
        swallowed = sequence.swallowing;
        break;
    case QEvent::MouseButtonRelease:
        swallowed = sequence.swallowing;
        // While another button is still held the swallowing goes on, until the last one is
        // released.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            sequence.swallowing = false;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        swallowed = sequence.swallowing;
        sequence.swallowing = false;
        break;
    default:
        break;
    }
    // Accepted, so that no mouse event is made from a swallowed touch either.
    if (swallowed)
        event->accept();
    return swallowed;
}
