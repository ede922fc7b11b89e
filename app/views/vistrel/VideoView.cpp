#include "views/vistrel/VideoView.h"

#include "utilities/Mailbox.h"
#include "views/vistrel/VideoPlayerController.h"

#include <QQuickWindow>
#include <QRunnable>

VideoView::VideoView(QQuickItem *parent) : QQuickFramebufferObject(parent), _mailbox(std::make_shared<Mailbox>(this))
{
    // The framebuffer follows the item's size, so the picture lands pixel for pixel: no filtering
    // is needed (and none is paid for on a software renderer).
    setSmooth(false);
    _retry.setSingleShot(true);
    _retry.setInterval(250);
    connect(&_retry, &QTimer::timeout, this, &QQuickItem::update);
}

VideoView::~VideoView()
{
    _mailbox->close();
}

void VideoView::retrySoon()
{
    if (!_retry.isActive())
        _retry.start();
}

QQuickFramebufferObject::Renderer *VideoView::createRenderer() const
{
    return new VideoViewRenderer(_drawing);
}

void VideoView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    // A hidden view lets go of the player, so that a visible one can draw it.
    if (change == ItemVisibleHasChanged && !value.boolValue && window()) {
        std::shared_ptr<VideoViewRenderer::Drawing> drawing = _drawing;
        window()->scheduleRenderJob(QRunnable::create([drawing] { drawing->release(); }), QQuickWindow::NoStage);
    }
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
