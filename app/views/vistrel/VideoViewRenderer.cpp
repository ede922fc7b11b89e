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
#include <QSGClipNode>

#include <algorithm>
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
    // Valid here; by render() they may point at matrices that are gone.
    _modelView = *matrix();
    // The enclosing clips, in the scene's coordinates (a blit is cut to rectangles only).
    _clip.reset();
    for (const QSGClipNode *clip = clipList(); clip; clip = clip->clipList()) {
        const QRectF area = clip->matrix()->mapRect(clip->clipRect());
        _clip = _clip ? _clip->intersected(area) : area;
    }
}

QRect VideoViewRenderer::windowArea(const QMatrix4x4 &toUnit, const QRectF &rect) const
{
    // Window pixels in OpenGL's orientation: x from the left, y up from the bottom.
    const auto place = [&](const QPointF &point) {
        const QPointF unit = toUnit.map(point);
        return QPoint(
            qRound((unit.x() + 1) * _targetSize.width() / 2), qRound((unit.y() + 1) * _targetSize.height() / 2));
    };
    const QPoint a = place(rect.topLeft());
    const QPoint b = place(rect.bottomRight());
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void VideoViewRenderer::render(const RenderState *state)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    GLint target = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const QRect area = windowArea(*state->projectionMatrix() * _modelView, _rect);
    if (area.isEmpty())
        return;
    if (area.size() != _framebuffer.size()) {
        if (!_framebuffer.resize(area.size()))
            return;
        _drawPending = true;
    }
    // Also when none of it shows: the player waits until its picture is taken.
    if (_drawPending) {
        _drawPending = false;
        gl->glDisable(GL_SCISSOR_TEST);
        drawPicture(area.size());
    }
    // Cut to the clips by hand: with a scissor test the driver no longer copies plain memory.
    const QRect shown = _clip ? area & windowArea(*state->projectionMatrix(), *_clip) : area;
    if (shown.isEmpty())
        return;

    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.id());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    gl->glDisable(GL_SCISSOR_TEST);
    // The picture's top row is the framebuffer's first: the copy turns it over.
    const int top = area.y() + area.height();
    const int fromLeft = shown.x() - area.x();
    gl->glBlitFramebuffer(fromLeft, top - (shown.y() + shown.height()), fromLeft + shown.width(), top - shown.y(),
        shown.x(), shown.y() + shown.height(), shown.x() + shown.width(), shown.y(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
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
