#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// One media player of the player library. It lives on the thread that created it, and hands its
// events and pictures to that thread. Destroying it disposes of it: playback stops, no handler
// runs after, and the memory of its decoders goes back to the system.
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
    // A picture of the stream, fitted inside the size asked for on black (QImage::Format_RGB32).
    using PictureHandler = std::function<void(const QImage &picture)>;

    virtual ~MediaPlayer() = default;

    virtual void setEventHandler(EventHandler handler) = 0;
    virtual void setPictureHandler(PictureHandler handler) = 0;
    // The size in pixels at which the pictures are drawn, on a thread of the player's own, from
    // the next picture on (also when playback is paused). An empty size: nobody shows them, and
    // they are taken without being drawn.
    virtual void setPictureSize(const QSize &size) = 0;

    // Opens the URL and plays it, replacing what was open.
    virtual void open(const QString &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    // How many new pictures the stream's decoder has produced since the player was made, drawn
    // or not. Redraws and repeats of a picture are not counted: a stream that stands still stops
    // the count. Safe on any thread.
    virtual quint64 picturesDecoded() const = 0;
};
