#pragma once

#include "Measurements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Plays the stream with Debian's mpv in a 1280x720 window of its own (vo=gpu), reading its
// timings from its log file. --gpu-sw lets it draw with a software OpenGL (as under Xvfb).
class MpvCliPlayback
{
public:
    // The options the player module sets, as mpv's command line.
    static QStringList moduleOptions();
    // Seconds since mpv's start of the first log line that contains `marker`.
    static std::optional<double> logTime(const QByteArray &log, const QByteArray &marker);

    explicit MpvCliPlayback(const QString &logFile) : _logFile(logFile) { }

    std::optional<FirstFrameTimes> firstFrame(const QStringList &options, const QString &url);
    std::optional<SteadyRun> play(const QStringList &options, const QString &url, int seconds);

private:
    QString _logFile;
};
