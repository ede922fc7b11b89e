#include "MpvPlayer.h"

#include "MpvPictureRenderer.h"
#include "utilities/Mailbox.h"

#include <mpv/client.h>

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
struct Option
{
    const char *name;
    const char *value;
};

// Set before the core starts. The low-latency profile, no cache and untimed display together cut
// the start of an RTSP stream from seconds to a fraction of one; TCP keeps a camera's stream whole
// through firewalls; software decoding works everywhere.
constexpr Option coreOptions[] = {
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"aid", "no"},
    {"ao", "null"},
    {"profile", "low-latency"},
    {"untimed", "yes"},
    {"cache", "no"},
    {"rtsp-transport", "tcp"},
    // A camera that stops answering ends the stream instead of hanging it (socket time-out in µs).
    // Longer than the camera page's stall rule (5 s without a new picture): when the data stops,
    // the RTSP reader still holds the last picture and hands it on only when its read times out,
    // which would pass for a picture of a live stream.
    {"network-timeout", "10"},
    {"demuxer-lavf-o", "timeout=10000000"},
    // No probing of hardware decoding interfaces (they are not used).
    {"gpu-hwdec-interop", "no"},
    // Plays only what it is given: no scripts, no external download helpers.
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
};
} // namespace

std::unique_ptr<MpvPlayer> MpvPlayer::create(QString *error)
{
#ifdef __GLIBC__
    // glibc raises its thresholds for returning memory to the system each time a large block is
    // freed; after a stream's frame buffers, each decoder thread's arena then keeps about 10 MiB
    // that no trim gives back, and every visit of the camera page adds some. Fixed at glibc's own
    // defaults, large blocks are mapped apart and unmapped when freed, and the arenas shrink again.
    static const bool thresholdsFixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    Q_UNUSED(thresholdsFixed);
#endif
    mpv_handle *handle = mpv_create();
    if (!handle) {
        if (error)
            *error = QStringLiteral("the player library cannot start (is the numeric locale \"C\"?)");
        return nullptr;
    }
    for (const Option &option : coreOptions) {
        const int result = mpv_set_option_string(handle, option.name, option.value);
        if (result < 0) {
            if (error)
                *error = QStringLiteral("the player library refuses the option %1: %2")
                             .arg(QLatin1String(option.name), QString::fromUtf8(mpv_error_string(result)));
            mpv_destroy(handle);
            return nullptr;
        }
    }
    const int result = mpv_initialize(handle);
    if (result < 0) {
        if (error)
            *error = QStringLiteral("the player library cannot start: %1")
                         .arg(QString::fromUtf8(mpv_error_string(result)));
        mpv_destroy(handle);
        return nullptr;
    }
    mpv_request_log_messages(handle, "warn");
    std::unique_ptr<MpvPlayer> player(new MpvPlayer(handle));
    MpvPlayer *self = player.get();
    player->_renderer = MpvPictureRenderer::create(
        handle, [self](const QImage &picture) { self->pictureDrawn(picture); }, error);
    if (!player->_renderer)
        return nullptr;
    return player;
}

MpvPlayer::MpvPlayer(mpv_handle *handle) : _handle(handle), _mailbox(std::make_shared<Mailbox>(&_context))
{
    mpv_set_wakeup_callback(_handle, &MpvPlayer::onWakeup, this);
}

MpvPlayer::~MpvPlayer()
{
    // Cleared under libmpv's lock: no wakeup runs once this returns. Calls already queued die with
    // _context.
    mpv_set_wakeup_callback(_handle, nullptr, nullptr);
    _mailbox->close();
    const char *stopCommand[] = {"stop", nullptr};
    mpv_command_async(_handle, 0, stopCommand);
    // The render context goes before its core; the core's threads have ended when this returns.
    _renderer.reset();
    mpv_terminate_destroy(_handle);
#ifdef __GLIBC__
    // The decoders' threads freed their buffers into arenas of their own, which glibc keeps for
    // the process: hand the free pages back, so that the player's memory goes with it.
    malloc_trim(0);
#endif
}

void MpvPlayer::setEventHandler(EventHandler handler)
{
    _handler = std::move(handler);
}

void MpvPlayer::setPictureHandler(PictureHandler handler)
{
    _pictureHandler = std::move(handler);
}

void MpvPlayer::setPictureSize(const QSize &size)
{
    _renderer->setSize(size);
}

quint64 MpvPlayer::picturesDecoded() const
{
    return _renderer->newPictures();
}

void MpvPlayer::open(const QString &url)
{
    setPaused(false);
    _loaded = true;
    // Until this load starts, the end of an earlier file (which may come late) is not its end.
    _currentEntry = -1;
    _awaitingStart = true;
    const QByteArray address = url.toUtf8();
    const char *command[] = {"loadfile", address.constData(), "replace", nullptr};
    mpv_command_async(_handle, 0, command);
}

void MpvPlayer::play()
{
    setPaused(false);
}

void MpvPlayer::pause()
{
    setPaused(true);
}

void MpvPlayer::stop()
{
    _loaded = false;
    _awaitingStart = false;
    const char *command[] = {"stop", nullptr};
    mpv_command_async(_handle, 0, command);
}

void MpvPlayer::onWakeup(void *self)
{
    auto *player = static_cast<MpvPlayer *>(self);
    if (!player->_drainQueued.exchange(true))
        player->_mailbox->post([player] { player->drainEvents(); });
}

void MpvPlayer::drainEvents()
{
    _drainQueued = false;
    for (;;) {
        const mpv_event *event = mpv_wait_event(_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        if (!handleEvent(*event))
            return;
    }
}

bool MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        _currentEntry = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        _firstWarning.clear();
        return true;
    case MPV_EVENT_LOG_MESSAGE: {
        // The first complaint names the cause ("Connection refused"); later ones its consequences.
        if (!_firstWarning.isEmpty())
            return true;
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        _firstWarning = QStringLiteral("%1: %2").arg(
            QString::fromUtf8(message->prefix), QString::fromUtf8(message->text).trimmed());
        return true;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!_awaitingStart)
            return true;
        _awaitingStart = false;
        return deliver(Event::Type::Started);
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        // A file that was replaced or stopped ends quietly, and so does one that is not current.
        if (end->playlist_entry_id != _currentEntry || !_loaded)
            return true;
        if (end->reason == MPV_END_FILE_REASON_EOF) {
            _loaded = false;
            _awaitingStart = false;
            return deliver(Event::Type::EndOfFile);
        }
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            _loaded = false;
            _awaitingStart = false;
            QString message = QString::fromUtf8(mpv_error_string(end->error));
            if (!_firstWarning.isEmpty())
                message += QStringLiteral(" (%1)").arg(_firstWarning);
            return deliver(Event::Type::Error, message);
        }
        return true;
    }
    default:
        return true;
    }
}

bool MpvPlayer::deliver(Event::Type type, const QString &message)
{
    if (!_handler)
        return true;
    const std::weak_ptr<int> alive = _lifetime;
    // The handler may destroy this player.
    EventHandler handler = _handler;
    handler(Event{type, message});
    return !alive.expired();
}

void MpvPlayer::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    mpv_set_property_async(_handle, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::pictureDrawn(const QImage &picture)
{
    std::lock_guard lock(_pictureMutex);
    _drawnPicture = picture;
    if (std::exchange(_pictureQueued, true))
        return;
    _mailbox->post([this] { deliverPicture(); });
}

void MpvPlayer::deliverPicture()
{
    QImage picture;
    {
        std::lock_guard lock(_pictureMutex);
        _pictureQueued = false;
        picture = std::exchange(_drawnPicture, QImage());
    }
    if (_pictureHandler && !picture.isNull())
        _pictureHandler(picture);
}
