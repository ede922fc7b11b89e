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
// and the window closes. Only a navigation that a page of the site started counts, so a page
// elsewhere cannot sign the program in as somebody else. A sign-in page that does not load ends
// the sign-in with a short message, which says when it was this computer that could not write
// what the page needs. Visited addresses are never logged.
class WebSignIn
{
public:
    static constexpr const char *profileFolderName = "VeloranWebSignIn";
    static constexpr const char *pageFailedMessage
        = "The sign-in page could not be reached. Please check your network and try again!";
    // The web view could not write what it needs on this computer (a full disk, a limit on the
    // size of files): the network is not to blame.
    static constexpr const char *cannotSaveMessage
        = "Settings cannot be saved on this computer, so the sign-in page cannot be shown.";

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
    // The same, for a navigation that a page of the account site started.
    static std::optional<Credentials> credentialsFrom(
        const WebViewWindow::Navigation &navigation, const QUrl &site = accountSite());

    using SignedIn = std::function<void(const Credentials &)>;
    // Opens the window, centred on the main window. False, with nothing opened, when the platform
    // offers no web-view window.
    static bool start(SignedIn onSignedIn);
};
