#include "TitleBarTheme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

bool TitleBarTheme::prefersDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

void TitleBarTheme::apply(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window)
        return;
    xcb_connection_t *connection = x11->connection();
    static const char name[] = "_GTK_THEME_VARIANT";
    xcb_intern_atom_reply_t *variant
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    xcb_intern_atom_reply_t *utf8
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 11, "UTF8_STRING"), nullptr);
    if (variant && utf8) {
        const char *value = prefersDark(QGuiApplication::palette()) ? "dark" : "light";
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), variant->atom, utf8->atom,
            8, uint32_t(std::strlen(value)), value);
        xcb_flush(connection);
    }
    free(variant);
    free(utf8);
}
