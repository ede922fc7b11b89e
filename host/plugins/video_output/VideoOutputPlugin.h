#pragma once

#include "platform/VideoOutput.h"

class PluginRegistrar;

// Video frames drawn into the main window's OpenGL scene.
class VideoOutputPlugin : public VideoOutput
{
public:
    static void registerWith(PluginRegistrar registrar);

    // The video is drawn with OpenGL: call before the first Qt Quick window exists.
    static void selectSceneGraphBackend();

    bool isSupported() const override;
    std::unique_ptr<VideoRenderer> createRenderer(
        MediaPlayer &player, VideoRenderer::FrameReadyHandler onFrameReady, QString *error) override;
};
