#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

class QTcpSocket;

// An HTTP device on its own loopback address: scripted answers per path (status, body, extra
// headers, a delay, or headers and part of the body and then nothing), and a record of every
// request with its method, target, headers and body.
class ScriptedHttpPeer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        Headers headers;
        int delayMs = 0;
        // Sends the status line, the headers and half the body, then keeps the connection silent.
        bool stallAfterHeaders = false;
    };

    struct Request
    {
        QByteArray method;
        QString path;
        QString query;
        Headers headers;
        QByteArray body;
        QHostAddress peer;

        QByteArray header(const QByteArray &name) const;
    };

    explicit ScriptedHttpPeer(const QHostAddress &address, quint16 port = 80, QObject *parent = nullptr);

    bool isListening() const { return _listening; }
    QHostAddress address() const { return _address; }

    // Unknown paths answer 404.
    void route(const QString &path, const Response &response) { _routes.insert(path, response); }

    const QList<Request> &requests() const { return _requests; }
    bool waitForRequests(qsizetype count, int timeoutMs = 5000);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static void respond(QTcpSocket *socket, const Response &response);

    QHostAddress _address;
    bool _listening = false;
    QHash<QString, Response> _routes;
    QList<Request> _requests;
};
