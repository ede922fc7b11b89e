#pragma once

#include "platform/PlatformService.h"

#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

// A separate top-level window with a web view, used by the web sign-in.
class WebViewWindow : public PlatformService
{
public:
    static constexpr const char *serviceName = "webview_window";

    struct Options
    {
        QString title;
        QSize size;
        // Folder of the persistent browser profile (cookies, storage) of this window.
        QString profileFolder;
    };
    // Offered every navigation before it happens; returning false stops it (the URL is neither
    // loaded nor kept in the history).
    using NavigationHandler = std::function<bool(const QUrl &)>;
    using ClosedHandler = std::function<void()>;

    virtual void open(const QUrl &url, const Options &options, NavigationHandler onNavigation, ClosedHandler onClosed)
        = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
