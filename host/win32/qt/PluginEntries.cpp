// The plug-in library of the Windows build (veloran_plugins.dll beside the executable): the
// registration entries of every plug-in but the crash reporter, which the executable holds.
#ifdef _WIN32

#define VELORAN_BUILDING_PLUGINS
#include "../PluginEntries.h"

#include "QtEngine.h"
#include "plugins/bring_to_front/BringToFrontPlugin.h"
#include "plugins/deep_links/DeepLinksPlugin.h"
#include "plugins/inapp_webview/InAppWebViewPlugin.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "plugins/network_connectivity/NetworkConnectivityPlugin.h"
#include "plugins/screen_info/ScreenInfoPlugin.h"
#include "plugins/system_volume/SystemVolumePlugin.h"
#include "plugins/url_launcher/UrlLauncherPlugin.h"
#include "plugins/video_output/VideoOutputPlugin.h"
#include "plugins/webview_window/WebViewWindowPlugin.h"
#include "plugins/window_manager/WindowManagerPlugin.h"

extern "C" {
// The C linkage declared in the header keeps this name unmangled for the executable's import. The
// export comes from the same declaration: VELORAN_BUILDING_PLUGINS has to be defined before the
// header is included.
void NetworkConnectivityPluginRegister(EnginePluginRegistrar *registrar)
{
    // The window belongs to the view controller, which destroys it only after the engine and its
    // plug-in services.
    NetworkConnectivityPlugin::registerWith(registrar->registrar, registrar->window);
}

void WebViewWindowPluginRegister(EnginePluginRegistrar *registrar)
{
    // Only the registrar is passed on, so the entry gives this plug-in no host window. The same
    // holds for the entries below, up to the system volume's.
    WebViewWindowPlugin::registerWith(registrar->registrar);
}

void InAppWebViewPluginRegister(EnginePluginRegistrar *registrar)
{
    InAppWebViewPlugin::registerWith(registrar->registrar);
}

void MediaKitPluginRegister(EnginePluginRegistrar *registrar)
{
    MediaKitPlugin::registerWith(registrar->registrar);
}

void VideoOutputPluginRegister(EnginePluginRegistrar *registrar)
{
    VideoOutputPlugin::registerWith(registrar->registrar);
}

void ScreenInfoPluginRegister(EnginePluginRegistrar *registrar)
{
    ScreenInfoPlugin::registerWith(registrar->registrar);
}

void DeepLinksPluginRegister(EnginePluginRegistrar *registrar)
{
    DeepLinksPlugin::registerWith(registrar->registrar);
}

void UrlLauncherPluginRegister(EnginePluginRegistrar *registrar)
{
    UrlLauncherPlugin::registerWith(registrar->registrar);
}

void SystemVolumePluginRegister(EnginePluginRegistrar *registrar)
{
    SystemVolumePlugin::registerWith(registrar->registrar);
}

void WindowManagerPluginRegister(EnginePluginRegistrar *registrar)
{
    // Takes the host window as well as the registrar, because this plug-in is bound to the window.
    WindowManagerPlugin::registerWith(registrar->registrar, registrar->window);
}

void BringToFrontPluginRegister(EnginePluginRegistrar *registrar)
{
    // Receives the same window object as the window manager, so both see the same first-frame
    // state and size limits.
    BringToFrontPlugin::registerWith(registrar->registrar, registrar->window);
}
}

#endif // _WIN32
