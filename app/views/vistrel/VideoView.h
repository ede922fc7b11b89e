#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Mailbox;
class VideoPlayerController;

// Shows the pictures of a VideoPlayerController's player in the scene, fitted inside and centred
// on black. Needs the OpenGL scene graph (the host selects it before the window exists); on any
// other backend it stays empty. Binding a controller makes its player.
class VideoView : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoPlayerController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit VideoView(QQuickItem *parent = nullptr);
    ~VideoView() override;

    Renderer *createRenderer() const override;

    VideoPlayerController *controller() const { return _controller; }
    void setController(VideoPlayerController *controller);

    // Reaches this item's update() from any thread while the item lives (new pictures).
    const std::shared_ptr<Mailbox> &mailbox() const { return _mailbox; }

signals:
    void controllerChanged();

private:
    QPointer<VideoPlayerController> _controller;
    std::shared_ptr<Mailbox> _mailbox;
};
