#pragma once

#include "../LazyModule.h"
#include "platform/MediaKit.h"

class PluginRegistrar;

// The video player libraries (libmpv), kept in libveloran_media.so beside the executable and
// loaded with the first player.
class MediaKitPlugin : public MediaKit
{
public:
    static constexpr const char *moduleFileName = "libveloran_media.so";

    static void registerWith(PluginRegistrar registrar);

    // `modulePath`: the module's file, relative to the executable's folder or absolute.
    explicit MediaKitPlugin(const char *modulePath = moduleFileName) : _module(modulePath) { }

    bool ensureInitialized(QString *error) override;
    std::unique_ptr<MediaPlayer> createPlayer(QString *error) override;

private:
    LazyModule _module;
};
