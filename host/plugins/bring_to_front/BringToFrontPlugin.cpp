#include "BringToFrontPlugin.h"

#include "linux/MainWindow.h"
#include "platform/PluginRegistry.h"

void BringToFrontPlugin::registerWith(PluginRegistrar registrar, MainWindow &window)
{
    registrar.publish<BringToFront>(std::make_unique<BringToFrontPlugin>(window));
}

void BringToFrontPlugin::bringToFront()
{
    _window.view()->raise();
    _window.view()->requestActivate();
}
