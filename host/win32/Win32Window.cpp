/*
 * Creates and destroys a native top-level window and routes its messages to a C++ object. Open
 * passes the object to the system as the creation parameter, StaticWindowProc stores it in the
 * window's user data, and later messages go to the virtual HandleMessage. A derived class joins in
 * through AfterCreate and BeforeDestroy. The objects share one window class, and a count of live
 * objects decides when it is unregistered.
 */
#ifdef _WIN32

#include "Win32Window.h"

#include "EngineInterface.h"
#include "TitleBarTheme.h"
#include "WindowClassRegistry.h"

namespace {
// Number of Win32Window objects alive; the window class goes when the last one does.
int live_window_count = 0;

// Lets the system scale the title bar and the frame with the DPI, where it can (Windows 10 1607
// and later export the call).
void EnableNonClientDpiScalingWhereAvailable(HWND window)
{
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using EnableScaling = BOOL(WINAPI *)(HWND);
    // Looked up at run time because a direct import would keep the program from starting on
    // systems that lack the function.
    const FARPROC address = GetProcAddress(user32, "EnableNonClientDpiScaling");
    if (address)
        reinterpret_cast<EnableScaling>(reinterpret_cast<void (*)()>(address))(window);
    FreeLibrary(user32);
}
} // namespace

Win32Window::Win32Window()
{
    ++live_window_count;
}

Win32Window::~Win32Window()
{
    // Counted down before Close, so that Close sees zero for the last object and unregisters the
    // class. Virtual calls made from here no longer reach a derived class, which must release its
    // own resources in its own destructor.
    --live_window_count;
    Close();
}

bool Win32Window::Open(const std::wstring &title, const HostGeometry::Point &origin, const HostGeometry::Size &size)
{
    // Opening again replaces the earlier window. On a first Open there is no window to destroy,
    // but BeforeDestroy still runs, so overrides must cope with having nothing to release.
    Close();

    WindowClassRegistry &classes = WindowClassRegistry::Instance();
    if (!classes.IsRegistered())
        classes.Register(StaticWindowProc);

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const HostGeometry::Rect frame = HostGeometry::scaledForDpi(origin, size, EngineApi::DpiForMonitor(monitor));

    // WM_NCCREATE arrives during this call and sets _nativeWindow, so the handle is already in
    // place when AfterCreate runs. The style lacks WS_VISIBLE, which keeps the window hidden until
    // it is shown.
    const HWND window
        = CreateWindowExW(0, WindowClassRegistry::className, title.c_str(), WS_OVERLAPPEDWINDOW, frame.origin.x,
            frame.origin.y, frame.size.width, frame.size.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;

    ApplyTitleBarTheme(window);
    return AfterCreate();
}

void Win32Window::Close()
{
    // DestroyWindow sends WM_DESTROY before it returns, and that handler calls BeforeDestroy
    // again, so overrides must be repeatable.
    BeforeDestroy();
    if (_nativeWindow) {
        DestroyWindow(_nativeWindow);
        _nativeWindow = nullptr;
    }
    if (live_window_count == 0)
        WindowClassRegistry::Instance().Unregister();
}

RECT Win32Window::ClientRect() const
{
    RECT rect{};
    GetClientRect(_nativeWindow, &rect);
    return rect;
}

void Win32Window::EmbedChild(HWND child)
{
    _embeddedChild = child;
    // The parent is set first, because MoveWindow then takes the position relative to the parent's
    // client area.
    SetParent(child, _nativeWindow);
    const RECT client = ClientRect();
    MoveWindow(child, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
    SetFocus(child);
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed)
{
    _quitWhenClosed = quitWhenClosed;
}

bool Win32Window::Reveal()
{
    // ShowWindow tells whether the window was visible before, so the first reveal of a hidden
    // window returns false even though it worked.
    return ShowWindow(_nativeWindow, SW_SHOWNORMAL) != 0;
}

bool Win32Window::AfterCreate()
{
    return true;
}

void Win32Window::BeforeDestroy() { }

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientDpiScalingWhereAvailable(window);
        self->_nativeWindow = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // A message that arrives before WM_NCCREATE finds no stored object and gets the default
    // handling.
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        _nativeWindow = nullptr;
        BeforeDestroy();
        if (live_window_count == 0)
            WindowClassRegistry::Instance().Unregister();
        if (_quitWhenClosed)
            PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        // The system suggests the rectangle that keeps the window's logical size on the new monitor.
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (_embeddedChild) {
            const RECT client = ClientRect();
            MoveWindow(
                _embeddedChild, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        if (_embeddedChild)
            SetFocus(_embeddedChild);
        return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

#endif // _WIN32
