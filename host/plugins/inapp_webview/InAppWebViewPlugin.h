#pragma once

#include "platform/RegisteredOnly.h"
#include "utilities/LazyLibrary.h"

class PluginRegistrar;

// An in-page web view; the application does not use one, the module is the sign-in window's.
class InAppWebViewPlugin : public InAppWebView
{
public:
    static void registerWith(PluginRegistrar registrar);

    InAppWebViewPlugin() : _module(LazyLibrary::besideProgram("veloran_webview")) { }
    bool isAvailable() const override { return _module.exists(); }

private:
    LazyLibrary _module;
};
