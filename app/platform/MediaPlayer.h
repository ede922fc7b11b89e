#pragma once

#include "platform/VideoRenderer.h"

#include <QString>

#include <functional>
#include <memory>

// One media player of the player library. It lives on the thread that created it, and hands its
// events to that thread. Destroying it disposes of it: playback stops and no handler runs after.
class MediaPlayer
{
public:
    struct Event
    {
        enum class Type {
            // The first picture of the opened stream is ready to be drawn.
            Started,
            // The stream ended; a live stream that drops ends this way.
            EndOfFile,
            // The stream could not be opened or broke; `message` says why.
            Error,
        };
        Type type = Type::Error;
        QString message;
    };
    using EventHandler = std::function<void(const Event &)>;

    virtual ~MediaPlayer() = default;

    virtual void setEventHandler(EventHandler handler) = 0;

    // Opens the URL and plays it, replacing what was open. The stream is loaded once a renderer
    // exists: the player library cannot start video without one.
    virtual void open(const QString &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    // How many pictures the player has handed to its renderer since it was made: a stream that
    // stands still stops the count. Safe on any thread.
    virtual quint64 picturesReady() const = 0;

    // The one renderer of this player, drawing with the given OpenGL context (which must be
    // current on the calling thread, as it must be for every call of the renderer). Null with the
    // reason when it cannot be made, or while another renderer of this player exists. The video
    // output calls this; the application asks the video output.
    virtual std::unique_ptr<VideoRenderer> createRenderer(
        const VideoRenderer::OpenGl &openGl, VideoRenderer::FrameReadyHandler onFrameReady, QString *error)
        = 0;
};
