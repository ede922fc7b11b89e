#pragma once

#include "platform/VideoOutput.h"

class PluginRegistrar;
class MainWindow;

// Video frames drawn into the main window's OpenGL scene.
class VideoOutputPlugin : public VideoOutput
{
public:
    static void registerWith(PluginRegistrar registrar, MainWindow &window);

    // The video is drawn with OpenGL: call before the first Qt Quick window exists.
    static void selectSceneGraphBackend();

    explicit VideoOutputPlugin(MainWindow &window) : _window(window) { }
    bool isSupported() const override;
    std::unique_ptr<VideoRenderer> createRenderer(
        MediaPlayer &player, VideoRenderer::FrameReadyHandler onFrameReady, QString *error) override;

private:
    MainWindow &_window;
};
