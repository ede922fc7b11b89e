#include "views/vistrel/VideoView.h"

#include "platform/Platform.h"
#include "platform/VideoOutput.h"
#include "utilities/AppLog.h"
#include "views/vistrel/VideoOcclusion.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VistrelTimings.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include <utility>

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
    _pace.setSingleShot(true);
    connect(&_pace, &QTimer::timeout, this, &VideoView::pacedPictureDue);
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
    _surfaceDue = false;
    _window = window;
    // Every change of the scene brings a frame: before each one, with the scene's layout done, the
    // view looks again at where it lies and what lies over it. A window minimised draws no frame.
    if (_window) {
        connect(_window, &QQuickWindow::afterAnimating, this, &VideoView::place);
        connect(_window, &QWindow::visibilityChanged, this, &VideoView::place);
        // Counted where the frame is swapped (the render thread, maybe), then looked at here.
        _swaps = std::make_shared<std::atomic<quint64>>(0);
        connect(
            _window, &QQuickWindow::frameSwapped, this, [swaps = _swaps] { ++*swaps; }, Qt::DirectConnection);
        connect(_window, &QQuickWindow::frameSwapped, this, &VideoView::frameOut, Qt::QueuedConnection);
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
        hideSurface();
        setOutput(Output::None);
        return;
    }
    const bool moved = pixels != _pixels;
    _pixels = pixels;
    // The scene's own picture keeps to the pixels of the view, under the surface too.
    if (moved)
        update();
    const bool overlaid = VideoOcclusion::isCovered(this, shown);
    if (overlaid || !surface()) {
        // Under a cover each picture costs a frame of the whole window: paced. Without surfaces
        // the scene is the only way to show them: each one as it comes.
        hideSurface();
        _paced = overlaid;
        setOutput(Output::Scene);
        return;
    }
    const bool newArea = shownPixels != _surfacePixels;
    _surfacePixels = shownPixels;
    _surface->setArea(shownPixels);
    if (_output == Output::Surface) {
        if (newArea || moved)
            showPicture();
        return;
    }
    // Shown before the scene's frame without the cover is out, the picture would lie over the
    // cover still drawn there; that frame draws the latest picture, so no black shows either.
    _paced = false;
    if (!_surfaceDue) {
        _surfaceDue = true;
        _dueSwap = 0;
        update();
    }
    setOutput(Output::Scene);
}

void VideoView::hideSurface()
{
    _surfaceDue = false;
    if (_surface)
        _surface->setVisible(false);
}

void VideoView::frameOut()
{
    if (!_surfaceDue || _dueSwap == 0 || !_swaps || _swaps->load() < _dueSwap || !_surface)
        return;
    _surfaceDue = false;
    setOutput(Output::Surface);
    showPicture();
    _surface->setVisible(true);
}

void VideoView::setOutput(Output output)
{
    if (_output == output)
        return;
    _output = output;
    // The scene draws the pictures, or black while nothing shows; under the surface it keeps the
    // latest one it drew.
    if (output != Output::Surface)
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
        if (!_paced) {
            update();
        } else if (_pace.isActive()) {
            _pictureWaiting = true;
        } else {
            update();
            _pace.start(VistrelTimings::current().coveredPictureIntervalMs);
        }
        break;
    case Output::None:
        break;
    }
}

void VideoView::pacedPictureDue()
{
    if (!std::exchange(_pictureWaiting, false) || _output != Output::Scene || !_paced)
        return;
    update();
    _pace.start(VistrelTimings::current().coveredPictureIntervalMs);
}

QSGNode *VideoView::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // The main thread waits while this runs: the controller, its picture and this view hold still.
    // The frame made now is the one the due surface waits for.
    if (_surfaceDue && _swaps)
        _dueSwap = _swaps->load() + 1;
    const QImage picture = _output != Output::None && _controller ? _controller->picture() : QImage();
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (picture.isNull()) {
        auto *black = dynamic_cast<QSGRectangleNode *>(node);
        if (!black) {
            delete node;
            black = window()->createRectangleNode();
            black->setColor(Qt::black);
        }
        // On the pixels the surface takes, whatever the rasteriser does with half pixels.
        black->setRect(_output == Output::None || _pixels.isEmpty()
                ? boundingRect()
                : mapRectFromScene(QRectF(QPointF(_pixels.topLeft()) / ratio, QSizeF(_pixels.size()) / ratio)));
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
    const QSize drawn = picture.size().boundedTo(_pixels.size());
    image->setSourceRect(QRectF(QPointF(0, 0), QSizeF(drawn)));
    image->setRect(mapRectFromScene(QRectF(QPointF(_pixels.topLeft()) / ratio, QSizeF(drawn) / ratio)));
    return image;
}
