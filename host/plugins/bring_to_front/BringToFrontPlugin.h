/*
 * Declares the service that forwards a raise request to the host window.
 */
#pragma once

#include "platform/RegisteredOnly.h"

class HostWindow;
class PluginRegistrar;

// Raises the main window above all others.
class BringToFrontPlugin : public BringToFront
{
public:
    static void registerWith(PluginRegistrar registrar, HostWindow &window);

    explicit BringToFrontPlugin(HostWindow &window) : _window(window) { }
    void bringToFront() override;

private:
    // Not owned: the window must still exist at each bringToFront() call.
    HostWindow &_window;
};
