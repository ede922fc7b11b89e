/*
 * Serves one scripted answer per path over TLS and logs the requests in order of arrival.
 * handleRequest records the parsed request, looks up the answer for its path, writes it at once or
 * after a delay, and then emits requestReceived. An answer stays in force until setAnswer replaces
 * it, so repeated requests get the same one. The constructor installs the certificate and key, so
 * the later listen opens a TLS port.
 */
#include "FakeCloud.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    default:
        return "OTHER";
    }
}

// Content-Length covers the whole body even when the body is held back, so the client knows after
// the headers that bytes are still due.
QByteArray statusAndHeaders(const FakeCloud::Answer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Scripted")
        + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    return head + "\r\n";
}
} // namespace

// An absent header gives nullopt and a header without a value gives an empty array, so a test can
// tell them apart.
std::optional<QByteArray> FakeCloud::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Names must match exactly, and the first of repeated fields wins; the others remain in form.
std::optional<QString> FakeCloud::Request::field(const QString &name) const
{
    for (const auto &[key, value] : form) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

FakeCloud::FakeCloud(const CloudTestPki &pki, QObject *parent) : QAbstractHttpServer(parent)
{
    sslSetup(pki.serverCertificate, pki.serverKey);
}

bool FakeCloud::listen(const QHostAddress &address, quint16 port)
{
    _address = address;
    // Keeps the port really bound, which baseUrl needs when port 0 was asked for; 0 here means
    // that listening failed.
    _port = QAbstractHttpServer::listen(address, port);
    return _port != 0;
}

QString FakeCloud::baseUrl() const
{
    return QStringLiteral("https://%1:%2").arg(_address.toString()).arg(_port);
}

void FakeCloud::setAnswer(const QString &path, const Answer &answer)
{
    _answers.insert(path, answer);
}

FakeCloud::Answer FakeCloud::json(const QByteArray &body, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

QList<FakeCloud::Request> FakeCloud::requestsTo(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : _requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

QList<QPair<QString, QString>> FakeCloud::parseForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    // Splitting an empty array yields one empty part, which would show up as a field without a
    // name.
    if (body.isEmpty())
        return fields;
    // Decoding comes after the split at '&' and '=', so escaped ones stay inside their value. Plus
    // signs are replaced before the percent escapes: "a+b%2Bc" becomes "a b+c", while the other
    // order would lose the real plus.
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // A part without '=' is a name with an empty value; "a=b=c" splits at the first '=' into
        // "a" and "b=c".
        fields.append(equals < 0 ? qMakePair(decode(pair), QString())
                                 : qMakePair(decode(pair.left(equals)), decode(pair.mid(equals + 1))));
    }
    return fields;
}

bool FakeCloud::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The body is parsed as a form whatever its content type, and the raw bytes are kept beside it
    // for tests of other formats.
    Request recorded{request.url().path(), methodName(request.method()), parseForm(request.body()), request.headers(),
        request.body()};
    _requests.append(recorded);

    Answer answer = _answers.value(recorded.path, Answer{404, {}, {}, 0, false});
    const QByteArray head = statusAndHeaders(answer);
    QPointer<QTcpSocket> peer(socket);
    // Written by hand rather than through a responder so that an answer can be held back past
    // the client's deadline; a client that gave up has closed the socket by then.
    if (answer.delayMs <= 0) {
        socket->write(head + answer.body);
    } else if (answer.bodyAfterDelay) {
        socket->write(head);
        // The timer belongs to the server, not the socket, so it can fire after the socket is
        // deleted; the guarded pointer catches that.
        QTimer::singleShot(answer.delayMs, this, [peer, body = answer.body] {
            if (peer)
                peer->write(body);
        });
    } else {
        QTimer::singleShot(answer.delayMs, this, [peer, whole = head + answer.body] {
            if (peer)
                peer->write(whole);
        });
    }
    // For a delayed answer this comes before the delayed part is written, so a test can act while
    // the client still waits.
    emit requestReceived(recorded.path);
    return true;
}

// Nothing is left to answer here, since handleRequest claims each request by returning true.
void FakeCloud::missingHandler(const QHttpServerRequest &, QTcpSocket *) { }
