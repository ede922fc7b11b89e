#include "RegisterAllPlugins.h"

#include "bring_to_front/BringToFrontPlugin.h"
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

void RegisterAllPlugins(PluginRegistry &registry, MainWindow &window)
{
    NetworkConnectivityPlugin::registerWith(registry.registrarFor("NetworkConnectivityPlugin"));
    WebViewWindowPlugin::registerWith(registry.registrarFor("WebViewWindowPlugin"));
    CrashReporterPlugin::registerWith(registry.registrarFor("CrashReporterPlugin"));
    InAppWebViewPlugin::registerWith(registry.registrarFor("InAppWebViewPlugin"));
    MediaKitPlugin::registerWith(registry.registrarFor("MediaKitPlugin"));
    VideoOutputPlugin::registerWith(registry.registrarFor("VideoOutputPlugin"), window);
    ScreenInfoPlugin::registerWith(registry.registrarFor("ScreenInfoPlugin"));
    DeepLinksPlugin::registerWith(registry.registrarFor("DeepLinksPlugin"));
    UrlLauncherPlugin::registerWith(registry.registrarFor("UrlLauncherPlugin"));
    SystemVolumePlugin::registerWith(registry.registrarFor("SystemVolumePlugin"));
    WindowManagerPlugin::registerWith(registry.registrarFor("WindowManagerPlugin"), window);
    BringToFrontPlugin::registerWith(registry.registrarFor("BringToFrontPlugin"), window);
}
