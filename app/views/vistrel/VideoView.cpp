#include "VideoView.h"

#include "VideoPlayerController.h"
#include "VideoViewRenderer.h"
#include "utilities/Mailbox.h"

VideoView::VideoView(QQuickItem *parent)
    : QQuickFramebufferObject(parent), _mailbox(std::make_shared<Mailbox>(this)) { }

VideoView::~VideoView()
{
    _mailbox->close();
}

QQuickFramebufferObject::Renderer *VideoView::createRenderer() const
{
    return new VideoViewRenderer;
}

void VideoView::setController(VideoPlayerController *controller)
{
    if (_controller == controller)
        return;
    if (_controller)
        disconnect(_controller, nullptr, this, nullptr);
    _controller = controller;
    if (_controller) {
        // The render thread takes up a new player, or drops a gone one, at the next synchronisation.
        connect(_controller, &VideoPlayerController::playerChanged, this, &QQuickItem::update);
        connect(_controller, &QObject::destroyed, this, &QQuickItem::update);
        // The first use of the player: made here, on the main thread, where its events arrive.
        _controller->player();
    }
    update();
    emit controllerChanged();
}
