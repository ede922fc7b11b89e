list(APPEND APP_SOURCES
  platform/PlatformService.h
  platform/PluginRegistry.h
  platform/Platform.h platform/Platform.cpp
  platform/NetworkConnectivity.h
  platform/WebViewWindow.h
  platform/CrashReporter.h
  platform/MediaKit.h
  platform/MediaPlayer.h
  platform/VideoSurface.h
  platform/VideoOutput.h
  platform/ScreenInfo.h
  platform/UrlLauncher.h
  platform/WindowManager.h
  platform/RegisteredOnly.h
  platform/ProtectedData.h
  platform/AppEntry.h
)
