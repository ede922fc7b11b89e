#pragma once

#include "platform/PlatformService.h"

#include <QUrl>

// Opens addresses in the system browser.
class UrlLauncher : public PlatformService
{
public:
    static constexpr const char *serviceName = "url_launcher";

    virtual bool canLaunch(const QUrl &url) const = 0;
    virtual bool launch(const QUrl &url) = 0;
};
