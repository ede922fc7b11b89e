#pragma once

#include "platform/VideoOutput.h"

class PluginRegistrar;
class MainWindow;

// Video frames drawn into the main window's OpenGL scene.
class VideoOutputPlugin : public VideoOutput
{
public:
    static void registerWith(PluginRegistrar registrar, MainWindow &window);

    explicit VideoOutputPlugin(MainWindow &window) : _window(window) { }
    bool isSupported() const override;

private:
    MainWindow &_window;
};
