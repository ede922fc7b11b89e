#pragma once

// The UI engine as the Win32 host reaches it. Plain C++ over Win32 types, so that the host's window
// code does not depend on the engine's toolkit; the engine library implements it.

#ifdef _WIN32

#include "EngineProject.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The handle through which one plug-in reaches the engine; only the engine knows what it holds.
struct EnginePluginRegistrar;

class EnginePluginRegistry
{
public:
    virtual ~EnginePluginRegistry() = default;
    virtual EnginePluginRegistrar *RegistrarForPlugin(const std::string &pluginName) = 0;
};

class Engine
{
public:
    virtual ~Engine() = default;
    // Runs the callback once, after the next frame has been drawn.
    virtual void SetNextFrameCallback(std::function<void()> callback) = 0;
    virtual void ReloadSystemFonts() = 0;
    virtual EnginePluginRegistry &PluginRegistry() = 0;
};

class EngineView
{
public:
    virtual ~EngineView() = default;
    virtual HWND NativeWindow() const = 0;
};

// Owns the engine and its view; destroying it shuts both down.
class EngineViewController
{
public:
    virtual ~EngineViewController() = default;
    // Null when the engine could not be started.
    virtual Engine *engine() const = 0;
    // Null when the view could not be created.
    virtual EngineView *view() const = 0;
    virtual void ForceRedraw() = 0;
    // Offered every message of the top-level window first: a result when the engine or one of
    // its plug-ins handled it, nothing when the window should.
    virtual std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
        = 0;
};

namespace EngineApi {
// A controller whose view starts at the given size in physical pixels. When the engine or the
// view cannot be created, the controller lacks it and "Failed to create view controller." is
// written to the error stream.
std::unique_ptr<EngineViewController> CreateViewController(int width, int height, const EngineProject &project);
// The DPI the engine uses for the monitor.
UINT DpiForMonitor(HMONITOR monitor);
// Makes the engine write through the standard output and error again, after a console was opened.
void ResyncOutputStreams();
} // namespace EngineApi

#endif // _WIN32
