#pragma once

#include "platform/RegisteredOnly.h"

class PluginRegistrar;
class MainWindow;

// Raises the main window above all others.
class BringToFrontPlugin : public BringToFront
{
public:
    static void registerWith(PluginRegistrar registrar, MainWindow &window);

    explicit BringToFrontPlugin(MainWindow &window) : _window(window) { }
    void bringToFront() override;

private:
    MainWindow &_window;
};
