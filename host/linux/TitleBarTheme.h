#pragma once

class QWindow;
class QPalette;

// The title bar follows the desktop palette: dark when the window colour is dark.
namespace TitleBarTheme {
bool prefersDark(const QPalette &palette);
// Tells the window manager which variant to draw (X11's _GTK_THEME_VARIANT hint).
void apply(QWindow *window);
} // namespace TitleBarTheme
