#pragma once

#include "platform/MediaPlayer.h"
#include "platform/PlatformService.h"

#include <QString>

#include <memory>

// The media-player libraries behind the camera video.
class MediaKit : public PlatformService
{
public:
    static constexpr const char *serviceName = "media_kit";

    // Prepares the process for the player library (the numeric locale it needs; call it once the
    // application object exists) and checks that the library is there. The library itself is
    // loaded with the first player, so that start-up does not pay for the decoders.
    virtual bool ensureInitialized(QString *error) = 0;

    // A new player, or null with the reason. Its events arrive on the calling thread.
    virtual std::unique_ptr<MediaPlayer> createPlayer(QString *error) = 0;
};
