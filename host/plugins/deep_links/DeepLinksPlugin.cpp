/*
 * Routes "veloran" links that Qt is asked to open to one replaceable handler; an empty handler
 * unregisters the scheme.
 */
#include "DeepLinksPlugin.h"

#include "platform/PluginRegistry.h"

#include <QDesktopServices>

void DeepLinksPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<DeepLinks>(std::make_unique<DeepLinksPlugin>());
}

void DeepLinksPlugin::setLinkHandler(std::function<void(const QUrl &)> handler)
{
    _handler = std::move(handler);
    // Qt calls the slot by this name at run time, so renaming handleLink must change the string
    // too.
    if (_handler)
        QDesktopServices::setUrlHandler(QStringLiteral("veloran"), this, "handleLink");
    else
        QDesktopServices::unsetUrlHandler(QStringLiteral("veloran"));
}

void DeepLinksPlugin::handleLink(const QUrl &url)
{
    if (_handler)
        _handler(url);
}
