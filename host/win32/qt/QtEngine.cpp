// Windows build with Qt only.
#ifdef _WIN32

#include "QtEngine.h"

#include "../PluginEntries.h"
#include "platform/AppEntry.h"
#include "plugins/crash_reporter/CrashReporterPlugin.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <shellscalingapi.h>

#include <cstdio>
#include <iostream>

namespace {
// Qt runs inside the host's message loop: its events and timers arrive as window messages that
// the loop dispatches.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "Veloran";
    static char *argv[] = {name, nullptr};
    // The sign-in's web view shares OpenGL contexts with the application's scene.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELORAN_VERSION));
}
} // namespace

EnginePluginRegistrar *QtPluginRegistry::RegistrarForPlugin(const std::string &pluginName)
{
    _registrars.push_back(
        std::make_unique<EnginePluginRegistrar>(EnginePluginRegistrar{_services.registrarFor(pluginName), _window}));
    return _registrars.back().get();
}

QtEngine::QtEngine(
    QQuickView &view, Win32HostWindow &window, std::unique_ptr<AppLibrary> application, const QStringList &arguments)
    : _view(view), _window(window), _plugins(window), _application(std::move(application)), _arguments(arguments)
{
    // Runs from the message loop, after the host has registered the plug-ins.
    QTimer::singleShot(0, &_view, [this] { runApplication(); });
}

void QtEngine::runApplication()
{
    AppEntryArguments entryArguments;
    entryArguments.view = &_view;
    entryArguments.plugins = &_plugins.services();
    entryArguments.arguments = _arguments;
    if (_application->run(entryArguments) != 0) {
        std::fprintf(stderr, "Veloran: the application did not start\n");
        PostQuitMessage(1);
    }
}

void QtEngine::SetNextFrameCallback(std::function<void()> callback)
{
    auto once = std::make_shared<std::function<void()>>(std::move(callback));
    auto run = [this, once] {
        _window.setFirstFrameDrawn();
        if (std::function<void()> callback = std::exchange(*once, nullptr))
            callback();
    };
    // The render thread reports the frame; the callback runs on the main thread.
    QObject::connect(&_view, &QQuickWindow::frameSwapped, &_view, run,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // A view inside a hidden window is not exposed and draws nothing: there the scene being
    // complete stands for its first frame.
    QObject::connect(&_view, &QQuickView::statusChanged, &_view, [this, run](QQuickView::Status status) {
        if (status == QQuickView::Ready && !_view.isExposed())
            run();
    });
}

void QtEngine::ReloadSystemFonts()
{
    // Text items lay themselves out again with the changed fonts.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::ApplicationFontChange));
}

QtEngineViewController::QtEngineViewController(int width, int height, const EngineProject &project)
{
    EnsureApplication();
    _view = std::make_unique<QQuickView>();
    _view->setFlag(Qt::FramelessWindowHint);
    const qreal ratio = _view->devicePixelRatio();
    _view->resize(int(width / ratio), int(height / ratio));
    QQuickView *view = _view.get();
    _window = std::make_unique<Win32HostWindow>([view] { return reinterpret_cast<HWND>(view->winId()); });
    _engineView = std::make_unique<QtEngineView>(*_view);

    auto application = std::make_unique<AppLibrary>(QString::fromStdWString(project.applicationLibraryPath));
    QString error;
    if (!application->load(&error)) {
        std::fprintf(stderr, "Veloran: cannot start the application: %s\n", qPrintable(error));
        std::fprintf(stderr, "Failed to create view controller.\n");
        return;
    }
    QStringList arguments;
    for (const std::string &argument : project.entrypointArguments)
        arguments.append(QString::fromStdString(argument));
    _engine = std::make_unique<QtEngine>(*_view, *_window, std::move(application), arguments);
}

QtEngineViewController::~QtEngineViewController()
{
    // The scene goes before the services it uses.
    _view.reset();
    _engine.reset();
}

void QtEngineViewController::ForceRedraw()
{
    // Shown only now that it is the hidden main window's child, so it never appears on its own.
    if (!_view->isVisible())
        _view->show();
    _view->update();
}

std::optional<LRESULT> QtEngineViewController::HandleTopLevelWindowProc(
    HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return _window->handleTopLevelMessage(window, message, wparam, lparam);
}

std::unique_ptr<EngineViewController> EngineApi::CreateViewController(
    int width, int height, const EngineProject &project)
{
    return std::make_unique<QtEngineViewController>(width, height, project);
}

UINT EngineApi::DpiForMonitor(HMONITOR monitor)
{
    UINT dpiX = 96, dpiY = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return 96;
    return dpiX;
}

void EngineApi::ResyncOutputStreams()
{
    // Qt's messages go through the C standard error, which the console attach reopened.
    std::cout.clear();
    std::cerr.clear();
}

// The crash reporter is linked into the executable, which exports its entry.
extern "C" __declspec(dllexport) void CrashReporterPluginRegister(EnginePluginRegistrar *registrar)
{
    CrashReporterPlugin::registerWith(registrar->registrar);
}

#endif // _WIN32
