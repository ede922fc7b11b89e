#pragma once

#include "platform/VideoOutput.h"

class PluginRegistrar;

// Video frames drawn into the main window's OpenGL scene.
class VideoOutputPlugin : public VideoOutput
{
public:
    static void registerWith(PluginRegistrar registrar);

    bool isSupported() const override;
};
