#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

class VideoPlayerController;
class VideoSurface;

// Shows the pictures of a VideoPlayerController's player at its place in the scene, fitted inside
// and centred on black. While nothing of the scene lies over it and the host has video surfaces
// (VideoOutput), the pictures go to a surface over the window at the view's place, cut to the
// clips around it: a new picture then costs the picture, not a frame of the whole scene. Else (a
// popup, a strip or anything else drawn over it) the scene draws them, under a cover at the
// covered pace (VistrelTimings::coveredPictureIntervalMs). The surface shows only once the scene's
// frame without the cover is out, with the picture drawn in it. Binding a controller makes its
// player.
class VideoView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoPlayerController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // An opaque item of the page lies over the whole view: no picture is drawn, nor shown.
    Q_PROPERTY(bool covered READ isCovered WRITE setCovered NOTIFY coveredChanged)
    // Where the pictures go now.
    Q_PROPERTY(Output output READ output NOTIFY outputChanged)

public:
    enum class Output {
        // Nowhere: the view is hidden, covered, out of sight or has no player.
        None,
        // A surface of the window system over the view.
        Surface,
        // The scene: a frame for each picture, or under a cover one at the covered pace; also the
        // one frame that shows the picture again as a cover goes, before the surface does.
        Scene,
    };
    Q_ENUM(Output)

    explicit VideoView(QQuickItem *parent = nullptr);
    ~VideoView() override;

    VideoPlayerController *controller() const { return _controller; }
    void setController(VideoPlayerController *controller);
    bool isCovered() const { return _covered; }
    void setCovered(bool covered);
    Output output() const { return _output; }

signals:
    void controllerChanged();
    void coveredChanged();
    void outputChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    // Decides where the pictures go, from the view's place in the scene as the next frame shows it.
    void place();
    void setOutput(Output output);
    void hideSurface();
    // After each frame of the window: the surface that is due shows once its frame is out.
    void frameOut();
    void showPicture();
    void pacedPictureDue();
    // The view's rectangle in the window's pixels.
    QRect pixelRect() const;
    // The part of the view that the clips around it let show, in the scene's coordinates.
    QRectF shownRect() const;
    void followWindow(QQuickWindow *window);
    VideoSurface *surface();

    QPointer<VideoPlayerController> _controller;
    bool _covered = false;
    Output _output = Output::None;
    QPointer<QQuickWindow> _window;
    // The window's frames swapped, counted on the thread that swaps them.
    std::shared_ptr<std::atomic<quint64>> _swaps;
    std::unique_ptr<VideoSurface> _surface;
    bool _surfaceFailed = false;
    // Nothing lies over the view any more: the surface waits for the swap of the frame that
    // draws the picture without the cover (0 until that frame is made).
    bool _surfaceDue = false;
    quint64 _dueSwap = 0;
    // Drawn by the scene under a cover: a picture at most each interval; one waits meanwhile.
    bool _paced = false;
    bool _pictureWaiting = false;
    QTimer _pace;
    // The surface's area in the window's pixels.
    QRect _surfacePixels;
    // The view's rectangle in the window's pixels when the pictures were asked for.
    QRect _pixels;
};
