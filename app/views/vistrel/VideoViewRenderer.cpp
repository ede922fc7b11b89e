#include "views/vistrel/VideoViewRenderer.h"

#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "platform/VideoOutput.h"
#include "utilities/AppLog.h"
#include "utilities/Mailbox.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>

#include <cstdlib>

void VideoViewRenderer::Drawing::release()
{
    video.reset();
    playerSerial = 0;
}

VideoViewRenderer::VideoViewRenderer(std::shared_ptr<Drawing> drawing) : _drawing(std::move(drawing)) { }

VideoViewRenderer::~VideoViewRenderer() = default;

void VideoViewRenderer::synchronize(VideoView *view)
{
    // The main thread waits while this runs, so the controller and its player hold still.
    _rect = QRectF(0, 0, view->width(), view->height());
    if (QQuickWindow *window = view->window())
        _targetSize = window->size() * window->effectiveDevicePixelRatio();
    _drawPending = true;
    VideoPlayerController *controller = view->controller();
    MediaPlayer *player = controller ? controller->currentPlayer() : nullptr;
    const quint64 serial = player ? controller->playerSerial() : 0;
    Drawing &drawing = *_drawing;
    // A view that is being hidden may still be synchronised once.
    if (!view->isVisible()) {
        drawing.release();
        return;
    }
    if (serial != drawing.playerSerial) {
        drawing.video.reset();
        drawing.playerSerial = serial;
        drawing.failureLogged = false;
    }
    if (drawing.video || !player)
        return;

    QString error;
    VideoOutput *output = Platform::service<VideoOutput>();
    if (output && output->isSupported()) {
        std::shared_ptr<Mailbox> mailbox = view->mailbox();
        drawing.video = output->createRenderer(
            *player, [mailbox, view] { mailbox->post([view] { view->update(); }); }, &error);
        // The player may still draw into a view that is going away: try again shortly.
        if (!drawing.video)
            mailbox->post([view] { view->retrySoon(); });
    } else {
        error = output ? QStringLiteral("the scene is not drawn with OpenGL")
                       : QStringLiteral("no video output is registered");
    }
    if (!drawing.video && !drawing.failureLogged) {
        drawing.failureLogged = true;
        AppLog::diagnostic(QStringLiteral("The camera video cannot be shown: %1").arg(error));
    }
}

void VideoViewRenderer::prepare()
{
    // Valid here; by render() it may point at a matrix that is gone.
    _modelView = *matrix();
}

void VideoViewRenderer::render(const RenderState *state)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    GLint target = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // The item's corners in the window's pixels, in OpenGL's orientation (up from the bottom).
    const QMatrix4x4 toTarget = *state->projectionMatrix() * _modelView;
    const auto place = [&](const QPointF &corner) {
        const QPointF unit = toTarget.map(corner);
        return QPoint(
            qRound((unit.x() + 1) * _targetSize.width() / 2), qRound((unit.y() + 1) * _targetSize.height() / 2));
    };
    const QPoint topLeft = place(_rect.topLeft());
    const QPoint bottomRight = place(_rect.bottomRight());
    const QSize size(std::abs(bottomRight.x() - topLeft.x()), std::abs(bottomRight.y() - topLeft.y()));
    if (size.isEmpty())
        return;
    if (size != _framebuffer.size()) {
        if (!_framebuffer.resize(size))
            return;
        _drawPending = true;
    }
    if (_drawPending) {
        _drawPending = false;
        gl->glDisable(GL_SCISSOR_TEST);
        drawPicture(size);
    }

    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.id());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    if (state->scissorEnabled()) {
        const QRect clip = state->scissorRect();
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(clip.x(), clip.y(), clip.width(), clip.height());
    } else {
        gl->glDisable(GL_SCISSOR_TEST);
    }
    // The picture's top row is the framebuffer's first.
    gl->glBlitFramebuffer(0, 0, size.width(), size.height(), topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y(),
        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

void VideoViewRenderer::drawPicture(const QSize &size)
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    VideoRenderer *video = _drawing->video.get();
    if (video) {
        video->render(_framebuffer.id(), size.width(), size.height());
        return;
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.id());
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

QSGRenderNode::StateFlags VideoViewRenderer::changedStates() const
{
    // The player's drawing may touch any of them.
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState
        | RenderTargetState;
}

QSGRenderNode::RenderingFlags VideoViewRenderer::flags() const
{
    // Not depth aware: the scene is then drawn in order, so that items over the video cover it.
    return BoundedRectRendering | OpaqueRendering;
}

QRectF VideoViewRenderer::rect() const
{
    return _rect;
}
