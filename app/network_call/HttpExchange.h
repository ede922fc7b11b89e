#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// What came back from one HTTP exchange.
struct HttpResponse
{
    enum class Outcome {
        Answered, // a status line arrived (any status: 3xx redirects are not followed)
        TimedOut, // the whole-request deadline passed
        ConnectionFailed, // refused, reset, host unreachable, TLS failure, a head over its caps
        TooLarge, // the body grew past the limit and was cut off
    };

    Outcome outcome = Outcome::ConnectionFailed;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QString error;

    bool isOk() const { return outcome == Outcome::Answered && status == 200; }
    // The body as text: by the charset the Content-Type names, UTF-8 when it names none.
    QString text() const;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
using FormFields = QList<QPair<QString, QString>>;

// The largest body taken of each kind of answer, far above any real one: a peer that sends more
// (or announces more) is cut off, so a faulty or hostile server cannot fill the memory.
namespace HttpBodyLimit {
// The base station's status and about pages and its locate answer, the campus status document,
// the camera's login page: a few kilobytes each.
inline constexpr qint64 page = 256 * 1024;
// The base station's JSON documents (events, microphones, options, buttons, device information,
// Bluetooth, light feedback): tens of kilobytes for a full classroom.
inline constexpr qint64 deviceDocument = 1024 * 1024;
// The cloud account API's answers; the largest is an account's schools and rooms with their devices.
inline constexpr qint64 cloudAnswer = 8 * 1024 * 1024;
} // namespace HttpBodyLimit

// What one request may take: the deadline on the whole exchange and the body cap.
struct HttpLimits
{
    int timeoutMs;
    qint64 bodyBytes;
};

// One request as the transport carries it out.
struct HttpRequest
{
    enum class Method { Get, Post };

    Method method = Method::Get;
    QUrl url;
    // What a POST sends.
    QByteArray body;
    HttpHeaders headers;
    HttpLimits limits{};
    // The authorities trusted for HTTPS, as PEM; empty: the system's.
    QByteArray trustedAuthorities;
    // The proxy to go through ("http://host:port"); empty: none.
    QByteArray proxy;
    QByteArray proxyUser;
    QByteArray proxyPassword;
};
