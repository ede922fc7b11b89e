#pragma once

#include "platform/MediaPlayer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

struct mpv_event;
struct mpv_handle;
class Mailbox;

// A media player on a libmpv core with video output through the render API (vo=libmpv) and no
// audio output. Options favour a live camera stream: low latency, no cache, RTSP over TCP,
// software decoding.
class MpvPlayer : public MediaPlayer
{
public:
    // Null with the reason when the core cannot be made.
    static std::unique_ptr<MpvPlayer> create(QString *error);
    ~MpvPlayer() override;

    void setEventHandler(EventHandler handler) override;
    void open(const QString &url) override;
    void play() override;
    void pause() override;
    void stop() override;
    quint64 picturesReady() const override { return _rendererLink->pictures; }
    std::unique_ptr<VideoRenderer> createRenderer(
        const VideoRenderer::OpenGl &openGl, VideoRenderer::FrameReadyHandler onFrameReady, QString *error) override;

private:
    explicit MpvPlayer(mpv_handle *handle);

    static void onWakeup(void *self);
    void drainEvents();
    // False when the handler destroyed the player.
    bool handleEvent(const mpv_event &event);
    bool deliver(Event::Type type, const QString &message = QString());
    void load();
    void setPaused(bool paused);
    void onRendererReady();
    void onRendererGone();
    // The stream is loaded again once a renderer is there.
    void reloadWithNextRenderer();

    mpv_handle *_handle;
    // Owns the queued calls into this player (events, renderer news) on its own thread.
    QObject _context;
    std::shared_ptr<Mailbox> _mailbox;
    std::atomic<bool> _drainQueued{false};
    // What the renderer, on the render thread, shares with this player.
    struct RendererLink
    {
        // Set while a renderer exists.
        std::atomic<bool> exists{false};
        // Counts renderers that went: a stream that fails after its renderer went lost only its
        // video output and is loaded again with the next renderer.
        std::atomic<unsigned> losses{0};
        // Every new picture the core offered to a renderer.
        std::atomic<quint64> pictures{0};
    };
    std::shared_ptr<RendererLink> _rendererLink = std::make_shared<RendererLink>();
    // Expires when the player is destroyed, so that event delivery can tell.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);

    EventHandler _handler;
    QString _url;
    bool _rendererReady = false;
    unsigned _lossesWhenReady = 0;
    // Opened, waiting for a renderer before it is loaded.
    bool _loadPending = false;
    // Loaded and not ended or stopped.
    bool _loaded = false;
    unsigned _lossesAtLoad = 0;
    bool _awaitingStart = false;
    // The playlist entry that started last: events of earlier entries are stale.
    int64_t _currentEntry = -1;
    // The library's first warning for the current stream, the detail of an error event.
    QString _firstWarning;
};
