#include "ExactWindowTitle.h"

#include <QString>
#include <QWindow>

#ifdef _WIN32

#include <windows.h>

void ExactWindowTitle::apply(QWindow *window, const QString &title)
{
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), reinterpret_cast<const wchar_t *>(title.utf16()));
}

#else

#include "X11Desktop.h"

void ExactWindowTitle::apply(QWindow *window, const QString &title)
{
    // Window managers show _NET_WM_NAME where there is one; Qt's WM_NAME already holds the title.
    if (xcb_connection_t *connection = X11Desktop::connection())
        X11Desktop::setText(connection, xcb_window_t(window->winId()), "_NET_WM_NAME", title.toUtf8());
}

#endif
