#pragma once

#include "database/CameraModelClass.h"
#include "view_models/AppLifecycleObserver.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VistrelController.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What the camera page does: the reachability test and the start of the stream, the pad's
// commands, the power button, the camera switch and the answers to the application's lifecycle.
// The page (Vistrel.qml) only lays out, binds and forwards input here. The state owns the video
// player; it goes with the page.
class VistrelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(VistrelController *vistrelController READ vistrelController CONSTANT)
    Q_PROPERTY(VideoPlayerController *controller READ controller CONSTANT)
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)

public:
    explicit VistrelState(QObject *parent = nullptr);
    ~VistrelState() override;

    QString screenName() const { return QStringLiteral("Vistrel"); }
    VistrelController *vistrelController() const { return _vistrelController; }
    VideoPlayerController *controller() const { return _video; }
    QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    AppLifecycleObserver &lifecycle() { return _lifecycle; }

    // The page was built in a window of this orientation: the power inquiry and the stream's
    // start, and the orientation check that follows them.
    Q_INVOKABLE void start(bool landscape);
    // The window's metrics changed: a new orientation starts the stream again.
    Q_INVOKABLE void metricsChanged(bool landscape);

    QFuture<void> initializeMediaPlayer();

    // The pad. A press starts a movement that its release, a cancelled press, closing the page
    // or leaving the window stops.
    Q_INVOKABLE void handleControlCommands(int index);
    Q_INVOKABLE void arrowReleased();
    Q_INVOKABLE void zoomPressed(bool zoomIn);
    Q_INVOKABLE void zoomReleased();
    Q_INVOKABLE void pressCancelled();
    Q_INVOKABLE void homeTapped() const;
    Q_INVOKABLE void powerTapped();

    // A tap on the camera selector's button for this row of the camera list; ignored while a
    // reachability test runs.
    Q_INVOKABLE void cameraTapped(int index);
    QFuture<void> handleCameraSelection(const CameraModelClass &chosen);
    void stopVideoController();

    void didChangeAppLifecycleState(AppLifecycleObserver::State state);

    // The page goes: the movement stops, the lifecycle is no longer observed, the player ends.
    Q_INVOKABLE void close();

signals:
    void pageChanged();

private:
    void openStream();
    // On the application's return: the stream that plays is kept; else one is opened only for a
    // camera found reachable and on.
    void resumeStream();
    void watchForNoCamera();
    static bool cameraKnownOn();
    void cameraNotFound();
    void streamLost();
    void pictureArrived();
    void startRetry();
    void stopRetry();
    void retestCamera();
    void stopMovement();
    void cameraPowerChanged();

    QPointer<VistrelController> _vistrelController;
    VideoPlayerController *_video;
    AppLifecycleObserver _lifecycle;
    QPointer<QQuickItem> _page;
    bool _landscape = false;
    bool _started = false;
    bool _closed = false;
    bool _moving = false;
    bool _zooming = false;
    // The latest test found the camera reachable before its power inquiry said it is on.
    bool _openWhenOn = false;
    quint64 _streamStart = 0;
    // The stream was opened while the camera counted as absent.
    bool _awaitingPicture = false;
    QTimer _retry;
    quint64 _retryRun = 0;
    // Since the stream was last opened.
    QElapsedTimer _sinceOpen;
    bool _probing = false;
};
