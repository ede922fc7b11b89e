/*
 * Filters the application's native events for the destruction of one window, from construction
 * until the destructor takes the filter out again.
 */
#include "WindowDestroyWatch.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

WindowDestroyWatch::WindowDestroyWatch(QWindow *window) : _window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyWatch::~WindowDestroyWatch()
{
    // The application object may already be gone when this runs.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowDestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The handle is tested first because winId() would create a native window where none exists.
    if (eventType != "xcb_generic_event_t" || !_window || !_window->handle())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    // The window as it is now: one that Qt itself replaced is no news.
    const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
    if (destroyed->window == xcb_window_t(_window->winId()))
        emit destroyedFromOutside();
    return false;
}
