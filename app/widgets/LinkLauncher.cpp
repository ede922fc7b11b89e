/*
 * Hands a web address to the platform's launcher service, records a failure with the crash
 * reporter and returns whether the launch succeeded.
 */
#include "widgets/LinkLauncher.h"

#include "platform/Platform.h"
#include "platform/UrlLauncher.h"
#include "utilities/CrashReporting.h"

#include <QUrl>

LinkLauncher *LinkLauncher::instance()
{
    static LinkLauncher *launcher = new LinkLauncher;
    return launcher;
}

bool LinkLauncher::launchURL(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    UrlLauncher *browser = Platform::service<UrlLauncher>();
    // The order matters: `browser` may be null, so it is tested before it is used.
    const bool launched = url.isValid() && browser && browser->canLaunch(url) && browser->launch(url);
    if (!launched)
        CrashReporting::recordUncaught(
            QStringLiteral("Could not launch ") + address, QStringLiteral("LinkLauncher::launchURL"));
    return launched;
}
