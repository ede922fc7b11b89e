#include "SignInPage.h"

#include "../CertificateTrust.h"

#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace {
// The engine's code for a navigation that was stopped on purpose (the hand-over, a new load).
constexpr int abortedErrorCode = -3;
// Whether the document shown has anything in its body; run apart from the page's own scripts.
constexpr char hasContentScript[]
    = "document.body !== null && (document.body.children.length > 0 || document.body.textContent.trim() !== '')";
} // namespace

SignInPage::SignInPage(QWebEngineProfile *profile, WebViewWindow::Handlers handlers, QList<QSslCertificate> authorities,
    int loadTimeoutMs, QObject *parent)
    : QWebEnginePage(profile, parent), _handlers(std::move(handlers)), _authorities(std::move(authorities))
{
    // The engine itself waits minutes for a server that took the request and says nothing.
    _loadDeadline.setSingleShot(true);
    _loadDeadline.setTimerType(Qt::PreciseTimer);
    _loadDeadline.setInterval(loadTimeoutMs);
    connect(&_loadDeadline, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("No answer within %1 ms").arg(_loadDeadline.interval()));
        triggerAction(Stop);
    });
    // A load that fails closes the window: the engine's own error page would only flash in it.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::certificateError, this, &SignInPage::decideCertificate);
    connect(this, &QWebEnginePage::loadingChanged, this, &SignInPage::checkLoad);
}

void SignInPage::start(const QUrl &url)
{
    _initiator.loadRequested(url);
    armDeadline();
    load(url);
}

void SignInPage::armDeadline()
{
    if (_loadDeadline.interval() > 0 && !_failed)
        _loadDeadline.start();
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
    // Every load of the page (a form's, a link's after the first) has the whole deadline, and any
    // answer ends it, an error status included; a load stopped for another keeps it running
    // until that one starts.
    const bool aborted = info.errorCode() == abortedErrorCode;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        armDeadline();
    else if (info.status() != QWebEngineLoadingInfo::LoadStoppedStatus && !aborted)
        _loadDeadline.stop();
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || aborted || _failed)
        return;
    if (info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        fail(info.errorString());
        return;
    }
    // A page the site answers with an HTTP error is still the site's page; an error status with
    // nothing to show (a proxy's bare 502, say) is a load that failed.
    const QUrl failed = info.url();
    const QString reason = QStringLiteral("HTTP status %1 without a page").arg(info.errorCode());
    runJavaScript(QString::fromLatin1(hasContentScript), QWebEngineScript::ApplicationWorld,
        [self = QPointer<SignInPage>(this), failed, reason](const QVariant &hasContent) {
            if (self && self->url() == failed && !hasContent.toBool())
                self->fail(reason);
        });
}

void SignInPage::fail(const QString &reason)
{
    if (_failed)
        return;
    _failed = true;
    _loadDeadline.stop();
    emit loadFailed(reason);
}
