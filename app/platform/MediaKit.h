#pragma once

#include "PlatformService.h"

#include <QString>

// The media-player libraries behind the camera video.
class MediaKit : public PlatformService
{
public:
    static constexpr const char *serviceName = "media_kit";

    // Makes the player library ready for use (it may load on the first video); false (with the
    // reason) when it cannot be used.
    virtual bool ensureInitialized(QString *error) = 0;
};
