#pragma once

#ifdef _WIN32

#include "common/WindowGeometry.h"

#include <windows.h>

#include <string>

// A top-level window that owns one native window and can embed one child window as its content.
class Win32Window
{
public:
    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the native window, hidden, at the origin and size in logical pixels scaled for the
    // DPI of the monitor nearest the origin. The size includes the frame and the title bar.
    bool Open(const std::wstring &title, const HostGeometry::Point &origin, const HostGeometry::Size &size);
    void Close();

    RECT ClientRect() const;
    void EmbedChild(HWND child);
    // When set, the destruction of the native window ends the message loop.
    void SetQuitWhenClosed(bool quitWhenClosed);
    bool Reveal();

    HWND NativeWindow() const { return _nativeWindow; }

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Runs once the native window exists; false fails the Open.
    virtual bool AfterCreate();
    // Runs before the native window is destroyed.
    virtual void BeforeDestroy();

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool _quitWhenClosed = false;
    HWND _nativeWindow = nullptr;
    HWND _embeddedChild = nullptr;
};

#endif // _WIN32
