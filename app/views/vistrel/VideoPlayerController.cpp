#include "views/vistrel/VideoPlayerController.h"

#include "platform/MediaKit.h"
#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "utilities/AppLog.h"
#include "views/vistrel/VistrelTimings.h"

VideoPlayerController::VideoPlayerController(QObject *parent) : QObject(parent)
{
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
    ++_playerSerial;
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
    setState(State::Idle);
    emit playerChanged();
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
    if (!_player || _state.get() != State::Playing) {
        _pictureWatch.stop();
        return;
    }
    const quint64 pictures = _player->picturesReady();
    if (pictures != _picturesSeen) {
        _picturesSeen = pictures;
        _sinceLastPicture.restart();
        return;
    }
    if (_sinceLastPicture.elapsed() < VistrelTimings::current().stallTimeoutMs)
        return;
    AppLog::diagnostic(
        QStringLiteral("Video stream stands still: no new picture for %1 ms").arg(_sinceLastPicture.elapsed()));
    // The last picture would stay on screen as if live; the session behind it is of no use.
    _player->stop();
    onEndOfFile();
}

void VideoPlayerController::setState(State state)
{
    if (!_state.set(state))
        return;
    if (state == State::Playing) {
        // The watch starts afresh: time paused or opening is no stall.
        _picturesSeen = _player ? _player->picturesReady() : 0;
        _sinceLastPicture.start();
        _pictureWatch.start(qMax(1, VistrelTimings::current().stallTimeoutMs / 5));
    } else {
        _pictureWatch.stop();
    }
    emit stateChanged();
}

void VideoPlayerController::setErrorText(const QString &text)
{
    if (_errorText.set(text))
        emit errorTextChanged();
}
