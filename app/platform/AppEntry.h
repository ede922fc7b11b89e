#pragma once

#include <QStringList>

class QQuickView;
class PluginRegistry;

// What the host hands to the application library's entry.
struct AppEntryArguments
{
    // The hidden main window with its QML engine.
    QQuickView *view = nullptr;
    // The native services, registered in their fixed order before the entry runs.
    PluginRegistry *plugins = nullptr;
    // The command-line arguments after the program name (not read by the application).
    QStringList arguments;
};

// The exported entry of data/app.so.
inline constexpr const char *appEntryName = "veloran_app_main";
using AppEntryFunction = int (*)(const AppEntryArguments *);
