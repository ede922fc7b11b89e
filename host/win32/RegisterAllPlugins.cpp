/*
 * Pairs each plug-in's registration entry with a registrar made for that plug-in's name. The
 * window calls this while it is being created, before the message loop starts the application, so
 * the registrations are done by the time the application runs.
 */
#ifdef _WIN32

#include "RegisterAllPlugins.h"

#include "EngineInterface.h"
#include "PluginEntries.h"
#include "common/PluginNames.h"

void RegisterAllPlugins(EnginePluginRegistry &registry)
{
    // The registry keeps ownership of the registrar it returns, so an entry must not delete it.
    // Name and entry have to stay paired.
    NetworkConnectivityPluginRegister(registry.RegistrarForPlugin(PluginNames::networkConnectivity));
    WebViewWindowPluginRegister(registry.RegistrarForPlugin(PluginNames::webViewWindow));
    CrashReporterPluginRegister(registry.RegistrarForPlugin(PluginNames::crashReporter));
    InAppWebViewPluginRegister(registry.RegistrarForPlugin(PluginNames::inAppWebView));
    MediaKitPluginRegister(registry.RegistrarForPlugin(PluginNames::mediaKit));
    VideoOutputPluginRegister(registry.RegistrarForPlugin(PluginNames::videoOutput));
    ScreenInfoPluginRegister(registry.RegistrarForPlugin(PluginNames::screenInfo));
    DeepLinksPluginRegister(registry.RegistrarForPlugin(PluginNames::deepLinks));
    UrlLauncherPluginRegister(registry.RegistrarForPlugin(PluginNames::urlLauncher));
    SystemVolumePluginRegister(registry.RegistrarForPlugin(PluginNames::systemVolume));
    WindowManagerPluginRegister(registry.RegistrarForPlugin(PluginNames::windowManager));
    BringToFrontPluginRegister(registry.RegistrarForPlugin(PluginNames::bringToFront));
}

#endif // _WIN32
