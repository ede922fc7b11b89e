/*
 * Tracks whether the shared window class is registered. Win32Window registers it before creating a
 * window and unregisters it when no live object is left, which clears the flag so that a later
 * window registers again.
 */
#ifdef _WIN32

#include "WindowClassRegistry.h"

#include "resources/resource.h"

WindowClassRegistry &WindowClassRegistry::Instance()
{
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static WindowClassRegistry *registry = new WindowClassRegistry;
    return *registry;
}

void WindowClassRegistry::Register(WNDPROC windowProcedure)
{
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    _registered = true;
}

void WindowClassRegistry::Unregister()
{
    UnregisterClassW(className, GetModuleHandleW(nullptr));
    _registered = false;
}

#endif // _WIN32
