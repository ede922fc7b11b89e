#pragma once

#include "views/vistrel/VideoViewRenderer.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Mailbox;
class VideoPlayerController;

// Shows the pictures of a VideoPlayerController's player in the scene, fitted inside and centred
// on black. Needs the OpenGL scene graph (the host selects it before the window exists); on any
// other backend it stays empty. Binding a controller makes its player.
class VideoView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoPlayerController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit VideoView(QQuickItem *parent = nullptr);
    ~VideoView() override;

    VideoPlayerController *controller() const { return _controller; }
    void setController(VideoPlayerController *controller);

    // Reaches this item from any thread while the item lives (new pictures).
    const std::shared_ptr<Mailbox> &mailbox() const { return _mailbox; }
    // Synchronises again after a pause (the player was busy with another view).
    void retrySoon();

signals:
    void controllerChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QPointer<VideoPlayerController> _controller;
    std::shared_ptr<Mailbox> _mailbox;
    QTimer _retry;
    std::shared_ptr<VideoViewRenderer::Drawing> _drawing = std::make_shared<VideoViewRenderer::Drawing>();
};
