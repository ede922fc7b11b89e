#ifdef _WIN32

#include "TitleBarTheme.h"

#include <dwmapi.h>

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs do not name it.
constexpr DWORD immersiveDarkModeAttribute = 20;
} // namespace

void ApplyTitleBarTheme(HWND window)
{
    DWORD appsUseLightTheme = 0;
    DWORD size = sizeof appsUseLightTheme;
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &appsUseLightTheme, &size);
    if (status != ERROR_SUCCESS)
        return;
    const BOOL dark = appsUseLightTheme == 0;
    // Systems without the attribute refuse it and keep their title bar.
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute, &dark, sizeof dark);
}

#endif // _WIN32
