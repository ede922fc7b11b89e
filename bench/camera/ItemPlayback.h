#pragma once

#include "Measurements.h"

#include <QString>

#include <optional>

class QQuickWindow;

// Plays the stream the way the camera page does: a VideoPlayerController owned by a page-like
// object, shown by a VideoView that fills the window.
class ItemPlayback
{
public:
    explicit ItemPlayback(QQuickWindow *window) : _window(window) { }

    std::optional<FirstFrameTimes> firstFrame(const QString &url);
    // Plays for `seconds` after the first frame and measures that stretch.
    std::optional<SteadyRun> play(const QString &url, int seconds);

private:
    QQuickWindow *_window;
};
