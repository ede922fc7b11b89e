/*
 * Publishes the volume plugin under its interface, handing over its ownership.
 */
#include "SystemVolumePlugin.h"

#include "platform/PluginRegistry.h"

void SystemVolumePlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<SystemVolume>(std::make_unique<SystemVolumePlugin>());
}
