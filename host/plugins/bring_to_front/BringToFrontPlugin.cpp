/*
 * Publishes a service that passes each request straight on to the host window's raise().
 */
#include "BringToFrontPlugin.h"

#include "common/HostWindow.h"
#include "platform/PluginRegistry.h"

void BringToFrontPlugin::registerWith(PluginRegistrar registrar, HostWindow &window)
{
    registrar.publish<BringToFront>(std::make_unique<BringToFrontPlugin>(window));
}

void BringToFrontPlugin::bringToFront()
{
    _window.raise();
}
