#pragma once

#include "platform/VideoOutput.h"

class PluginRegistrar;

// Video pictures shown in child windows of the main window.
class VideoOutputPlugin : public VideoOutput
{
public:
    static void registerWith(PluginRegistrar registrar);

    std::unique_ptr<VideoSurface> createSurface(QWindow *window, QString *error) override;
};
