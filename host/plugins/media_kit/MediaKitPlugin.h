#pragma once

#include "../LazyModule.h"
#include "platform/MediaKit.h"

class PluginRegistrar;

// The video player libraries (libmpv), kept in the veloran_media module beside the executable and
// loaded with the first player.
class MediaKitPlugin : public MediaKit
{
public:
    static void registerWith(PluginRegistrar registrar);

    MediaKitPlugin() : _module("veloran_media") { }

    bool ensureInitialized(QString *error) override;
    std::unique_ptr<MediaPlayer> createPlayer(QString *error) override;

private:
    LazyModule _module;
};
