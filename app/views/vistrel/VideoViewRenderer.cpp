#include "VideoViewRenderer.h"

#include "VideoPlayerController.h"
#include "VideoView.h"
#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "platform/VideoOutput.h"
#include "utilities/AppLog.h"
#include "utilities/Mailbox.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

VideoViewRenderer::VideoViewRenderer() = default;

VideoViewRenderer::~VideoViewRenderer() = default;

void VideoViewRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The main thread waits while this runs, so the controller and its player hold still.
    auto *view = static_cast<VideoView *>(item);
    VideoPlayerController *controller = view->controller();
    MediaPlayer *player = controller ? controller->currentPlayer() : nullptr;
    const quint64 serial = player ? controller->playerSerial() : 0;
    if (serial == _playerSerial)
        return;
    _video.reset();
    _playerSerial = serial;
    if (!player)
        return;

    QString error;
    VideoOutput *output = Platform::service<VideoOutput>();
    if (output) {
        std::shared_ptr<Mailbox> mailbox = view->mailbox();
        _video = output->createRenderer(
            *player, [mailbox, view] { mailbox->post([view] { view->update(); }); }, &error);
    } else {
        error = QStringLiteral("no video output is registered");
    }
    if (!_video)
        AppLog::diagnostic(QStringLiteral("The camera video cannot be shown: %1").arg(error));
}

void VideoViewRenderer::render()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (!_video) {
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The item's framebuffer object is bound while this runs.
    GLint framebuffer = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    _video->render(unsigned(framebuffer), _size.width(), _size.height());
}

QOpenGLFramebufferObject *VideoViewRenderer::createFramebufferObject(const QSize &size)
{
    _size = size;
    return QQuickFramebufferObject::Renderer::createFramebufferObject(size);
}
