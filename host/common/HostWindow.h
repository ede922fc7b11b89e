#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

// The main window as the window-bound plug-ins (window manager, bring to front) drive it, in
// logical pixels. The Linux host's window is a Qt window; the Windows host's is a native one
// that embeds the scene.
class HostWindow
{
public:
    virtual ~HostWindow() = default;

    // Leaves the full-screen, maximised or minimised state.
    virtual void restoreNormalState() = 0;
    virtual QSize size() const = 0;
    // The window's rectangle without the frame, in desktop coordinates.
    virtual QRect geometry() const = 0;
    // The frame the desktop draws around the window's size, asked for before the window is
    // placed; runs the callback once, with empty margins where there is none or it is not known.
    virtual void requestFrameMargins(std::function<void(const QMargins &frame)> known) = 0;
    virtual void resize(const QSize &size) = 0;
    virtual void moveTo(const QPoint &origin) = 0;
    // An invalid size leaves that limit as it is.
    virtual void setSizeLimits(const QSize &minimum, const QSize &maximum) = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    // Runs `changed` from the event loop when the window, in its normal state, is found on another
    // monitor than before, or its monitor has changed its size or its panels (a maximised or
    // full-screen window is the desktop's to size). One watch: a later call replaces it.
    virtual void watchMonitor(std::function<void()> changed) = 0;
    // Shows the window once its first frame is ready.
    virtual void requestShow() = 0;
    // Runs `run` once the window's first frame has been drawn (at once when it has been): for
    // work the first frame does not need.
    virtual void afterFirstFrame(std::function<void()> run) = 0;
    virtual void focus() = 0;
    virtual void raise() = 0;
};
