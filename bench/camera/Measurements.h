#pragma once

#include <QList>
#include <QString>

// What one way of playing the stream took.
struct FirstFrameTimes
{
    // From making the player (the page opening; for mpv its process start) to the first frame.
    double fromCreationMs = 0;
    // From the open command (mpv: its stream opening) to the first frame ready to be drawn.
    double fromOpenMs = 0;
    // From the open command to the first frame on screen; 0 when not measured.
    double shownFromOpenMs = 0;
};

struct SteadyRun
{
    double seconds = 0;
    double cpuSeconds = 0;
    // Pictures the view showed in that time (the VideoView), or 0.
    int picturesShown = 0;
    // Frames the window's scene drew in that time (the VideoView); -1 when not measured.
    int sceneFrames = -1;
    // Seconds of the stream played in that time (mpv: it falls behind when it cannot keep up), or 0.
    double videoSeconds = 0;

    // Pictures shown per second: by the view, or the stream's rate times the share of the stream
    // mpv kept up with.
    double picturesPerSecond(int streamFps) const;
    // CPU milliseconds per picture shown: the cost that does not depend on keeping up.
    double cpuMsPerPicture(int streamFps) const;
};

namespace Measurements {
double median(QList<double> values);
double maximum(const QList<double> &values);
// "median (max)" in milliseconds of the given field over the runs.
QString summary(const QList<FirstFrameTimes> &runs, double FirstFrameTimes::*field);
} // namespace Measurements
