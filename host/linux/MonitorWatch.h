#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

class QScreen;

// Tells when a window in its normal state is found on another monitor than before, or its monitor
// changed its size or its panels; also when it returns to the normal state. The window manager
// answers the window's own resizes and moves, and its mapping, in steps: until the window has
// been seen where it asked to be, or the manager has had a moment to get it there, the geometry
// Qt reports may be an earlier one, and a change waits. A request the manager did not answer
// (one made while it held its own move of the window, which xfwm4 drops) is told again as a
// change once the window has come to rest elsewhere or the wait is over, a few times at most.
class MonitorWatch : public QObject
{
    Q_OBJECT

public:
    explicit MonitorWatch(QWindow *window);

    // Runs from the event loop, once for the several signals of one change.
    void setHandler(std::function<void()> changed);
    // The window has just asked for its geometry to become `requested`.
    void ownGeometryRequested(const QRect &requested);
    // What the window asked for and has not been seen at yet.
    std::optional<QRect> requested() const { return _requested; }

private:
    void watchScreen(QScreen *screen);
    void onGeometryChanged();
    void onVisibleChanged(bool visible);
    void check();
    // The request is over unanswered: told again as a change, unless it has been too often.
    void requestLost();

    QPointer<QWindow> _window;
    std::function<void()> _changed;
    QTimer _check;
    // Where the window asked to be, until it is seen there.
    std::optional<QRect> _requested;
    // How long the manager is given, once the window is mapped, to put it there.
    QTimer _requestWait;
    // Restarted by every move and resize of the window: its end is the window at rest.
    QTimer _settled;
    int _retries = 0;
    bool _checkWaiting = false;
    Qt::WindowState _lastState = Qt::WindowNoState;
    QList<QMetaObject::Connection> _screenWatch;
};
