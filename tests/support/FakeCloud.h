#pragma once

#include "CloudTestPki.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The cloud account API on loopback, over TLS: scripted answers per path (status, content type,
// body, a delay before the answer or before its body), and a record of every request with its
// path, form fields and headers. Unscripted paths answer 404.
//
// The end-to-end test serves the compiled cloud API address with the build's identity, which
// the real program trusts through its trusted-authority setting:
//   FakeCloud cloud(*CloudTestPki::ofBuild());
//   cloud.listen(QHostAddress("127.0.0.10"), 8443);
class FakeCloud : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        // Empty: no Content-Type header.
        QByteArray contentType = "application/json; charset=utf-8";
        QByteArray body;
        int delayMs = 0;
        // With a delay: the status line and headers go out at once, the body after the delay.
        bool bodyAfterDelay = false;
    };

    struct Request
    {
        QString path;
        QByteArray method;
        QList<QPair<QString, QString>> form;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // Header names compare without regard to case.
        std::optional<QByteArray> header(const QByteArray &name) const;
        std::optional<QString> field(const QString &name) const;
    };

    explicit FakeCloud(const CloudTestPki &pki, QObject *parent = nullptr);

    // Port 0: a free one.
    bool listen(const QHostAddress &address, quint16 port = 0);
    // "https://<address>:<port>", the base the client is given.
    QString baseUrl() const;

    void setAnswer(const QString &path, const Answer &answer);
    static Answer json(const QByteArray &body, int status = 200);

    const QList<Request> &requests() const { return _requests; }
    QList<Request> requestsTo(const QString &path) const;

    static QList<QPair<QString, QString>> parseForm(const QByteArray &body);

signals:
    void requestReceived(const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QHostAddress _address;
    quint16 _port = 0;
    QHash<QString, Answer> _answers;
    QList<Request> _requests;
};
