#pragma once

#include "platform/PlatformService.h"
#include "platform/VideoSurface.h"

#include <QString>

#include <memory>

class QWindow;

// Video output into the application's window: surfaces of the window system over parts of it, so
// that a new picture costs the picture and not a frame of the whole scene.
class VideoOutput : public PlatformService
{
public:
    static constexpr const char *serviceName = "video_output";

    // A surface over `window` (hidden), or null with the reason when the window system has none.
    // It must not outlive the window.
    virtual std::unique_ptr<VideoSurface> createSurface(QWindow *window, QString *error) = 0;
};
