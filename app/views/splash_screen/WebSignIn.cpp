#include "views/splash_screen/WebSignIn.h"

#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {
int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}
} // namespace

QUrl WebSignIn::accountSite()
{
    return QUrl(QString::fromUtf8(AppSettings::accountSignInHost));
}

QUrl WebSignIn::signInPageUrl()
{
    QUrl url = accountSite();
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
    return options;
}

std::optional<WebSignIn::Credentials> WebSignIn::credentialsFrom(const QUrl &visited, const QUrl &site)
{
    // Another site (or a page the account site merely links to) could otherwise plant a session.
    if (!visited.isValid() || !site.isValid() || visited.scheme() != site.scheme()
        || visited.host().compare(site.host(), Qt::CaseInsensitive) != 0
        || effectivePort(visited) != effectivePort(site))
        return std::nullopt;
    const QUrlQuery query(visited);
    const QString userIdKey = QStringLiteral("userId");
    const QString tokenKey = QStringLiteral("token");
    if (!query.hasQueryItem(userIdKey) || !query.hasQueryItem(tokenKey))
        return std::nullopt;
    return Credentials{
        query.queryItemValue(tokenKey, QUrl::FullyDecoded), query.queryItemValue(userIdKey, QUrl::FullyDecoded)};
}

bool WebSignIn::start(SignedIn onSignedIn)
{
    WebViewWindow *window = Platform::service<WebViewWindow>();
    if (!window) {
        CrashReporting::recordUncaught(
            QStringLiteral("The web sign-in window is not available"), QStringLiteral("WebSignIn::start"));
        return false;
    }
    auto handedOver = std::make_shared<bool>(false);
    auto onNavigation = [window, handedOver, onSignedIn = std::move(onSignedIn)](const QUrl &visited) {
        const std::optional<Credentials> credentials = credentialsFrom(visited);
        if (!credentials)
            return true;
        if (!*handedOver) {
            *handedOver = true;
            // Not from inside the navigation request: the page asking must not be torn down under it.
            QTimer::singleShot(0, QCoreApplication::instance(), [window, onSignedIn, credentials] {
                window->close();
                onSignedIn(*credentials);
            });
        }
        return false;
    };
    window->open(
        signInPageUrl(), windowOptions(), std::move(onNavigation), [] { AppLog::print(QStringLiteral("on close")); });
    return true;
}
