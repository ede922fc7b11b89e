#pragma once

#ifdef _WIN32

#include "EngineInterface.h"
#include "EngineProject.h"
#include "Win32Window.h"

#include <memory>

// The main window: hosts the UI engine's view, which runs the application library.
class EngineWindow : public Win32Window
{
public:
    explicit EngineWindow(const EngineProject &project);
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    // Creates the engine's view at the size of the client area, registers the native plug-ins,
    // embeds the view and reveals the window after the engine's first frame.
    bool AfterCreate() override;
    void BeforeDestroy() override;

private:
    void ReleaseViewController();

    EngineProject _project;
    std::unique_ptr<EngineViewController> _viewController;
};

#endif // _WIN32
