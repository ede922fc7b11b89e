#pragma once

#include "platform/PlatformService.h"

#include <QRect>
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
        // The window opens centred on this rectangle (the main window) when it is valid.
        QRect centreOn;
        // Folder of the persistent browser profile (cookies, storage) of this window. Its HTTP
        // cache is kept in memory only.
        QString profileFolder;
        // A PEM file of one more certificate authority: a certificate error is accepted only when
        // the presented chain verifies against it for the page's host.
        QString trustedAuthorityFile;
        // Each load of the window's page must show its document within this, or it counts as
        // failed (a site that takes the request and never answers, or holds the answer half-way);
        // pictures and scripts the page waits for after that take as long as they take. 0: no
        // deadline.
        int loadTimeoutMs = 0;
    };

    struct Navigation
    {
        QUrl url;
        // The page that started the navigation: the main frame's page when it began (a redirect
        // keeps the page that started its chain), the address the window was opened with for its
        // first load, and empty for a navigation inside a sub-frame.
        QUrl initiator;
    };

    struct Failure
    {
        // What went wrong, for the log and the crash record; never a visited address.
        QString reason;
        // This computer failed the load, not the site or the network: the web engine could not
        // write the files or get the memory it needs (a full disk, a limit on the size of files).
        bool local = false;
    };

    struct Handlers
    {
        // Offered every navigation before it happens; returning false stops it (the URL is
        // neither loaded nor kept in the history).
        std::function<bool(const Navigation &)> navigation;
        // The window closed, by the user or by close().
        std::function<void()> closed;
        // The page could not be loaded (no answer, none before the deadline, a refused
        // certificate, no room to write what the engine needs); the window closes right after.
        std::function<void(const Failure &failure)> failed;
    };

    virtual void open(const QUrl &url, const Options &options, Handlers handlers) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
