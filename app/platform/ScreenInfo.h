#pragma once

#include "platform/PlatformService.h"

#include <QPoint>
#include <QRect>

// Screen and display information, in logical pixels.
class ScreenInfo : public PlatformService
{
public:
    static constexpr const char *serviceName = "screen_info";

    virtual QPoint cursorPosition() const = 0;
    // The visible area of the display whose area contains the point, or of the primary display.
    virtual QRect visibleAreaAt(const QPoint &point) const = 0;
};
