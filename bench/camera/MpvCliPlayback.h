#pragma once

#include "Measurements.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Plays the stream with Debian's mpv in a window of its own, reading its timings from its log
// file. Its OpenGL output (vo=gpu, with --gpu-sw for a software OpenGL as under Xvfb) unless the
// options name another one.
class MpvCliPlayback
{
public:
    // The options the player module sets, as mpv's command line.
    static QStringList moduleOptions();
    // mpv's own software output: the picture scaled on the processor and copied to the window.
    static QStringList softwareOutput() { return {QStringLiteral("--vo=x11")}; }
    // Seconds since mpv's start of the first log line that contains `marker`.
    static std::optional<double> logTime(const QByteArray &log, const QByteArray &marker);

    MpvCliPlayback(const QString &logFile, const QSize &windowSize) : _logFile(logFile), _windowSize(windowSize) { }

    std::optional<FirstFrameTimes> firstFrame(const QStringList &options, const QString &url);
    std::optional<SteadyRun> play(const QStringList &options, const QString &url, int seconds);

private:
    QString _logFile;
    QSize _windowSize;
};
