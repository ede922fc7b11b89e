/*
 * Hands each native plug-in a registrar made for its own name in PluginNames, through which the
 * plug-in publishes its service. main calls this once the application library has loaded and
 * before it runs, because the run receives the filled registry. Plug-ins that act on the main
 * window also get the window itself.
 */
#include "RegisterAllPlugins.h"

#include "bring_to_front/BringToFrontPlugin.h"
#include "common/PluginNames.h"
#include "crash_reporter/CrashReporterPlugin.h"
#include "deep_links/DeepLinksPlugin.h"
#include "inapp_webview/InAppWebViewPlugin.h"
#include "media_kit/MediaKitPlugin.h"
#include "network_connectivity/NetworkConnectivityPlugin.h"
#include "platform/PluginRegistry.h"
#include "screen_info/ScreenInfoPlugin.h"
#include "system_volume/SystemVolumePlugin.h"
#include "url_launcher/UrlLauncherPlugin.h"
#include "video_output/VideoOutputPlugin.h"
#include "webview_window/WebViewWindowPlugin.h"
#include "window_manager/WindowManagerPlugin.h"

// main declares the registry before the window, so the window is destroyed first: nothing that
// runs while the registry is torn down may use it.
void RegisterAllPlugins(PluginRegistry &registry, HostWindow &window)
{
    NetworkConnectivityPlugin::registerWith(registry.registrarFor(PluginNames::networkConnectivity), window);
    WebViewWindowPlugin::registerWith(registry.registrarFor(PluginNames::webViewWindow));
    CrashReporterPlugin::registerWith(registry.registrarFor(PluginNames::crashReporter));
    InAppWebViewPlugin::registerWith(registry.registrarFor(PluginNames::inAppWebView));
    // Registering does not load the player module; that waits for createPlayer().
    MediaKitPlugin::registerWith(registry.registrarFor(PluginNames::mediaKit));
    VideoOutputPlugin::registerWith(registry.registrarFor(PluginNames::videoOutput));
    ScreenInfoPlugin::registerWith(registry.registrarFor(PluginNames::screenInfo));
    DeepLinksPlugin::registerWith(registry.registrarFor(PluginNames::deepLinks));
    UrlLauncherPlugin::registerWith(registry.registrarFor(PluginNames::urlLauncher));
    SystemVolumePlugin::registerWith(registry.registrarFor(PluginNames::systemVolume));
    WindowManagerPlugin::registerWith(registry.registrarFor(PluginNames::windowManager), window);
    BringToFrontPlugin::registerWith(registry.registrarFor(PluginNames::bringToFront), window);
}
