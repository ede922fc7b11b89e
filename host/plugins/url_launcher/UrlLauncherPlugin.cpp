/*
 * Passes web and mail addresses to the desktop's handler for them.
 */
#include "UrlLauncherPlugin.h"

#include "platform/PluginRegistry.h"

#include <QDesktopServices>

void UrlLauncherPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<UrlLauncher>(std::make_unique<UrlLauncherPlugin>());
}

bool UrlLauncherPlugin::canLaunch(const QUrl &url) const
{
    return url.isValid()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")
            || url.scheme() == QLatin1String("mailto"));
}

bool UrlLauncherPlugin::launch(const QUrl &url)
{
    return canLaunch(url) && QDesktopServices::openUrl(url);
}
