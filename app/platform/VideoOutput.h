#pragma once

#include "PlatformService.h"

// Video output into the application's scene.
class VideoOutput : public PlatformService
{
public:
    static constexpr const char *serviceName = "video_output";

    // Whether frames can be drawn into the scene (an OpenGL scene graph is available).
    virtual bool isSupported() const = 0;
};
