#pragma once

#ifdef _WIN32

#include <windows.h>

// Makes the window's title bar dark when the user chose the dark mode for applications, light when
// they chose the light one; leaves it alone when the choice cannot be read.
void ApplyTitleBarTheme(HWND window);

#endif // _WIN32
