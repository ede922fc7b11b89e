#include "SignInPage.h"

#include "../CertificateTrust.h"

#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>

namespace {
// The engine's code for a navigation that was stopped on purpose (the hand-over, a new load).
constexpr int abortedErrorCode = -3;
} // namespace

SignInPage::SignInPage(
    QWebEngineProfile *profile, WebViewWindow::Handlers handlers, QList<QSslCertificate> authorities, QObject *parent)
    : QWebEnginePage(profile, parent), _handlers(std::move(handlers)), _authorities(std::move(authorities))
{
    connect(this, &QWebEnginePage::certificateError, this, &SignInPage::decideCertificate);
    connect(this, &QWebEnginePage::loadingChanged, this, &SignInPage::checkLoad);
}

void SignInPage::start(const QUrl &url)
{
    _initiator.loadRequested(url);
    load(url);
}

bool SignInPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const auto kind
        = type == NavigationTypeRedirect ? NavigationInitiator::Kind::Redirect : NavigationInitiator::Kind::Started;
    const QUrl initiator = _initiator.initiatorOf(kind, isMainFrame, this->url(), url);
    return !_handlers.navigation || _handlers.navigation({url, initiator});
}

void SignInPage::decideCertificate(const QWebEngineCertificateError &error)
{
    QWebEngineCertificateError decision = error;
    if (decision.isOverridable()
        && CertificateTrust::verifiesAgainst(decision.certificateChain(), _authorities, decision.url().host()))
        decision.acceptCertificate();
    else
        decision.rejectCertificate();
}

void SignInPage::checkLoad(const QWebEngineLoadingInfo &info)
{
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.errorCode() == abortedErrorCode)
        return;
    // A page the site answers with an HTTP error is still the site's page.
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain || _failed)
        return;
    _failed = true;
    emit loadFailed(info.errorString());
}
