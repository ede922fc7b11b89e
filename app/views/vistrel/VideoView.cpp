#include "views/vistrel/VideoView.h"

#include "platform/Platform.h"
#include "platform/VideoOutput.h"
#include "utilities/AppLog.h"
#include "views/vistrel/VideoOcclusion.h"
#include "views/vistrel/VideoPlayerController.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

namespace {
// A rectangle of the scene in the window's pixels, each edge on the nearest pixel boundary.
QRect toPixels(const QRectF &rect, qreal ratio)
{
    const QPoint topLeft(qRound(rect.left() * ratio), qRound(rect.top() * ratio));
    const QPoint bottomRight(qRound(rect.right() * ratio), qRound(rect.bottom() * ratio));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}
} // namespace

VideoView::VideoView(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Made in a scene already: the base class's constructor announced the window to itself only.
    followWindow(window());
}

VideoView::~VideoView()
{
    if (_controller)
        _controller->releasePictures(this);
}

void VideoView::setController(VideoPlayerController *controller)
{
    if (_controller == controller)
        return;
    if (_controller) {
        disconnect(_controller, nullptr, this, nullptr);
        _controller->releasePictures(this);
    }
    _controller = controller;
    if (_controller) {
        connect(_controller, &VideoPlayerController::pictureChanged, this, &VideoView::showPicture);
        connect(_controller, &QObject::destroyed, this, &VideoView::place);
        // The first use of the player: made here, on the main thread, where its events arrive.
        _controller->player();
    }
    place();
    emit controllerChanged();
}

void VideoView::setCovered(bool covered)
{
    if (_covered == covered)
        return;
    _covered = covered;
    place();
    emit coveredChanged();
}

void VideoView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        followWindow(value.window);
    else if (change == ItemVisibleHasChanged)
        place();
}

void VideoView::followWindow(QQuickWindow *window)
{
    if (window == _window)
        return;
    if (_window)
        disconnect(_window, nullptr, this, nullptr);
    // A surface belongs to the window it lies over.
    _surface.reset();
    _surfaceFailed = false;
    _window = window;
    // Every change of the scene brings a frame: before each one, with the scene's layout done, the
    // view looks again at where it lies and what lies over it. A window minimised draws no frame.
    if (_window) {
        connect(_window, &QQuickWindow::afterAnimating, this, &VideoView::place);
        connect(_window, &QWindow::visibilityChanged, this, &VideoView::place);
    }
    place();
}

VideoSurface *VideoView::surface()
{
    if (_surface || _surfaceFailed || !_window)
        return _surface.get();
    VideoOutput *output = Platform::service<VideoOutput>();
    QString error = QStringLiteral("no video output is registered");
    if (output)
        _surface = output->createSurface(_window, &error);
    if (!_surface) {
        _surfaceFailed = true;
        AppLog::diagnostic(QStringLiteral("The camera video is drawn by the scene: %1").arg(error));
    }
    return _surface.get();
}

QRect VideoView::pixelRect() const
{
    return toPixels(mapRectToScene(QRectF(0, 0, width(), height())), _window->effectiveDevicePixelRatio());
}

QRectF VideoView::shownRect() const
{
    QRectF shown = mapRectToScene(QRectF(0, 0, width(), height()));
    for (const QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        if (item->clip())
            shown &= item->mapRectToScene(item->clipRect());
    }
    if (_window)
        shown &= QRectF(QPointF(0, 0), _window->size());
    return shown;
}

void VideoView::place()
{
    const bool showing = _controller && _window && _window->isExposed() && _window->visibility() != QWindow::Minimized
        && isVisible() && !_covered && width() > 0 && height() > 0;
    const QRectF shown = showing ? shownRect() : QRectF();
    const qreal ratio = _window ? _window->effectiveDevicePixelRatio() : 1;
    const QRect pixels = showing ? pixelRect() : QRect();
    const QRect shownPixels = toPixels(shown, ratio) & pixels;
    if (shownPixels.isEmpty() || !_controller->requestPictures(this, pixels.size())) {
        // Nothing of it shows: the player takes its pictures without drawing them.
        if (_controller)
            _controller->releasePictures(this);
        if (_surface)
            _surface->setVisible(false);
        setOutput(Output::None);
        return;
    }
    const bool moved = pixels != _pixels;
    _pixels = pixels;
    if (VideoOcclusion::isCovered(this, shown) || !surface()) {
        if (_surface)
            _surface->setVisible(false);
        setOutput(Output::Scene);
        if (moved)
            update();
        return;
    }
    const bool newArea = shownPixels != _surfacePixels || _output != Output::Surface;
    _surfacePixels = shownPixels;
    _surface->setArea(QRectF(QPointF(shownPixels.topLeft()) / ratio, QSizeF(shownPixels.size()) / ratio).toRect());
    setOutput(Output::Surface);
    if (newArea || moved)
        showPicture();
    _surface->setVisible(true);
}

void VideoView::setOutput(Output output)
{
    if (_output == output)
        return;
    _output = output;
    // The scene draws the pictures, or black under the surface and while covered.
    update();
    emit outputChanged();
}

void VideoView::showPicture()
{
    switch (_output) {
    case Output::Surface:
        if (_controller)
            _surface->present(_controller->picture(), _pixels.topLeft() - _surfacePixels.topLeft());
        break;
    case Output::Scene:
        update();
        break;
    case Output::None:
        break;
    }
}

QSGNode *VideoView::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // The main thread waits while this runs: the controller and its picture hold still.
    const QImage picture = _output == Output::Scene && _controller ? _controller->picture() : QImage();
    if (picture.isNull()) {
        auto *black = dynamic_cast<QSGRectangleNode *>(node);
        if (!black) {
            delete node;
            black = window()->createRectangleNode();
            black->setColor(Qt::black);
        }
        black->setRect(boundingRect());
        return black;
    }
    auto *image = dynamic_cast<QSGImageNode *>(node);
    if (!image) {
        delete node;
        image = window()->createImageNode();
        image->setOwnsTexture(true);
        // One picture pixel to one pixel of the window: the nearest one is the one under it, and
        // without a GPU that costs far less than blending four.
        image->setFiltering(QSGTexture::Nearest);
    }
    image->setTexture(window()->createTextureFromImage(picture));
    // On the window's pixels, one picture pixel to one pixel of the window. A picture still of the
    // size before a shrink is cut to the view, never drawn over what lies around it.
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize drawn = picture.size().boundedTo(_pixels.size());
    image->setSourceRect(QRectF(QPointF(0, 0), QSizeF(drawn)));
    image->setRect(mapRectFromScene(QRectF(QPointF(_pixels.topLeft()) / ratio, QSizeF(drawn) / ratio)));
    return image;
}
