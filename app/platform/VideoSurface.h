#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// A surface of the window system laid over a part of the application's window, in which the
// pictures of a video are shown as they come, without the scene drawing a frame for them. It
// covers whatever the scene draws there. Hidden until shown; main thread only.
class VideoSurface
{
public:
    virtual ~VideoSurface() = default;

    // Where it lies, in the window's device pixels: exactly the pixels the scene draws there, at
    // any scale (whole scaled coordinates cannot reach every pixel at 1.25 or 1.5).
    virtual void setArea(const QRect &pixels) = 0;
    virtual void setVisible(bool visible) = 0;
    // Shows the picture with its top-left corner at `origin` (in the surface's pixels: a picture
    // larger than the area is cut to it); black where it does not reach.
    virtual void present(const QImage &picture, const QPoint &origin) = 0;
};
