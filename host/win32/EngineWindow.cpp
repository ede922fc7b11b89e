#ifdef _WIN32

#include "EngineWindow.h"

#include "RegisterAllPlugins.h"

EngineWindow::EngineWindow(const EngineProject &project) : _project(project) { }

EngineWindow::~EngineWindow()
{
    // The engine shuts down while the native window still exists.
    ReleaseViewController();
}

void EngineWindow::ReleaseViewController()
{
    // Emptied first: messages sent while the engine shuts down find no controller.
    std::unique_ptr<EngineViewController> released = std::move(_viewController);
    released.reset();
}

bool EngineWindow::AfterCreate()
{
    if (!Win32Window::AfterCreate())
        return false;

    const RECT frame = ClientRect();
    _viewController = EngineApi::CreateViewController(frame.right - frame.left, frame.bottom - frame.top, _project);
    if (!_viewController || !_viewController->engine() || !_viewController->view())
        return false;

    RegisterAllPlugins(_viewController->engine()->PluginRegistry());
    EmbedChild(_viewController->view()->NativeWindow());
    _viewController->engine()->SetNextFrameCallback([this] { Reveal(); });
    // A frame drawn now reaches the callback that was just set.
    _viewController->ForceRedraw();
    return true;
}

void EngineWindow::BeforeDestroy()
{
    ReleaseViewController();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (_viewController) {
        if (const std::optional<LRESULT> result
            = _viewController->HandleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }
    if (message == WM_FONTCHANGE && _viewController && _viewController->engine())
        _viewController->engine()->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

#endif // _WIN32
