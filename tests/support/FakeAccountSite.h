#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>

// The account site on loopback, over HTTP or (with a certificate) HTTPS: the sign-in page
// "/veloran" with a button
// ("signInButton") whose form, when pressed, is answered by a redirect to "/veloran/signed-in"
// carrying the completion query (by default `userId` and `token`), as the real site hands the
// session over to the web sign-in. Records every request's method and URL.
class FakeAccountSite : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QUrl url;
    };

    explicit FakeAccountSite(QObject *parent = nullptr);

    // Serves HTTPS with this identity; before listen().
    void serveTls(const QSslCertificate &certificate, const QSslKey &key);
    // Port 0: a free one.
    bool listen(const QHostAddress &address, quint16 port = 0);
    // "http(s)://<address>:<port>".
    QString baseUrl() const;
    // The sign-in page sends the window on to this address once it has loaded (as a link of the
    // site to a page elsewhere would).
    void setSignInPageLeadsTo(const QUrl &elsewhere) { _leadsTo = elsewhere; }
    // The page the web sign-in opens: base + "/veloran?loginPlatform=Windows".
    QUrl signInPageUrl() const;

    // The query of the redirect after sign-in; order and keys as given, so a test can leave
    // one key out or give values with colons.
    void setCompletionQuery(const QList<QPair<QString, QString>> &items) { _completion = items; }
    void setCredentials(const QString &userId, const QString &token);
    QUrl completionUrl() const;

    const QList<Request> &requests() const { return _requests; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QHostAddress _address;
    quint16 _port = 0;
    bool _tls = false;
    QUrl _leadsTo;
    QList<QPair<QString, QString>> _completion;
    QList<Request> _requests;
};
