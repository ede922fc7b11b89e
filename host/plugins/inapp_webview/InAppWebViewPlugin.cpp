/*
 * Publishes the service that reports whether the web view module exists.
 */
#include "InAppWebViewPlugin.h"

#include "platform/PluginRegistry.h"

void InAppWebViewPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<InAppWebView>(std::make_unique<InAppWebViewPlugin>());
}
