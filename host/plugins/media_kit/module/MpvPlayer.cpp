#include "MpvPlayer.h"

#include "MpvVideoRenderer.h"
#include "utilities/Mailbox.h"

#include <mpv/client.h>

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
    {"network-timeout", "5"},
    {"demuxer-lavf-o", "timeout=5000000"},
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
    return std::unique_ptr<MpvPlayer>(new MpvPlayer(handle));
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
    // A renderer still alive keeps the core until it goes; else this ends the core.
    mpv_destroy(_handle);
}

void MpvPlayer::setEventHandler(EventHandler handler)
{
    _handler = std::move(handler);
}

void MpvPlayer::open(const QString &url)
{
    _url = url;
    _loadPending = true;
    setPaused(false);
    if (_rendererReady)
        load();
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
    _loadPending = false;
    _loaded = false;
    _awaitingStart = false;
    const char *command[] = {"stop", nullptr};
    mpv_command_async(_handle, 0, command);
}

std::unique_ptr<VideoRenderer> MpvPlayer::createRenderer(
    const VideoRenderer::OpenGl &openGl, VideoRenderer::FrameReadyHandler onFrameReady, QString *error)
{
    if (_rendererLink->exists.exchange(true)) {
        if (error)
            *error = QStringLiteral("the player already draws into another view");
        return nullptr;
    }
    // The renderer may outlive this player: it reaches it only through the mailbox.
    std::shared_ptr<RendererLink> link = _rendererLink;
    std::shared_ptr<Mailbox> mailbox = _mailbox;
    MpvPlayer *self = this;
    MpvVideoRenderer::Ending ending{[link] { ++link->losses; },
        [link, mailbox, self] {
            link->exists = false;
            mailbox->post([self] { self->onRendererGone(); });
        }};
    auto counted = [link, onFrameReady = std::move(onFrameReady)] {
        ++link->pictures;
        if (onFrameReady)
            onFrameReady();
    };
    auto renderer = MpvVideoRenderer::create(_handle, openGl, std::move(counted), std::move(ending), error);
    if (!renderer) {
        _rendererLink->exists = false;
        return nullptr;
    }
    _mailbox->post([self] { self->onRendererReady(); });
    return renderer;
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
            if (_rendererLink->losses != _lossesAtLoad) {
                reloadWithNextRenderer();
                return true;
            }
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

void MpvPlayer::load()
{
    _loadPending = false;
    _loaded = true;
    // Until this load starts, the end of an earlier file (which may come late) is not its end.
    _currentEntry = -1;
    _lossesAtLoad = _rendererLink->losses;
    _awaitingStart = true;
    const QByteArray url = _url.toUtf8();
    const char *command[] = {"loadfile", url.constData(), "replace", nullptr};
    mpv_command_async(_handle, 0, command);
}

void MpvPlayer::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    mpv_set_property_async(_handle, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::onRendererReady()
{
    _rendererReady = true;
    _lossesWhenReady = _rendererLink->losses;
    if (_loadPending)
        load();
}

void MpvPlayer::onRendererGone()
{
    _rendererReady = false;
    // Video cannot go on without a renderer.
    if (_loaded) {
        const char *command[] = {"stop", nullptr};
        mpv_command_async(_handle, 0, command);
        reloadWithNextRenderer();
    }
}

void MpvPlayer::reloadWithNextRenderer()
{
    _loaded = false;
    _awaitingStart = false;
    _loadPending = true;
    // Only a renderer that came after the last loss can show it now.
    if (_rendererReady && _lossesWhenReady == _rendererLink->losses)
        load();
}
