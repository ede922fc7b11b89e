#include "VideoOutputPlugin.h"

#include "linux/MainWindow.h"
#include "platform/PluginRegistry.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

void VideoOutputPlugin::registerWith(PluginRegistrar registrar, MainWindow &window)
{
    registrar.publish<VideoOutput>(std::make_unique<VideoOutputPlugin>(window));
}

bool VideoOutputPlugin::isSupported() const
{
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
}
