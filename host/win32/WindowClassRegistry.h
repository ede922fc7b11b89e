#pragma once

#ifdef _WIN32

#include <windows.h>

// The host's one window class, registered on first need and unregistered when the last window is
// gone. Kept for the life of the process.
class WindowClassRegistry
{
public:
    static constexpr const wchar_t *className = L"VeloranHostWindow";

    static WindowClassRegistry &Instance();

    bool IsRegistered() const { return _registered; }
    // A failure is not reported here: the window creation that needs the class fails instead.
    void Register(WNDPROC windowProcedure);
    void Unregister();

private:
    WindowClassRegistry() = default;

    bool _registered = false;
};

#endif // _WIN32
