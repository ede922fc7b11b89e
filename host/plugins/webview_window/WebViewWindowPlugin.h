#pragma once

#include "platform/WebViewWindow.h"
#include "utilities/LazyLibrary.h"

#include <memory>

class PluginRegistrar;

// The sign-in's web-view window. The web engine lives in libveloran_webview.so, loaded the first
// time a window opens.
class WebViewWindowPlugin : public WebViewWindow
{
public:
    static void registerWith(PluginRegistrar registrar);

    WebViewWindowPlugin();
    // The module at an explicit path (tests load it from the build tree).
    explicit WebViewWindowPlugin(const QString &modulePath);
    ~WebViewWindowPlugin() override;

    void open(const QUrl &url, const Options &options, Handlers handlers) override;
    void close() override;
    bool isOpen() const override;

private:
    LazyLibrary _module;
    std::unique_ptr<WebViewWindow> _window;
};
