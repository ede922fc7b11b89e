/*
 * Creates video players through two C entry points of a separate module. createPlayer() prepares
 * the locale, checks the module file, asks for the library version and only then requests a
 * player.
 */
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
    // Checks only that the file exists; a module that cannot be loaded shows up in createPlayer().
    if (!_module.exists()) {
        if (error)
            *error = QStringLiteral("%1 is missing").arg(_module.fileName());
        return false;
    }
    return true;
}

std::unique_ptr<MediaPlayer> MediaKitPlugin::createPlayer(QString *error)
{
    // Repeated for each player, so the numeric locale is "C" again even if it was changed since
    // the last one.
    if (!ensureInitialized(error))
        return nullptr;
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return nullptr;
    };
    unsigned long (*version)() = nullptr;
    if (!_module.resolve("veloran_media_api_version", version))
        return failed(_module.errorString());
    if (version() == 0)
        return failed(QStringLiteral("%1 has no usable player library").arg(_module.fileName()));
    MediaPlayer *(*create)(QString *) = nullptr;
    if (!_module.resolve("veloran_media_create_player", create))
        return failed(_module.errorString());
    // The module releases the player to the caller, so ownership is taken here; null means that
    // creation failed.
    return std::unique_ptr<MediaPlayer>(create(error));
}
