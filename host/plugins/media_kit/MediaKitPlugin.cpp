#include "MediaKitPlugin.h"

#include "platform/PluginRegistry.h"

#include <clocale>

void MediaKitPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<MediaKit>(std::make_unique<MediaKitPlugin>());
}

bool MediaKitPlugin::ensureInitialized(QString *error)
{
    // libmpv refuses to start unless numbers are formatted the C way; the application object has
    // set the locale from the environment by now.
    std::setlocale(LC_NUMERIC, "C");
    if (!_module.exists()) {
        if (error)
            *error = QStringLiteral("%1 is missing").arg(_module.fileName());
        return false;
    }
    return true;
}

std::unique_ptr<MediaPlayer> MediaKitPlugin::createPlayer(QString *error)
{
    if (!ensureInitialized(error))
        return nullptr;
    auto version = _module.resolve<unsigned long (*)()>("veloran_media_api_version", error);
    if (!version)
        return nullptr;
    if (version() == 0) {
        if (error)
            *error = QStringLiteral("%1 has no usable player library").arg(_module.fileName());
        return nullptr;
    }
    auto create = _module.resolve<MediaPlayer *(*)(QString *)>("veloran_media_create_player", error);
    if (!create)
        return nullptr;
    return std::unique_ptr<MediaPlayer>(create(error));
}
