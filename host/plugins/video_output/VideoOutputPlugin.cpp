#include "VideoOutputPlugin.h"

#include "platform/PluginRegistry.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

void VideoOutputPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
}

bool VideoOutputPlugin::isSupported() const
{
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
}
