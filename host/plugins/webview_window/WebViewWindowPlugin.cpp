/*
 * Puts a web view window behind a module that is resolved on the first open(). The window its
 * factory function makes is kept and used again by later calls; until there is one, close() does
 * nothing and isOpen() is false.
 */
#include "WebViewWindowPlugin.h"

#include "platform/PluginRegistry.h"

#include <cstdio>

void WebViewWindowPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<WebViewWindow>(std::make_unique<WebViewWindowPlugin>());
}

WebViewWindowPlugin::WebViewWindowPlugin() : _module(LazyLibrary::besideProgram("veloran_webview")) { }

WebViewWindowPlugin::WebViewWindowPlugin(const QString &modulePath) : _module(modulePath) { }

WebViewWindowPlugin::~WebViewWindowPlugin() = default;

void WebViewWindowPlugin::open(const QUrl &url, const Options &options, Handlers handlers)
{
    if (!_window) {
        WebViewWindow *(*create)() = nullptr;
        // On failure _window stays empty, so the next open() tries again; the caller hears of it
        // through the failed handler, if set.
        if (!_module.resolve("veloran_create_webview_window", create)) {
            std::fprintf(stderr, "Veloran: the web view is not available: %s\n", qPrintable(_module.errorString()));
            if (handlers.failed)
                handlers.failed({QStringLiteral("The web view is not available")});
            return;
        }
        _window.reset(create());
    }
    _window->open(url, options, std::move(handlers));
}

void WebViewWindowPlugin::close()
{
    if (_window)
        _window->close();
}

bool WebViewWindowPlugin::isOpen() const
{
    return _window && _window->isOpen();
}
