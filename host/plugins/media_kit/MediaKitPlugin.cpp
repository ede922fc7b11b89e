#include "MediaKitPlugin.h"

#include "platform/PluginRegistry.h"

void MediaKitPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<MediaKit>(std::make_unique<MediaKitPlugin>());
}

bool MediaKitPlugin::ensureInitialized(QString *error)
{
    auto version = _module.resolve<unsigned long (*)()>("veloran_media_api_version", error);
    return version && version() > 0;
}
