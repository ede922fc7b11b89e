#pragma once

#include "../NavigationInitiator.h"
#include "platform/WebViewWindow.h"

#include <QList>
#include <QSslCertificate>
#include <QTimer>
#include <QWebEnginePage>

class QWebEngineCertificateError;
class QWebEngineLoadingInfo;

// The sign-in window's page: every navigation is offered to the handler with the page that
// started it; a certificate error is accepted only when the chain verifies against the extra
// authority for its host; a main-frame load that fails (no answer, none within the deadline, a
// refused certificate, an HTTP error status without a page of the site's) is reported, and the
// engine's own error pages are never drawn.
class SignInPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // `loadTimeoutMs`: how long each main-frame load may take; 0: as long as the engine waits.
    SignInPage(QWebEngineProfile *profile, WebViewWindow::Handlers handlers, QList<QSslCertificate> authorities,
        int loadTimeoutMs, QObject *parent);

    void start(const QUrl &url);

signals:
    // Once per page.
    void loadFailed(const QString &reason);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void decideCertificate(const QWebEngineCertificateError &error);
    void armDeadline();
    void checkLoad(const QWebEngineLoadingInfo &info);
    void fail(const QString &reason);

    WebViewWindow::Handlers _handlers;
    QList<QSslCertificate> _authorities;
    NavigationInitiator _initiator;
    QTimer _loadDeadline;
    bool _failed = false;
};
