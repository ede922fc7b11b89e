#pragma once

#include "platform/PlatformService.h"
#include "platform/VideoRenderer.h"

#include <QString>

#include <memory>

class MediaPlayer;

// Video output into the application's scene.
class VideoOutput : public PlatformService
{
public:
    static constexpr const char *serviceName = "video_output";

    // Whether frames can be drawn into the scene (an OpenGL scene graph is available).
    virtual bool isSupported() const = 0;

    // A renderer of the player's frames for the scene's OpenGL context, which must be current on
    // the calling thread (the scene's render thread). Null with the reason when the scene does
    // not draw with OpenGL or the player refuses.
    virtual std::unique_ptr<VideoRenderer> createRenderer(
        MediaPlayer &player, VideoRenderer::FrameReadyHandler onFrameReady, QString *error)
        = 0;
};
