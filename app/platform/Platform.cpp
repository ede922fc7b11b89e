/*
 * Keeps two process-wide pointers, null until set and not deleted here; service() returns null
 * until setRegistry() has been given a registry.
 */
#include "platform/Platform.h"

PluginRegistry *Platform::_registry = nullptr;
ProtectedData *Platform::_protectedData = nullptr;

void Platform::setRegistry(PluginRegistry *registry)
{
    _registry = registry;
}

PluginRegistry *Platform::registry()
{
    return _registry;
}

ProtectedData *Platform::protectedData()
{
    return _protectedData;
}

void Platform::setProtectedData(ProtectedData *protectedData)
{
    _protectedData = protectedData;
}
