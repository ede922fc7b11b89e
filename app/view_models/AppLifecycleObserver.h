#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QWindow>

// The application's lifecycle as the pages see it, from the main window and the application
// state: minimising or hiding the window is "hidden" (after "inactive" when it was active),
// losing the activation is "inactive", getting it back is "resumed", a suspended application is
// "paused" and quitting is "detached". Each state is reported once when it is entered. Focus
// changes that leave some object with the focus are reported apart, while watched.
class AppLifecycleObserver : public QObject
{
    Q_OBJECT

public:
    enum class State { Resumed, Inactive, Hidden, Paused, Detached };
    Q_ENUM(State)

    explicit AppLifecycleObserver(QObject *parent = nullptr);

    State state() const { return _state; }
    // The window whose minimising counts as hiding the application.
    void setWindow(QWindow *window);
    // The window that shows the item, now and whenever the item moves to another (null: none).
    void followWindowOf(QQuickItem *item);
    void setWatchesFocus(bool watches) { _watchesFocus = watches; }
    bool watchesFocus() const { return _watchesFocus; }

    // What the platform reports; public so tests can play a sequence.
    void applicationStateChanged(Qt::ApplicationState state);
    void windowVisibilityChanged(QWindow::Visibility visibility);
    void focusObjectChanged(QObject *focusObject);

signals:
    void stateChanged(AppLifecycleObserver::State state);
    void primaryFocusChanged();

private:
    void enter(State state);

    State _state = State::Resumed;
    QPointer<QWindow> _window;
    QMetaObject::Connection _visibilityConnection;
    QMetaObject::Connection _itemWindowConnection;
    bool _watchesFocus = false;
};
