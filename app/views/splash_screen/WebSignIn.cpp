/*
 * Opens the account site's sign-in page in its own window and watches each reported navigation for
 * a session. A navigation must pass two origin checks, on the page that started it and on the
 * address it goes to, before the user id and token are read from the query. The first match is
 * stopped, the window is closed, and the credentials go to the caller's callback from the event
 * loop. The navigation and failure handlers share one flag, which keeps the hand-over single and
 * silences failures after it.
 */
#include "views/splash_screen/WebSignIn.h"

#include "network_call/NetworkCallTimings.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"
#include "utilities/SnackBarMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

#include <memory>

namespace {
// Fills in the scheme's default port, so an https address without a port equals one that names
// 443, while 8443 stays different. Other schemes without a port give -1.
int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// Two invalid addresses do not match, so an unusable configured site accepts no session. Host
// names are compared without regard to letter case.
bool sameOrigin(const QUrl &url, const QUrl &site)
{
    return url.isValid() && site.isValid() && url.scheme() == site.scheme()
        && url.host().compare(site.host(), Qt::CaseInsensitive) == 0 && effectivePort(url) == effectivePort(site);
}

// The program's window, for the sign-in window to open over its middle.
QRect mainWindowGeometry()
{
    // Without a focused window, the first visible top-level window that belongs to no other is
    // taken; if there is none, the rectangle is empty.
    QWindow *main = QGuiApplication::focusWindow();
    if (!main) {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && !window->transientParent()) {
                main = window;
                break;
            }
        }
    }
    return main ? main->frameGeometry() : QRect();
}
} // namespace

QUrl WebSignIn::accountSite()
{
    return QUrl(QString::fromUtf8(AppSettings::accountSignInHost));
}

QUrl WebSignIn::signInPageUrl()
{
    QUrl url = accountSite();
    // Path and query replace whatever the configured address carries; scheme, host and port stay.
    url.setPath(QStringLiteral("/veloran"));
    url.setQuery(QStringLiteral("loginPlatform=Windows"));
    return url;
}

QString WebSignIn::profileFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QLatin1String(profileFolderName));
}

WebViewWindow::Options WebSignIn::windowOptions()
{
    WebViewWindow::Options options;
    options.size = QSize(1280, 720);
    options.profileFolder = profileFolder();
    options.trustedAuthorityFile = QString::fromUtf8(AppSettings::trustedCaFile);
    // The account site is held to the cloud API's deadline: a page that never comes closes the
    // window with the message bar, and "WELCOME" can be pressed again.
    options.loadTimeoutMs = NetworkCallTimings::current().cloudRequestTimeoutMs;
    return options;
}

std::optional<WebSignIn::Credentials> WebSignIn::credentialsFrom(const QUrl &visited, const QUrl &site)
{
    // Another site (or a page the account site merely links to) could otherwise plant a session.
    if (!sameOrigin(visited, site))
        return std::nullopt;
    const QUrlQuery query(visited);
    const QString userIdKey = QStringLiteral("userId");
    const QString tokenKey = QStringLiteral("token");
    if (!query.hasQueryItem(userIdKey) || !query.hasQueryItem(tokenKey))
        return std::nullopt;
    // Percent escapes are resolved, so "a%3Ab" arrives as "a:b", from which SignInSession later
    // drops the colon.
    return Credentials{
        query.queryItemValue(tokenKey, QUrl::FullyDecoded), query.queryItemValue(userIdKey, QUrl::FullyDecoded)};
}

std::optional<WebSignIn::Credentials> WebSignIn::credentialsFrom(
    const WebViewWindow::Navigation &navigation, const QUrl &site)
{
    // The starting page is checked as well as the target, because a foreign page could link to a
    // well-formed address on the site.
    if (!sameOrigin(navigation.initiator, site))
        return std::nullopt;
    return credentialsFrom(navigation.url, site);
}

bool WebSignIn::start(SignedIn onSignedIn)
{
    WebViewWindow *window = Platform::service<WebViewWindow>();
    if (!window) {
        CrashReporting::recordUncaught(
            QStringLiteral("The web sign-in window is not available"), QStringLiteral("WebSignIn::start"));
        return false;
    }
    // Held by shared pointer because the navigation and failure handlers are separate closures
    // that must see the same value.
    auto handedOver = std::make_shared<bool>(false);
    WebViewWindow::Handlers handlers;
    handlers.navigation
        = [window, handedOver, onSignedIn = std::move(onSignedIn)](const WebViewWindow::Navigation &navigation) {
              // True lets the page load, which is the answer for every address that carries no
              // accepted session.
              const std::optional<Credentials> credentials = credentialsFrom(navigation);
              if (!credentials)
                  return true;
              // A second address with credentials is still stopped below, but the callback runs
              // only once.
              if (!*handedOver) {
                  *handedOver = true;
                  // Not from inside the navigation request: the page asking must not be torn down under it.
                  QTimer::singleShot(0, QCoreApplication::instance(), [window, onSignedIn, credentials] {
                      // Closed before the callback runs, so the sign-in window is gone when the
                      // caller moves on to the next page.
                      window->close();
                      onSignedIn(*credentials);
                  });
              }
              return false;
          };
    handlers.closed = [] { AppLog::print(QStringLiteral("on close")); };
    handlers.failed = [handedOver](const WebViewWindow::Failure &failure) {
        // Once a session has been accepted, a late failure must not put an error over a successful
        // sign-in.
        if (*handedOver)
            return;
        if (failure.local) {
            // Said on the bar, as any write that fails; nothing crashed, so nothing is recorded.
            AppLog::print(QStringLiteral("The sign-in page cannot be shown: this computer cannot write what the "
                                         "web view needs (%1)")
                              .arg(failure.reason));
            SnackBarMessage::snackbarMessage(QString::fromLatin1(cannotSaveMessage));
            return;
        }
        CrashReporting::recordUncaught(
            QStringLiteral("The sign-in page did not load: ") + failure.reason, QStringLiteral("WebSignIn::start"));
        SnackBarMessage::snackbarMessage(QString::fromLatin1(pageFailedMessage));
    };
    WebViewWindow::Options options = windowOptions();
    // Worked out at each start, because it depends on where the main window stands at that moment.
    options.centreOn = mainWindowGeometry();
    window->open(signInPageUrl(), options, std::move(handlers));
    return true;
}
