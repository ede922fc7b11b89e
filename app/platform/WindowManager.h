#pragma once

#include "platform/PlatformService.h"

#include <QColor>
#include <QSize>

#include <functional>

struct WindowOptions
{
    QSize size;
    bool centred = false;
    QSize minimumSize;
    QSize maximumSize;
    QColor backgroundColor;
    bool skipTaskbar = false;
};

// The desktop window manager as the application sees its main window.
class WindowManager : public PlatformService
{
public:
    static constexpr const char *serviceName = "window_manager";

    virtual void ensureInitialized() = 0;
    // Brings the window out of full-screen, maximised or minimised state, applies the options in
    // order and then runs the callback.
    virtual void waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
};
