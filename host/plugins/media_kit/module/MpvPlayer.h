#pragma once

#include "platform/MediaPlayer.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

struct mpv_event;
struct mpv_handle;
class Mailbox;
class MpvPictureRenderer;

// A media player on a libmpv core with its pictures drawn into memory (the render API's software
// renderer, vo=libmpv) and no audio output. Options favour a live camera stream: low latency, no
// cache, RTSP over TCP, software decoding.
class MpvPlayer : public MediaPlayer
{
public:
    // Null with the reason when the core cannot be made.
    static std::unique_ptr<MpvPlayer> create(QString *error);
    ~MpvPlayer() override;

    void setEventHandler(EventHandler handler) override;
    void setPictureHandler(PictureHandler handler) override;
    void setPictureSize(const QSize &size) override;
    void open(const QString &url) override;
    void play() override;
    void pause() override;
    void stop() override;
    quint64 picturesDecoded() const override;

private:
    explicit MpvPlayer(mpv_handle *handle);

    static void onWakeup(void *self);
    void drainEvents();
    // False when the handler destroyed the player.
    bool handleEvent(const mpv_event &event);
    bool deliver(Event::Type type, const QString &message = QString());
    // On the renderer's thread: the picture waits for the player's thread, which takes the
    // latest one (a busy thread skips pictures rather than queueing them).
    void pictureDrawn(const QImage &picture);
    void deliverPicture();
    void setPaused(bool paused);

    mpv_handle *_handle;
    // Owns the queued calls into this player (events, pictures) on its own thread.
    QObject _context;
    std::shared_ptr<Mailbox> _mailbox;
    std::atomic<bool> _drainQueued{false};
    std::unique_ptr<MpvPictureRenderer> _renderer;
    std::mutex _pictureMutex;
    QImage _drawnPicture;
    bool _pictureQueued = false;
    // Expires when the player is destroyed, so that event delivery can tell.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);

    EventHandler _handler;
    PictureHandler _pictureHandler;
    // Loaded and not ended or stopped.
    bool _loaded = false;
    bool _awaitingStart = false;
    // The playlist entry that started last: events of earlier entries are stale.
    int64_t _currentEntry = -1;
    // The library's first warning for the current stream, the detail of an error event.
    QString _firstWarning;
};
