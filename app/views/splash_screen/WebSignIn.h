#pragma once

#include "platform/WebViewWindow.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The web sign-in: the account site's sign-in page in a web-view window of its own, whose
// browser profile persists in a folder of the documents folder. The site hands the session
// over by sending the window to an address on the site itself that carries `userId` and
// `token`; that navigation is stopped (the address is neither loaded nor kept in the history)
// and the window closes. Visited addresses are never logged.
class WebSignIn
{
public:
    static constexpr const char *profileFolderName = "VeloranWebSignIn";

    struct Credentials
    {
        QString token;
        QString userId;

        bool operator==(const Credentials &) const = default;
    };

    // The configured account site (scheme, host and port).
    static QUrl accountSite();
    // The account site's "/veloran?loginPlatform=Windows".
    static QUrl signInPageUrl();
    static QString profileFolder();
    static WebViewWindow::Options windowOptions();

    // The session an address hands over: only an address of the account site itself, with both
    // query keys, counts.
    static std::optional<Credentials> credentialsFrom(const QUrl &visited, const QUrl &site = accountSite());

    using SignedIn = std::function<void(const Credentials &)>;
    // Opens the window. False, with nothing opened, when the platform offers no web-view window.
    static bool start(SignedIn onSignedIn);
};
