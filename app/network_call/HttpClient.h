#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkProxyFactory>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// What came back from one HTTP exchange.
struct HttpResponse
{
    enum class Outcome {
        Answered, // a status line arrived (any status: 3xx redirects are not followed)
        TimedOut, // the whole-request deadline passed
        ConnectionFailed, // refused, reset, host unreachable, TLS failure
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

// The application's one HTTP client. Every request has a deadline on the whole exchange (a
// stalled or trickling server cannot hold it past the deadline), redirects are not followed, and
// bodies are capped; the callback is dropped when its context object is gone.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const HttpResponse &)>;

    static HttpClient *instance();

    void get(const QUrl &url, const HttpHeaders &headers, HttpLimits limits, QObject *context, Callback callback);
    void postForm(const QUrl &url, const FormFields &fields, const HttpHeaders &headers, HttpLimits limits,
        QObject *context, Callback callback);

    // Certificate authorities trusted for HTTPS in addition to the system's.
    void addTrustedCertificates(const QList<QSslCertificate> &certificates);

    static QByteArray encodeForm(const FormFields &fields);

private:
    HttpClient();

    void prepare(QNetworkRequest &request, const HttpHeaders &headers) const;
    void track(QNetworkReply *reply, HttpLimits limits, QObject *context, Callback callback);

    QNetworkAccessManager *_manager;
    // The system's authorities and the added ones; empty until one is added.
    QList<QSslCertificate> _trustedCertificates;
};

// Devices on the school's network are reached directly; other hosts go through the system's
// proxy settings.
class LanAwareProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
    static bool isLocalHost(const QString &host);
};
