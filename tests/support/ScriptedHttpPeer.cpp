/*
 * Answers HTTP requests from a table of paths and keeps a record of each one. handleRequest()
 * stores the request, looks up its path and passes the scripted response, or a bare 404, to
 * respond() at once or after the delay. respond() writes the raw HTTP text to the socket itself,
 * which is what makes a deliberately incomplete answer possible.
 */
#include "ScriptedHttpPeer.h"
#include "TestTimeouts.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

QByteArray ScriptedHttpPeer::Request::header(const QByteArray &name) const
{
    // The first match wins; an absent header and an empty one both give an empty array.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ScriptedHttpPeer::ScriptedHttpPeer(const QHostAddress &address, quint16 port, QObject *parent)
    : QAbstractHttpServer(parent), _address(address)
{
    // listen() returns the port it bound and 0 on failure, so equality with the non-zero port
    // asked for means success.
    _listening = listen(address, port) == port;
}

bool ScriptedHttpPeer::waitForRequests(qsizetype count, int timeoutMs)
{
    return TestTimeouts::waitFor([&] { return _requests.size() >= count; }, timeoutMs);
}

bool ScriptedHttpPeer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // Recorded before the answer, so waitForRequests() need not wait out a scripted delay.
    _requests.append({QByteArray(methods.valueToKey(int(request.method()))).toUpper(), request.url().path(),
        request.url().query(), request.headers(), request.body(), request.remoteAddress()});

    const auto route = _routes.constFind(request.url().path());
    Response response;
    if (route != _routes.constEnd())
        response = *route;
    else
        response.status = 404;

    if (response.delayMs <= 0) {
        respond(socket, response);
    } else {
        // The client may hang up during the delay; the pointer is then null and nothing is sent.
        // The response is captured by value, so changing the route meanwhile does not alter it.
        QPointer<QTcpSocket> target(socket);
        QTimer::singleShot(response.delayMs, this, [target, response] {
            if (target)
                respond(target, response);
        });
    }
    return true;
}

void ScriptedHttpPeer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, Response{404, {}, "text/plain", {}, 0, false});
}

void ScriptedHttpPeer::respond(QTcpSocket *socket, const Response &response)
{
    // A stalled answer promises more than it sends: with a 10-byte body it announces 1034, sends 5
    // and leaves the client waiting.
    const qsizetype announced = response.stallAfterHeaders ? response.body.size() + 1024 : response.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (!response.stallAfterHeaders)
        head += "Connection: close\r\n";
    head += "\r\n";
    if (response.stallAfterHeaders) {
        socket->write(head + response.body.left(response.body.size() / 2));
        return;
    }
    socket->write(head + response.body);
    // Closes only once the written data has gone out.
    socket->disconnectFromHost();
}
