#pragma once

#include "platform/PlatformService.h"

#include <QUrl>

#include <functional>

// Plug-ins the host registers although the application calls none of their operations.

class InAppWebView : public PlatformService
{
public:
    static constexpr const char *serviceName = "inapp_webview";
    virtual bool isAvailable() const = 0;
};

class DeepLinks : public PlatformService
{
public:
    static constexpr const char *serviceName = "deep_links";
    virtual void setLinkHandler(std::function<void(const QUrl &)> handler) = 0;
};

class SystemVolume : public PlatformService
{
public:
    static constexpr const char *serviceName = "system_volume";
    // 0..1, or a negative value when the system mixer cannot be read.
    virtual double volume() const = 0;
};

class BringToFront : public PlatformService
{
public:
    static constexpr const char *serviceName = "bring_to_front";
    virtual void bringToFront() = 0;
};
