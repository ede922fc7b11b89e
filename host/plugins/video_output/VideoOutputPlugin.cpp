/*
 * Makes each video surface as a child window of the window passed in; without a window the result
 * is null, with the reason if asked for.
 */
#include "VideoOutputPlugin.h"

#include "ChildWindowSurface.h"
#include "platform/PluginRegistry.h"

void VideoOutputPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<VideoOutput>(std::make_unique<VideoOutputPlugin>());
}

std::unique_ptr<VideoSurface> VideoOutputPlugin::createSurface(QWindow *window, QString *error)
{
    if (!window) {
        if (error)
            *error = QStringLiteral("the view has no window");
        return nullptr;
    }
    return std::make_unique<ChildWindowSurface>(window);
}
