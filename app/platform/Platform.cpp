#include "Platform.h"

#include "utilities/SecretServiceProtectedData.h"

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
    if (!_protectedData) {
        static SecretServiceProtectedData secretService;
        _protectedData = &secretService;
    }
    return _protectedData;
}

void Platform::setProtectedData(ProtectedData *protectedData)
{
    _protectedData = protectedData;
}
