#include "MediaKitPlugin.h"

#include "platform/PluginRegistry.h"

void MediaKitPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<MediaKit>(std::make_unique<MediaKitPlugin>());
}

bool MediaKitPlugin::ensureInitialized(QString *error)
{
    // The player and its decoders are a hundred libraries: they load when the first video needs
    // them, not during start-up. Here only their presence is checked.
    if (_module.exists())
        return true;
    if (error)
        *error = QStringLiteral("%1 is missing").arg(_module.fileName());
    return false;
}
