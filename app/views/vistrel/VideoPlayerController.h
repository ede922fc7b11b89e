#pragma once

#include "utilities/ReactiveValue.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class MediaPlayer;

// The camera video's player as the page and its VideoView see it: open, play, pause, stop and
// dispose, the playback state, the last error and the latest picture. The player itself is created
// on first use (the view's binding or the first open) and lives until dispose() or the end of this
// object, which its page's controller owns. The player's events and pictures arrive here on the
// main thread and only while the player exists.
class VideoPlayerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its video player")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    enum class State {
        // No stream opened since the player was made.
        Idle,
        // Opened; no picture yet.
        Opening,
        Playing,
        Paused,
        Stopped,
        // The stream ended: a live stream that dropped, or whose decoder gave no new picture for
        // VistrelTimings::stallTimeoutMs since it was opened or since its latest picture, paused
        // time left out (it is stopped then).
        Ended,
        // The stream could not be opened or broke, or there is no player library.
        Failed,
    };
    Q_ENUM(State)
    using ErrorHandler = std::function<void(const QString &message)>;

    explicit VideoPlayerController(QObject *parent = nullptr);
    ~VideoPlayerController() override;

    // Opens the stream and plays it, replacing what was open.
    Q_INVOKABLE void open(const QString &url);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();
    // Ends the player and its error subscription; a later call makes a new player.
    Q_INVOKABLE void dispose();

    // The page's subscription to the player's errors. One per player: repeated stream starts do
    // not pile up handlers. It ends when the player is disposed of or `context` is destroyed.
    // False when a subscription exists already (the handler is not taken).
    bool subscribeToErrors(QObject *context, ErrorHandler handler);

    State state() const { return _state; }
    QString errorText() const { return _errorText; }
    // Whether that stream is open and neither stopped, ended nor broken.
    bool isLive(const QString &url) const;

    // The player, created on first use; null when the player library is not available (errorText
    // says why). Main thread only.
    MediaPlayer *player();
    // The player if one exists.
    MediaPlayer *currentPlayer() const { return _player.get(); }

    // The pictures go to one view at a time, drawn at the size in pixels it shows them: a view
    // asks while it shows them and lets go when it stops. A view that asks while another one has
    // them is refused (false); the first one keeps them until it lets go.
    bool requestPictures(const QObject *viewer, const QSize &size);
    void releasePictures(const QObject *viewer);
    const QObject *picturesViewer() const { return _viewer; }
    // The latest picture; null before the first one of the current player and once stopped.
    const QImage &picture() const { return _picture; }

signals:
    void stateChanged();
    void errorTextChanged();
    void firstFrame();
    void endOfFile();
    void errorOccurred(const QString &message);
    // A player was made or disposed of.
    void playerChanged();
    // A new picture, or none (stopped, disposed of).
    void pictureChanged();

private:
    void onStarted();
    void onEndOfFile();
    void onError(const QString &message);
    // While opening or playing: a stream whose decoder gives no new pictures is over, whatever
    // its connection says and whatever the player redraws.
    void checkPictures();
    static bool isWatched(State state);
    // The stall rule's clock starts now.
    void watchFromNow();
    void watchPictures(int inMs);
    void pictureDrawn(const QImage &picture);
    void clearPicture();
    void setState(State state);
    void setErrorText(const QString &text);

    std::unique_ptr<MediaPlayer> _player;
    QPointer<const QObject> _viewer;
    QSize _pictureSize;
    QImage _picture;
    ReactiveValue<State> _state{State::Idle};
    ReactiveValue<QString> _errorText;
    bool _paused = false;
    bool _started = false;
    // The stream last opened; empty once stopped or disposed of.
    QString _url;
    QTimer _pictureWatch;
    quint64 _picturesSeen = 0;
    // Since the count last moved on, as far as this controller knows: from the first picture
    // drawn after it, or from the watch's check; or since the open or the resume.
    QElapsedTimer _sinceLastPicture;

    struct ErrorSubscription
    {
        QPointer<QObject> context;
        ErrorHandler handler;
    };
    std::unique_ptr<ErrorSubscription> _errorSubscription;
};
