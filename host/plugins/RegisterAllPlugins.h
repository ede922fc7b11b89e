#pragma once

class PluginRegistry;
class HostWindow;

// Registers the twelve native plug-ins with the registry, in their fixed order.
void RegisterAllPlugins(PluginRegistry &registry, HostWindow &window);
