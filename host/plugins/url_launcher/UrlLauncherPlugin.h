#pragma once

#include "platform/UrlLauncher.h"

class PluginRegistrar;

// Opens web addresses in the system browser.
class UrlLauncherPlugin : public UrlLauncher
{
public:
    static void registerWith(PluginRegistrar registrar);

    bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url) override;
};
