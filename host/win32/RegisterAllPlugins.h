#pragma once

#ifdef _WIN32

class EnginePluginRegistry;

// Registers the twelve native plug-ins with the engine, in their fixed order. The registrations
// are not checked: a plug-in that fails reports it itself.
void RegisterAllPlugins(EnginePluginRegistry &registry);

#endif // _WIN32
