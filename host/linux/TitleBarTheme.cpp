/*
 * Turns the palette's window colour into a text property on the window.
 */
#include "TitleBarTheme.h"

#include "X11Desktop.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWindow>

bool TitleBarTheme::prefersDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

void TitleBarTheme::apply(QWindow *window)
{
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection || !window)
        return;
    X11Desktop::setText(connection, xcb_window_t(window->winId()), "_GTK_THEME_VARIANT",
        prefersDark(QGuiApplication::palette()) ? QByteArrayLiteral("dark") : QByteArrayLiteral("light"));
}
