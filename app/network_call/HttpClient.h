#pragma once

#include "network_call/HttpExchange.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxyFactory>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <functional>

class CurlMultiDriver;

// The application's one HTTP client. Every request has a deadline on the whole exchange, in every
// phase (connect, head, interim answers, body: a stalled, endless or trickling server cannot hold
// it past the deadline); the head and the body are capped, redirects are not followed, and one
// bad peer never delays requests to others. The callback is dropped when its context object is
// gone.
//
// The transport is libcurl's multi interface on this thread's event loop. Qt 6.4's network
// access manager cannot be bounded so: it reads an answer's head without a cap, a byte at a
// time, on the one thread that serves all its requests, so an endless head, interim answers or
// chunk-size line hold a core and every other request, and can outlast the deadline.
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

    void start(HttpRequest request, QObject *context, Callback callback);
    void beginWaiting();

    CurlMultiDriver *_transport;
    // The requests made while libcurl was being loaded ahead, begun once it is there.
    QList<std::function<void()>> _untilLoaded;
    // The system's authorities and the added ones, as PEM; empty until one is added.
    QByteArray _trustedAuthorities;
};

// Devices on the school's network are reached directly; other hosts go through the system's
// proxy settings.
class LanAwareProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
    static bool isLocalHost(const QString &host);
};
