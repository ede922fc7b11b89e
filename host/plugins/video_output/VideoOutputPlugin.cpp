#include "VideoOutputPlugin.h"

#include "platform/MediaPlayer.h"
#include "platform/PluginRegistry.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {
void *openGlFunction(void *context, const char *name)
{
    return reinterpret_cast<void *>(static_cast<QOpenGLContext *>(context)->getProcAddress(name));
}
} // namespace

void VideoOutputPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
}

void VideoOutputPlugin::selectSceneGraphBackend()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

bool VideoOutputPlugin::isSupported() const
{
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
}

std::unique_ptr<VideoRenderer> VideoOutputPlugin::createRenderer(
    MediaPlayer &player, VideoRenderer::FrameReadyHandler onFrameReady, QString *error)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!isSupported() || !context) {
        if (error)
            *error = QStringLiteral("the scene is not drawn with OpenGL");
        return nullptr;
    }
    return player.createRenderer({&openGlFunction, context}, std::move(onFrameReady), error);
}
