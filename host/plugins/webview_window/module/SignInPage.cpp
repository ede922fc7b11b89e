#include "SignInPage.h"

#include "../CertificateTrust.h"

#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {
// The engine's code for a navigation that was stopped on purpose (the hand-over, a new load).
constexpr int abortedErrorCode = -3;

// The engine's codes for a load that this computer failed: a file it may not make that large, no
// room for the buffers it shares between its processes (a limit on the size of files stops those
// too), no memory, a full disk.
bool isLocalFailure(int errorCode)
{
    constexpr int fileTooBig = -8;
    constexpr int insufficientResources = -12;
    constexpr int outOfMemory = -13;
    constexpr int fileNoSpace = -18;
    return errorCode == fileTooBig || errorCode == insufficientResources || errorCode == outOfMemory
        || errorCode == fileNoSpace;
}
// Whether the document shown has anything in its body; run apart from the page's own scripts.
constexpr char hasContentScript[]
    = "document.body !== null && (document.body.children.length > 0 || document.body.textContent.trim() !== '')";
// Whether the main frame's document is shown: the engine has painted it (a stylesheet or a script
// in its head that never comes keeps it from that), or, in a window not on the screen, where
// nothing is painted, the whole of it has come. Pictures and scripts still on their way count for
// neither.
constexpr char documentShownScript[]
    = "performance.getEntriesByType('paint').length > 0"
      " || (document.visibilityState === 'hidden' && performance.timing.responseEnd > 0)";

// Qt WebEngine 6.4 says when a whole load ends, sub-resources included, but not when the main
// frame takes a new document. A script of the window's own, run apart from the page's as each
// new main-frame document is created, says so on the console.
const QString commitProbeName = QStringLiteral("veloran-commit-probe");
const QString commitMarker = QStringLiteral("veloran: main frame committed");

QWebEngineScript commitProbe()
{
    QWebEngineScript probe;
    probe.setName(commitProbeName);
    probe.setInjectionPoint(QWebEngineScript::DocumentCreation);
    probe.setWorldId(QWebEngineScript::ApplicationWorld);
    probe.setRunsOnSubFrames(false);
    probe.setSourceCode(QStringLiteral("console.debug('%1');").arg(commitMarker));
    return probe;
}
} // namespace

SignInPage::SignInPage(QWebEngineProfile *profile, WebViewWindow::Handlers handlers, QList<QSslCertificate> authorities,
    int loadTimeoutMs, QObject *parent)
    : QWebEnginePage(profile, parent), _handlers(std::move(handlers)), _authorities(std::move(authorities))
{
    // The engine itself waits minutes for a server that took the request and says nothing.
    _loadDeadline.setSingleShot(true);
    _loadDeadline.setTimerType(Qt::PreciseTimer);
    _loadDeadline.setInterval(loadTimeoutMs);
    connect(&_loadDeadline, &QTimer::timeout, this, &SignInPage::deadlinePassed);
    scripts().insert(commitProbe());
    // A load that fails closes the window: the engine's own error page would only flash in it.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::certificateError, this, &SignInPage::decideCertificate);
    connect(this, &QWebEnginePage::loadingChanged, this, &SignInPage::checkLoad);
}

void SignInPage::start(const QUrl &url)
{
    _initiator.loadRequested(url);
    // From the request on: a web engine that never gets as far as the navigation is held to it too.
    armDeadline();
    load(url);
}

void SignInPage::armDeadline()
{
    if (_loadDeadline.interval() <= 0 || _failed)
        return;
    ++_navigation;
    _committed = false;
    _loadDeadline.start();
}

void SignInPage::deadlinePassed()
{
    const QString reason = QStringLiteral("No answer within %1 ms").arg(_loadDeadline.interval());
    if (!_committed) {
        fail({reason});
        triggerAction(Stop);
        return;
    }
    // A document came in time; it counts once it is shown (a server may send the head of its
    // answer and then hold the rest).
    runJavaScript(QString::fromLatin1(documentShownScript), QWebEngineScript::ApplicationWorld,
        [self = QPointer<SignInPage>(this), navigation = _navigation, reason](const QVariant &shown) {
            if (!self || self->_navigation != navigation || shown.toBool())
                return;
            self->fail({reason});
            self->triggerAction(Stop);
        });
}

bool SignInPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const auto kind
        = type == NavigationTypeRedirect ? NavigationInitiator::Kind::Redirect : NavigationInitiator::Kind::Started;
    const NavigationInitiator::Origin origin = _initiator.originOf(kind, isMainFrame, this->url(), url);
    const bool accepted = !_handlers.navigation || _handlers.navigation({url, origin.initiator});
    // Each load of the main frame has the whole deadline for its document, also one that starts
    // while the page shown still loads (the engine then reports no new load); a redirect goes on
    // with the deadline of the load it belongs to.
    if (accepted && origin.startsChain)
        armDeadline();
    return accepted;
}

void SignInPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel, const QString &message, int, const QString &sourceId)
{
    // Only the window's own probe is heard: what the site's scripts write (addresses with the
    // hand-over among them) goes nowhere, not even to the log.
    if (message == commitMarker && sourceId == QLatin1String("userscript:") + commitProbeName)
        _committed = true;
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
    // A whole load that ends (an error status included) ends the deadline; a load stopped for
    // another keeps it running for that one.
    const bool aborted = info.errorCode() == abortedErrorCode;
    if ((info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
            || info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        && !aborted)
        _loadDeadline.stop();
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || aborted || _failed)
        return;
    if (info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        fail({info.errorString(), isLocalFailure(info.errorCode())});
        return;
    }
    // A page the site answers with an HTTP error is still the site's page; an error status with
    // nothing to show (a proxy's bare 502, say) is a load that failed.
    const QUrl failed = info.url();
    const QString reason = QStringLiteral("HTTP status %1 without a page").arg(info.errorCode());
    runJavaScript(QString::fromLatin1(hasContentScript), QWebEngineScript::ApplicationWorld,
        [self = QPointer<SignInPage>(this), failed, reason](const QVariant &hasContent) {
            if (self && self->url() == failed && !hasContent.toBool())
                self->fail({reason});
        });
}

void SignInPage::fail(const WebViewWindow::Failure &failure)
{
    if (_failed)
        return;
    _failed = true;
    _loadDeadline.stop();
    emit loadFailed(failure);
}
