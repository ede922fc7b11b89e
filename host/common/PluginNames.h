/*
 * Holds the strings that name the native plug-ins, one constant for each, so that code using a
 * name need not repeat its text.
 */
#pragma once

// The registration names of the native plug-ins, the same on every host.
namespace PluginNames {
// Being inline, each constant is one object across all sources that include this header. Compare
// by content, since == on these pointers compares addresses.
inline constexpr const char *networkConnectivity = "NetworkConnectivityPlugin";
inline constexpr const char *webViewWindow = "WebViewWindowPlugin";
inline constexpr const char *crashReporter = "CrashReporterPlugin";
inline constexpr const char *inAppWebView = "InAppWebViewPlugin";
inline constexpr const char *mediaKit = "MediaKitPlugin";
inline constexpr const char *videoOutput = "VideoOutputPlugin";
inline constexpr const char *screenInfo = "ScreenInfoPlugin";
inline constexpr const char *deepLinks = "DeepLinksPlugin";
inline constexpr const char *urlLauncher = "UrlLauncherPlugin";
inline constexpr const char *systemVolume = "SystemVolumePlugin";
inline constexpr const char *windowManager = "WindowManagerPlugin";
inline constexpr const char *bringToFront = "BringToFrontPlugin";
} // namespace PluginNames
