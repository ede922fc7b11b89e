/*
 * Signals about the window's screen, state and geometry meet here and end in check(), which runs
 * the handler unless the window is minimized, maximized or full screen. While a geometry request
 * is open in _requested, check() only notes the change in _checkWaiting. The request closes when
 * onGeometryChanged() sees the window at exactly the wanted rectangle, or when requestLost() gives
 * it up; both clear it and stop its two timers.
 */
#include "MonitorWatch.h"

#include "common/HostTimings.h"

#include <QScreen>

#include <utility>

MonitorWatch::MonitorWatch(QWindow *window) : QObject(window), _window(window)
{
    _check.setSingleShot(true);
    _check.setInterval(0);
    connect(&_check, &QTimer::timeout, this, &MonitorWatch::check);
    _requestWait.setSingleShot(true);
    connect(&_requestWait, &QTimer::timeout, this, &MonitorWatch::requestLost);
    _settled.setSingleShot(true);
    connect(&_settled, &QTimer::timeout, this, [this] {
        // At rest, not where it asked to be: the manager went on with its own move instead.
        if (_requested && _window && _window->isVisible() && _window->geometry() != *_requested)
            requestLost();
    });

    connect(window, &QWindow::screenChanged, this, [this](QScreen *screen) {
        watchScreen(screen);
        _check.start();
    });
    // The desktop repeats the normal state as it maps the window: only a return counts.
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        const bool returned = state == Qt::WindowNoState && _lastState != Qt::WindowNoState;
        _lastState = state;
        if (returned)
            _check.start();
    });
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, changed, this, &MonitorWatch::onGeometryChanged);
    connect(window, &QWindow::visibleChanged, this, &MonitorWatch::onVisibleChanged);
    watchScreen(window->screen());
}

void MonitorWatch::setHandler(std::function<void()> changed)
{
    _changed = std::move(changed);
}

void MonitorWatch::ownGeometryRequested(const QRect &requested)
{
    if (!_window)
        return;
    _requested = requested;
    // A hidden window is put in place as it is mapped.
    if (_window->isVisible())
        _requestWait.start(HostTimings::current().windowPlacedWaitMs);
}

void MonitorWatch::watchScreen(QScreen *screen)
{
    // The old screen's connections go first, or a monitor the window has left would still start
    // checks.
    for (const QMetaObject::Connection &connection : std::as_const(_screenWatch))
        disconnect(connection);
    _screenWatch.clear();
    if (!screen)
        return;
    const auto changed = [this] { _check.start(); };
    _screenWatch.append(connect(screen, &QScreen::geometryChanged, this, changed));
    _screenWatch.append(connect(screen, &QScreen::availableGeometryChanged, this, changed));
}

void MonitorWatch::onGeometryChanged()
{
    if (!_requested || !_window || !_window->isVisible())
        return;
    // x, y, width and height are signalled one by one, so a move with a resize can pass through
    // mixed rectangles; each mismatch restarts the settling time.
    if (_window->geometry() != *_requested) {
        _settled.start(HostTimings::current().windowSettledMs);
        return;
    }
    _requested.reset();
    _requestWait.stop();
    _settled.stop();
    _retries = 0;
    // Delivers the change that check() held back while the request was open.
    if (std::exchange(_checkWaiting, false))
        _check.start();
}

void MonitorWatch::requestLost()
{
    _requested.reset();
    _requestWait.stop();
    _settled.stop();
    _checkWaiting = false;
    // Counts losses in a row: with a limit of 2, the first two call check() and the third only
    // resets the count. A request that is met resets it too.
    if (++_retries > HostTimings::current().windowRequestRetries) {
        _retries = 0;
        return;
    }
    check();
}

void MonitorWatch::onVisibleChanged(bool visible)
{
    // A request made while hidden started no wait, so its time runs from the mapping.
    if (visible && _requested)
        _requestWait.start(HostTimings::current().windowPlacedWaitMs);
}

void MonitorWatch::check()
{
    if (!_changed || !_window
        || (_window->windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    if (_requested) {
        _checkWaiting = true;
        return;
    }
    _changed();
}
