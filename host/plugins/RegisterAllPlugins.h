#pragma once

class PluginRegistry;
class MainWindow;

// Registers the twelve native plug-ins with the registry, in their fixed order.
void RegisterAllPlugins(PluginRegistry &registry, MainWindow &window);
