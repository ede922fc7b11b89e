#pragma once

// The UI engine of the Windows build: Qt Quick running the application library. Compiled only in
// a Windows build with Qt; the host's window code sees it through EngineInterface.h.
#ifdef _WIN32

#include "../EngineInterface.h"
#include "Win32HostWindow.h"
#include "common/AppLibrary.h"
#include "platform/PluginRegistry.h"

#include <QQuickView>

#include <memory>
#include <vector>

// What a plug-in's registration entry receives: where it publishes its services and the window
// that the window-bound plug-ins drive.
struct EnginePluginRegistrar
{
    PluginRegistrar registrar;
    HostWindow &window;
};

class QtPluginRegistry : public EnginePluginRegistry
{
public:
    explicit QtPluginRegistry(HostWindow &window) : _window(window) { }

    EnginePluginRegistrar *RegistrarForPlugin(const std::string &pluginName) override;
    PluginRegistry &services() { return _services; }

private:
    HostWindow &_window;
    PluginRegistry _services;
    std::vector<std::unique_ptr<EnginePluginRegistrar>> _registrars;
};

class QtEngineView : public EngineView
{
public:
    explicit QtEngineView(QQuickView &view) : _view(view) { }
    HWND NativeWindow() const override { return reinterpret_cast<HWND>(_view.winId()); }

private:
    QQuickView &_view;
};

class QtEngine : public Engine
{
public:
    QtEngine(QQuickView &view, Win32HostWindow &window, std::unique_ptr<AppLibrary> application,
        const QStringList &arguments);

    void SetNextFrameCallback(std::function<void()> callback) override;
    void ReloadSystemFonts() override;
    EnginePluginRegistry &PluginRegistry() override { return _plugins; }

private:
    void runApplication();

    QQuickView &_view;
    Win32HostWindow &_window;
    QtPluginRegistry _plugins;
    std::unique_ptr<AppLibrary> _application;
    QStringList _arguments;
};

class QtEngineViewController : public EngineViewController
{
public:
    QtEngineViewController(int width, int height, const EngineProject &project);
    ~QtEngineViewController() override;

    Engine *engine() const override { return _engine.get(); }
    EngineView *view() const override { return _engineView.get(); }
    void ForceRedraw() override;
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<Win32HostWindow> _window;
    std::unique_ptr<QtEngineView> _engineView;
    std::unique_ptr<QtEngine> _engine;
};

#endif // _WIN32
