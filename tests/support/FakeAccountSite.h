#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The account site on loopback, over plain HTTP: the sign-in page "/veloran" with a button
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

    // Port 0: a free one.
    bool listen(const QHostAddress &address, quint16 port = 0);
    // "http://<address>:<port>".
    QString baseUrl() const;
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
    QList<QPair<QString, QString>> _completion;
    QList<Request> _requests;
};
