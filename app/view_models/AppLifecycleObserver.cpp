/*
 * Reduces application-state, window-visibility and quit events to one lifecycle state. The
 * constructor connects the application's signals, and setWindow() or followWindowOf() picks the
 * window to watch. The handlers go through enter(), the one place that changes the state and emits
 * stateChanged(); focus changes bypass it and have their own signal.
 */
#include "view_models/AppLifecycleObserver.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

AppLifecycleObserver::AppLifecycleObserver(QObject *parent) : QObject(parent)
{
    // Without a QGuiApplication at this moment nothing is connected, so the application has to
    // exist before the observer.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycleObserver::applicationStateChanged);
        connect(app, &QGuiApplication::focusObjectChanged, this, &AppLifecycleObserver::focusObjectChanged);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { enter(State::Detached); });
    }
}

void AppLifecycleObserver::setWindow(QWindow *window)
{
    if (_window == window)
        return;
    // The old window is let go first, so that minimising it no longer counts as hiding the
    // application.
    disconnect(_visibilityConnection);
    _window = window;
    if (window)
        _visibilityConnection
            = connect(window, &QWindow::visibilityChanged, this, &AppLifecycleObserver::windowVisibilityChanged);
}

void AppLifecycleObserver::followWindowOf(QQuickItem *item)
{
    // Otherwise the previous item, on moving to another window, would still switch the watched
    // one.
    disconnect(_itemWindowConnection);
    if (!item) {
        setWindow(nullptr);
        return;
    }
    setWindow(item->window());
    _itemWindowConnection
        = connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) { setWindow(window); });
}

void AppLifecycleObserver::applicationStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        enter(State::Resumed);
        break;
    case Qt::ApplicationInactive:
        // A minimised window stays hidden until it is shown and activated again.
        if (_state == State::Resumed)
            enter(State::Inactive);
        break;
    case Qt::ApplicationHidden:
        enter(State::Hidden);
        break;
    case Qt::ApplicationSuspended:
        enter(State::Paused);
        break;
    }
}

void AppLifecycleObserver::windowVisibilityChanged(QWindow::Visibility visibility)
{
    // Showing the window again changes nothing here; the return to Resumed comes with
    // ApplicationActive.
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden)
        enter(State::Hidden);
}

void AppLifecycleObserver::focusObjectChanged(QObject *focusObject)
{
    if (_watchesFocus && focusObject && _state != State::Detached)
        emit primaryFocusChanged();
}

void AppLifecycleObserver::enter(State state)
{
    // Detached is final, so events that still arrive during the shutdown are not reported.
    if (_state == state || _state == State::Detached)
        return;
    // Leaving an active window always passes through inactive.
    if (_state == State::Resumed && (state == State::Hidden || state == State::Paused)) {
        // Minimising an active window thus emits Inactive and then Hidden; an ApplicationInactive
        // that follows is ignored, as the state is no longer Resumed.
        _state = State::Inactive;
        emit stateChanged(_state);
    }
    _state = state;
    emit stateChanged(_state);
}
