#include "views/vistrel/VideoView.h"

#include "utilities/Mailbox.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VistrelTimings.h"

#include <QQuickWindow>
#include <QRunnable>
#include <QSGRendererInterface>

VideoView::VideoView(QQuickItem *parent) : QQuickItem(parent), _mailbox(std::make_shared<Mailbox>(this))
{
    setFlag(ItemHasContents);
    _retry.setSingleShot(true);
    _retry.setInterval(VistrelTimings::current().viewRetryMs);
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

QSGNode *VideoView::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    auto *renderer = static_cast<VideoViewRenderer *>(node);
    if (!renderer) {
        // Nothing is drawn (and no player renderer made) before there is a size, nor on a scene
        // that OpenGL does not draw.
        if (width() <= 0 || height() <= 0
            || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            return nullptr;
        renderer = new VideoViewRenderer(_drawing);
    }
    renderer->synchronize(this);
    renderer->markDirty(QSGNode::DirtyMaterial);
    return renderer;
}

void VideoView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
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
