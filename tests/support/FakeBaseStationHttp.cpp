/*
 * Answers HTTP requests from scripts kept per key and logs each one as it arrives. handleRequest
 * works out the key, picks the next scripted reply and, after that reply's delay, passes it to
 * send, which writes raw HTTP on the socket so that an exchange can also stall, break off or end
 * unanswered. _scripts holds the replies, _served counts the requests answered from each script,
 * and _requests is the log. A reply is chosen on arrival, so a key has to be scripted before its
 * request comes.
 */
#include "FakeBaseStationHttp.h"
#include "TestTimeouts.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
} // namespace

QByteArray FakeBaseStationHttp::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FakeBaseStationHttp::FakeBaseStationHttp(const QString &address, QObject *parent)
    : QAbstractHttpServer(parent), _address(address)
{
    // listen gives back the bound port, or 0 when it fails, so only a real bind on port 80 counts.
    _listening = listen(_address, 80) == 80;
    _clock.start();
}

void FakeBaseStationHttp::stopListening()
{
    // Closes the listeners but keeps the server objects, because resumeListening listens again on
    // the first of them.
    for (QTcpServer *server : servers())
        server->close();
}

bool FakeBaseStationHttp::resumeListening()
{
    const QList<QTcpServer *> listeners = servers();
    return !listeners.isEmpty() && listeners.first()->listen(_address, 80);
}

void FakeBaseStationHttp::script(const QString &key, const QList<Reply> &replies)
{
    _scripts.insert(key, replies);
    // The count restarts with the script, otherwise a key asked for before would begin part-way
    // through its new replies.
    _served.remove(key);
}

FakeBaseStationHttp::Reply FakeBaseStationHttp::json(const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

FakeBaseStationHttp::Reply FakeBaseStationHttp::text(const QByteArray &body, int status)
{
    Reply reply = json(body, status);
    reply.contentType = "text/html";
    return reply;
}

FakeBaseStationHttp::Reply FakeBaseStationHttp::status(int code)
{
    return text({}, code);
}

FakeBaseStationHttp::Reply FakeBaseStationHttp::broken(Reply::Kind kind, const QByteArray &body)
{
    Reply reply = json(body);
    reply.kind = kind;
    return reply;
}

QList<FakeBaseStationHttp::Request> FakeBaseStationHttp::requestsFor(const QString &key) const
{
    QList<Request> matching;
    for (const Request &request : _requests) {
        if (request.key == key)
            matching.append(request);
    }
    return matching;
}

void FakeBaseStationHttp::clear()
{
    _scripts.clear();
    _served.clear();
    _requests.clear();
}

void FakeBaseStationHttp::answerStartRecovery()
{
    answer(QStringLiteral("/events"), json(R"({"events":[]})"));
}

void FakeBaseStationHttp::forgetStartRecovery(StartModel model)
{
    // The recovery's requests, sent in one turn: the status page twice (the base station's
    // presence, the status light), the about page, the event list, and the pairing state where
    // the model has one.
    const QString statusPage = QStringLiteral("/scripts/sableth.cgi");
    (void)TestTimeouts::waitFor(
        [&] {
            // The result of the wait is dropped on purpose: with the network down no requests
            // come, and after 5 seconds the test goes on. Clearing has to follow the wait, since a
            // recovery request arriving later would be logged among the test's own.
            return count(statusPage) >= 2 && count(QStringLiteral("/cfg/about.htm")) >= 1
                && count(QStringLiteral("/events")) >= 1
                && (model != StartModel::WithBluetooth || count(QStringLiteral("/bluetooth")) >= 1);
        },
        5000);
    clear();
}

bool FakeBaseStationHttp::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request seen;
    seen.path = request.url().path();
    seen.query = request.url().query(QUrl::FullyEncoded);
    // "/ulmora.cgi?req=GET&path=/events" gets the key "/events", while "/cfg/about.htm" is its own
    // key.
    seen.key = seen.path == QLatin1String("/ulmora.cgi")
        ? QUrlQuery(request.url()).queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded)
        : seen.path;
    seen.headers = request.headers();
    seen.elapsedMs = _clock.elapsed();
    _requests.append(seen);

    Reply reply = status(404);
    const QList<Reply> replies = _scripts.value(seen.key);
    if (!replies.isEmpty()) {
        const int index = _served.value(seen.key);
        // With two replies scripted, the requests take index 0, then 1, then min(2, 1) = 1 from
        // there on.
        reply = replies.at(qMin(index, int(replies.size()) - 1));
        _served.insert(seen.key, index + 1);
    }
    // The request is already logged and its reply chosen, so a slot that scripts this key anew
    // affects the next request, not this one.
    emit requestReceived();

    QPointer<QTcpSocket> guard(socket);
    // Even a delay of 0 sends from a later turn of the event loop. The reply is captured by value,
    // so clear or a new script during the delay does not change it, and the socket as context
    // cancels the timer if it is destroyed first.
    QTimer::singleShot(reply.delayMs, socket, [guard, reply] {
        if (guard)
            send(guard, reply);
    });
    return true;
}

void FakeBaseStationHttp::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Q_UNUSED(request);
    send(socket, status(404));
}

void FakeBaseStationHttp::send(QTcpSocket *socket, const Reply &reply)
{
    if (reply.kind == Reply::Kind::CloseWithoutAnswer) {
        socket->abort();
        return;
    }
    const bool cutShort = reply.kind == Reply::Kind::Truncated || reply.kind == Reply::Kind::StallAfterHeaders;
    // A cut-short reply with a 20-byte body announces 1020, so the client is still waiting for
    // bytes when the connection closes or stalls.
    const qsizetype announced = cutShort ? reply.body.size() + 1000 : reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (reply.kind == Reply::Kind::StallAfterHeaders)
        return; // the client's deadline has to end this exchange
    socket->write(reply.body);
    // Closes once the queued bytes are written; abort would discard them.
    socket->disconnectFromHost();
}
