#pragma once

// The registration entries of the native plug-ins. The crash reporter's is linked into the
// executable, which exports it; the others come from the plug-in library beside the executable,
// bound at load time.

#ifdef _WIN32

#include "EngineInterface.h"

#ifdef VELORAN_BUILDING_PLUGINS
#define VELORAN_PLUGIN_ENTRY __declspec(dllexport)
#else
#define VELORAN_PLUGIN_ENTRY __declspec(dllimport)
#endif

extern "C" {
VELORAN_PLUGIN_ENTRY void NetworkConnectivityPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void WebViewWindowPluginRegister(EnginePluginRegistrar *registrar);
__declspec(dllexport) void CrashReporterPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void InAppWebViewPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void MediaKitPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void VideoOutputPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void ScreenInfoPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void DeepLinksPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void UrlLauncherPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void SystemVolumePluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void WindowManagerPluginRegister(EnginePluginRegistrar *registrar);
VELORAN_PLUGIN_ENTRY void BringToFrontPluginRegister(EnginePluginRegistrar *registrar);
}

#endif // _WIN32
