/*
 * Supplies the About page with its version, texts and links. onReady() splits the application
 * version once into two parts, the texts are converted from constants of AppSettings at each call,
 * and links are passed on to LinkLauncher.
 */
#include "views/about_torvane/AboutTorvaneController.h"

#include "routes/ControllerRegistry.h"
#include "settings/AppSettings.h"
#include "widgets/LinkLauncher.h"

#include <QCoreApplication>

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<AboutTorvaneController>();
} // namespace

AboutTorvaneController::VersionInfo AboutTorvaneController::versionInfoFrom(const QString &productVersion)
{
    // In "2.0.10+140" the plus is at index 6, so left(6) is the version and mid(7) the build
    // number. Only the first plus splits: "1.0+5+a" gives the build number "5+a".
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return {productVersion, QString()};
    return {productVersion.left(plus), productVersion.mid(plus + 1)};
}

int AboutTorvaneController::linksBottomDistance(bool isDemoMode, bool landscape, bool isPhone, qreal windowWidth)
{
    // Outside demo mode the other arguments have no effect. In demo mode the width counts only for
    // a landscape window that is not a phone: 1900 gives 110, 1899 gives 90.
    if (!isDemoMode)
        return 55;
    if (!landscape)
        return 100;
    if (isPhone)
        return 65;
    return windowWidth >= 1900 ? 110 : 90;
}

void AboutTorvaneController::onReady()
{
    ControllerWithBackground::onReady();
    fetchPackageInfo();
}

void AboutTorvaneController::fetchPackageInfo()
{
    const VersionInfo info = versionInfoFrom(QCoreApplication::applicationVersion());
    // versionChanged announces both properties, so the build number must be stored before the
    // signal goes out.
    _buildNumber = info.buildNumber;
    if (_version.set(info.version))
        emit versionChanged();
}

QString AboutTorvaneController::productDomainText()
{
    return QString::fromUtf8(AppSettings::productDomainText);
}

QString AboutTorvaneController::productPageUrl()
{
    return QString::fromUtf8(AppSettings::productPageUrl);
}

QString AboutTorvaneController::termsOfUseUrl()
{
    return QString::fromUtf8(AppSettings::termsOfUseUrl);
}

QString AboutTorvaneController::privacyPolicyUrl()
{
    return QString::fromUtf8(AppSettings::privacyPolicyUrl);
}

QString AboutTorvaneController::legalNoticeText()
{
    return QString::fromUtf8(AppSettings::legalNoticeText);
}

bool AboutTorvaneController::launchURL(const QString &address)
{
    return LinkLauncher::launchURL(address);
}
