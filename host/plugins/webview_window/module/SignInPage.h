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
// engine's own error pages are never drawn. The deadline holds for the main frame's document
// alone: once that has come whole, the page stays however long its pictures and scripts take.
class SignInPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // `loadTimeoutMs`: how long each main-frame navigation may take to bring its document whole;
    // 0: as long as the engine waits.
    SignInPage(QWebEngineProfile *profile, WebViewWindow::Handlers handlers, QList<QSslCertificate> authorities,
        int loadTimeoutMs, QObject *parent);

    void start(const QUrl &url);

signals:
    // Once per page.
    void loadFailed(const WebViewWindow::Failure &failure);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceId) override;

private:
    void decideCertificate(const QWebEngineCertificateError &error);
    void armDeadline();
    void deadlinePassed();
    void checkLoad(const QWebEngineLoadingInfo &info);
    void fail(const WebViewWindow::Failure &failure);

    WebViewWindow::Handlers _handlers;
    QList<QSslCertificate> _authorities;
    NavigationInitiator _initiator;
    QTimer _loadDeadline;
    // The main frame has taken a new document since the deadline was armed.
    bool _committed = false;
    // Counts the deadlines armed, so that a late answer about an earlier one is told apart.
    quint64 _navigation = 0;
    bool _failed = false;
};
