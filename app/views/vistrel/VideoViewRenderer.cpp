#include "views/vistrel/VideoViewRenderer.h"

#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "platform/VideoOutput.h"
#include "utilities/AppLog.h"
#include "utilities/Mailbox.h"
#include "views/vistrel/VideoPlayerController.h"
#include "views/vistrel/VideoView.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

void VideoViewRenderer::Drawing::release()
{
    video.reset();
    playerSerial = 0;
}

VideoViewRenderer::VideoViewRenderer(std::shared_ptr<Drawing> drawing) : _drawing(std::move(drawing)) { }

VideoViewRenderer::~VideoViewRenderer() = default;

void VideoViewRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The main thread waits while this runs, so the controller and its player hold still.
    auto *view = static_cast<VideoView *>(item);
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

void VideoViewRenderer::render()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    VideoRenderer *video = _drawing->video.get();
    if (!video) {
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The item's framebuffer object is bound while this runs.
    GLint framebuffer = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    video->render(unsigned(framebuffer), _size.width(), _size.height());
}

QOpenGLFramebufferObject *VideoViewRenderer::createFramebufferObject(const QSize &size)
{
    _size = size;
    return QQuickFramebufferObject::Renderer::createFramebufferObject(size);
}
