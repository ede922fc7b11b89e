#include "views/vistrel/VideoPlayerController.h"

#include "platform/MediaKit.h"
#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "utilities/AppLog.h"
#include "views/vistrel/VistrelTimings.h"

VideoPlayerController::VideoPlayerController(QObject *parent) : QObject(parent)
{
    _pictureWatch.setSingleShot(true);
    connect(&_pictureWatch, &QTimer::timeout, this, &VideoPlayerController::checkPictures);
}

// The player goes first: it delivers nothing once destroyed.
VideoPlayerController::~VideoPlayerController() = default;

MediaPlayer *VideoPlayerController::player()
{
    if (_player)
        return _player.get();
    MediaKit *media = Platform::service<MediaKit>();
    QString error;
    if (media)
        _player = media->createPlayer(&error);
    else
        error = QStringLiteral("the media-player libraries are not registered");
    if (!_player) {
        AppLog::diagnostic(QStringLiteral("No video player: %1").arg(error));
        setErrorText(QStringLiteral("Video player is not available: %1").arg(error));
        setState(State::Failed);
        return nullptr;
    }
    _player->setEventHandler([this](const MediaPlayer::Event &event) {
        switch (event.type) {
        case MediaPlayer::Event::Type::Started:
            onStarted();
            break;
        case MediaPlayer::Event::Type::EndOfFile:
            onEndOfFile();
            break;
        case MediaPlayer::Event::Type::Error:
            onError(event.message);
            break;
        }
    });
    _player->setPictureHandler([this](const QImage &picture) { pictureDrawn(picture); });
    _player->setPictureSize(_pictureSize);
    _paused = false;
    emit playerChanged();
    return _player.get();
}

void VideoPlayerController::open(const QString &url)
{
    MediaPlayer *media = player();
    if (!media)
        return;
    _paused = false;
    _started = false;
    _url = url;
    setErrorText(QString());
    // The stall rule holds from the moment the stream is asked for: a server that answers and
    // then sends no picture is no more live than one that stops after its first.
    watchFromNow();
    setState(State::Opening);
    media->open(url);
}

bool VideoPlayerController::isLive(const QString &url) const
{
    const State state = _state.get();
    return _player && url == _url && (state == State::Opening || state == State::Playing || state == State::Paused);
}

void VideoPlayerController::play()
{
    _paused = false;
    if (!_player)
        return;
    _player->play();
    if (_state.get() == State::Paused)
        setState(_started ? State::Playing : State::Opening);
}

void VideoPlayerController::pause()
{
    _paused = true;
    if (!_player)
        return;
    _player->pause();
    if (_state.get() == State::Playing || _state.get() == State::Opening)
        setState(State::Paused);
}

void VideoPlayerController::stop()
{
    if (!_player)
        return;
    _player->stop();
    _started = false;
    _url.clear();
    clearPicture();
    setState(State::Stopped);
}

void VideoPlayerController::dispose()
{
    _errorSubscription.reset();
    if (!_player)
        return;
    _player.reset();
    _started = false;
    _url.clear();
    clearPicture();
    setState(State::Idle);
    emit playerChanged();
}

bool VideoPlayerController::requestPictures(const QObject *viewer, const QSize &size)
{
    if (_viewer && _viewer != viewer)
        return false;
    _viewer = viewer;
    _pictureSize = size;
    if (_player)
        _player->setPictureSize(size);
    return true;
}

void VideoPlayerController::releasePictures(const QObject *viewer)
{
    if (_viewer != viewer)
        return;
    _viewer = nullptr;
    _pictureSize = QSize();
    // Nobody shows them: the player takes them without drawing them.
    if (_player)
        _player->setPictureSize(QSize());
}

void VideoPlayerController::pictureDrawn(const QImage &picture)
{
    // One drawn before a stop, and handed on after it, shows what is no longer there.
    const State state = _state.get();
    if (state != State::Opening && state != State::Playing && state != State::Paused)
        return;
    // A picture that follows a new one of the decoder dates it more closely than the watch can.
    const quint64 pictures = _player->picturesDecoded();
    if (pictures != _picturesSeen) {
        _picturesSeen = pictures;
        _sinceLastPicture.restart();
    }
    _picture = picture;
    emit pictureChanged();
}

void VideoPlayerController::clearPicture()
{
    if (_picture.isNull())
        return;
    _picture = QImage();
    emit pictureChanged();
}

bool VideoPlayerController::subscribeToErrors(QObject *context, ErrorHandler handler)
{
    if (_errorSubscription && _errorSubscription->context)
        return false;
    _errorSubscription.reset(new ErrorSubscription{context, std::move(handler)});
    return true;
}

void VideoPlayerController::onStarted()
{
    _started = true;
    if (!_paused)
        setState(State::Playing);
    emit firstFrame();
}

void VideoPlayerController::onEndOfFile()
{
    _started = false;
    setState(State::Ended);
    emit endOfFile();
}

void VideoPlayerController::onError(const QString &message)
{
    AppLog::diagnostic(QStringLiteral("Video player error: %1").arg(message));
    _started = false;
    const QPointer<VideoPlayerController> self(this);
    setErrorText(message);
    setState(State::Failed);
    emit errorOccurred(message);
    // Observers may have disposed of the player or destroyed this controller.
    if (!self || !_errorSubscription || !_errorSubscription->context)
        return;
    ErrorHandler handler = _errorSubscription->handler;
    handler(message);
}

void VideoPlayerController::checkPictures()
{
    if (!_player || !isWatched(_state.get()))
        return;
    const quint64 pictures = _player->picturesDecoded();
    if (pictures != _picturesSeen) {
        _picturesSeen = pictures;
        _sinceLastPicture.restart();
    }
    const int timeout = VistrelTimings::current().stallTimeoutMs;
    const qint64 still = _sinceLastPicture.elapsed();
    if (still < timeout) {
        watchPictures(int(timeout - still));
        return;
    }
    AppLog::diagnostic(_started
            ? QStringLiteral("Video stream stands still: no new picture for %1 ms").arg(still)
            : QStringLiteral("Video stream gives no picture: none within %1 ms of its start").arg(still));
    // The last picture would stay on screen as if live; the session behind it is of no use.
    _player->stop();
    onEndOfFile();
}

void VideoPlayerController::watchPictures(int inMs)
{
    // Checked once a period, and at the moment the time-out runs out since the last picture known.
    const int period = qMax(1, VistrelTimings::current().stallTimeoutMs / 5);
    _pictureWatch.start(qBound(1, inMs, period));
}

bool VideoPlayerController::isWatched(State state)
{
    return state == State::Opening || state == State::Playing;
}

void VideoPlayerController::watchFromNow()
{
    _picturesSeen = _player ? _player->picturesDecoded() : 0;
    _sinceLastPicture.start();
    watchPictures(VistrelTimings::current().stallTimeoutMs);
}

void VideoPlayerController::setState(State state)
{
    const bool watchedBefore = isWatched(_state.get());
    if (!_state.set(state))
        return;
    // The first picture goes on with the clock that the open started. Time paused is no stall:
    // the watch starts afresh when playing resumes.
    if (!isWatched(state))
        _pictureWatch.stop();
    else if (!watchedBefore)
        watchFromNow();
    emit stateChanged();
}

void VideoPlayerController::setErrorText(const QString &text)
{
    if (_errorText.set(text))
        emit errorTextChanged();
}
