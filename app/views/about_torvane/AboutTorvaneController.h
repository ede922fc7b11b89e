#pragma once

#include "routes/ControllerWithBackground.h"
#include "utilities/ReactiveValue.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// Controller of the About page: the version line's version and build number, and the page's
// texts and links, which are settings.
class AboutTorvaneController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString buildNumber READ buildNumber NOTIFY versionChanged)
    Q_PROPERTY(QString productDomainText READ productDomainText CONSTANT)
    Q_PROPERTY(QString productPageUrl READ productPageUrl CONSTANT)
    Q_PROPERTY(QString termsOfUseUrl READ termsOfUseUrl CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT)
    Q_PROPERTY(QString legalNoticeText READ legalNoticeText CONSTANT)

public:
    // The application's version information; only the version and the build number are used.
    struct VersionInfo
    {
        QString version;
        QString buildNumber;
    };

    using ControllerWithBackground::ControllerWithBackground;

    // The product version "2.0.10+140" is the version 2.0.10 and the build number 140; a missing
    // part is empty.
    static VersionInfo versionInfoFrom(const QString &productVersion);

    // The links row's distance from the bottom edge, in logical pixels: it moves above the
    // demo strip in demo mode.
    Q_INVOKABLE static int linksBottomDistance(bool isDemoMode, bool landscape, bool isPhone, qreal windowWidth);

    QString version() const { return _version; }
    QString buildNumber() const { return _buildNumber; }
    static QString productDomainText();
    static QString productPageUrl();
    static QString termsOfUseUrl();
    static QString privacyPolicyUrl();
    static QString legalNoticeText();

    void onReady() override;
    void fetchPackageInfo();

    // A link of the page in the system browser.
    Q_INVOKABLE static bool launchURL(const QString &address);

signals:
    void versionChanged();

private:
    ReactiveValue<QString> _version{QString()};
    QString _buildNumber;
};
