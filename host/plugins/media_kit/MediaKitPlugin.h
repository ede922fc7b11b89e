#pragma once

#include "platform/MediaKit.h"
#include "utilities/LazyLibrary.h"

class PluginRegistrar;

// The video player libraries (libmpv), kept in the veloran_media module beside the executable and
// loaded with the first player.
class MediaKitPlugin : public MediaKit
{
public:
    static void registerWith(PluginRegistrar registrar);

    MediaKitPlugin() : _module(LazyLibrary::besideProgram("veloran_media")) { }
    // The module at `modulePath` instead of the one beside the executable.
    explicit MediaKitPlugin(const QString &modulePath) : _module(modulePath) { }

    bool ensureInitialized(QString *error) override;
    std::unique_ptr<MediaPlayer> createPlayer(QString *error) override;

private:
    LazyLibrary _module;
};
