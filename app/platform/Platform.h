#pragma once

#include "platform/PluginRegistry.h"

class ProtectedData;

// The application's way to the native services the host registered.
class Platform
{
public:
    static void setRegistry(PluginRegistry *registry);
    static PluginRegistry *registry();

    template <typename Service> static Service *service()
    {
        PluginRegistry *plugins = registry();
        return plugins ? plugins->template find<Service>() : nullptr;
    }

    // The per-user protection of secrets a test installed (null: the store uses the Secret Service).
    static ProtectedData *protectedData();
    static void setProtectedData(ProtectedData *protectedData);

private:
    static PluginRegistry *_registry;
    static ProtectedData *_protectedData;
};
