// The Windows host: prepares the process (console, COM), creates the hidden main window that hosts
// the UI engine, and runs the message loop until the window is closed.

#ifdef _WIN32

#include "CommandLineArguments.h"
#include "DebugConsole.h"
#include "EngineProject.h"
#include "EngineWindow.h"
#include "common/WindowGeometry.h"

#include <windows.h>

#include <objbase.h>

#include <memory>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    // Output goes to the console of the program that started us, or to a new one under a debugger.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        AttachDebugConsole();

    // Plug-ins that use COM expect a single-threaded apartment on the main thread.
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project = EngineProject::FromFolder(L"data");
    project.entrypointArguments = CollectCommandLineArguments();

    auto window = std::make_unique<EngineWindow>(project);
    if (!window->Open(L"Veloran", HostGeometry::initialOrigin, HostGeometry::initialSize)) {
        window.reset();
        return 1;
    }
    window->SetQuitWhenClosed(true);

    // GetMessageW gives -1 on an error: that ends the loop too rather than spinning on it.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    window.reset();
    return 0;
}

#endif // _WIN32
