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

// The application's one HTTP client. Every request has a deadline on the whole exchange (a
// stalled server cannot hold it past the deadline), redirects are not followed, bodies are
// capped, and the callback is dropped when its context object is gone.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const HttpResponse &)>;

    static constexpr qint64 defaultBodyLimit = 8 * 1024 * 1024;

    static HttpClient *instance();

    void get(const QUrl &url, const HttpHeaders &headers, int timeoutMs, QObject *context, Callback callback);
    void postForm(const QUrl &url, const FormFields &fields, const HttpHeaders &headers, int timeoutMs,
        QObject *context, Callback callback);

    // Certificate authorities trusted for HTTPS in addition to the system's.
    void addTrustedCertificates(const QList<QSslCertificate> &certificates);
    void setBodyLimit(qint64 bytes) { _bodyLimit = bytes; }

    static QByteArray encodeForm(const FormFields &fields);

private:
    HttpClient();

    void prepare(QNetworkRequest &request, const HttpHeaders &headers) const;
    void track(QNetworkReply *reply, int timeoutMs, QObject *context, Callback callback);

    QNetworkAccessManager *_manager;
    // The system's authorities and the added ones; empty until one is added.
    QList<QSslCertificate> _trustedCertificates;
    qint64 _bodyLimit = defaultBodyLimit;
};

// Devices on the school's network are reached directly; other hosts go through the system's
// proxy settings.
class LanAwareProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
    static bool isLocalHost(const QString &host);
};
