#pragma once

#include "Measurements.h"

#include <QRect>
#include <QString>

#include <optional>

class QQuickWindow;

// Plays the stream the way the camera page does: a VideoPlayerController owned by a page-like
// object, shown by a VideoView at that place of an otherwise empty window.
class ItemPlayback
{
public:
    ItemPlayback(QQuickWindow *window, const QRect &place) : _window(window), _place(place) { }

    std::optional<FirstFrameTimes> firstFrame(const QString &url);
    // Plays for `seconds` after the first frame and measures that stretch.
    std::optional<SteadyRun> play(const QString &url, int seconds);

private:
    QQuickWindow *_window;
    QRect _place;
};
