#include "network_call/HttpClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <memory>
#include <optional>

QString HttpResponse::text() const
{
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = contentType.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

HttpClient *HttpClient::instance()
{
    static HttpClient *client = new HttpClient;
    return client;
}

HttpClient::HttpClient() : _manager(new QNetworkAccessManager(this))
{
    _manager->setProxyFactory(new LanAwareProxyFactory);
    _manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void HttpClient::addTrustedCertificates(const QList<QSslCertificate> &certificates)
{
    // Adding authorities to a configuration turns off Qt's on-demand loading of the system
    // store, so the system's authorities are carried along explicitly.
    if (_trustedCertificates.isEmpty())
        _trustedCertificates = QSslConfiguration::systemCaCertificates();
    _trustedCertificates.append(certificates);
}

QByteArray HttpClient::encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::prepare(QNetworkRequest &request, const HttpHeaders &headers) const
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Qt inflates a gzip or deflate body on its own thread, out of sight of the body cap; asking
    // for the body as it is keeps what is counted equal to what is held.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (request.url().scheme() == QLatin1String("https") && !_trustedCertificates.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(_trustedCertificates);
        request.setSslConfiguration(configuration);
    }
}

void HttpClient::get(
    const QUrl &url, const HttpHeaders &headers, HttpLimits limits, QObject *context, Callback callback)
{
    QNetworkRequest request(url);
    prepare(request, headers);
    track(_manager->get(request), limits, context, std::move(callback));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields, const HttpHeaders &headers, HttpLimits limits,
    QObject *context, Callback callback)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    prepare(request, headers);
    track(_manager->post(request, encodeForm(fields)), limits, context, std::move(callback));
}

namespace {
// Without a read buffer limit Qt's network thread reads a fast peer as fast as it sends, queueing
// the data for this thread faster than it is taken, and goes on reading after an abort until it
// hears of it. With one, it reads no further ahead of us than this.
constexpr qint64 readAheadBytes = 64 * 1024;

// One request in flight: the body read so far and how the exchange was cut short, if it was.
struct Exchange
{
    QNetworkReply *reply;
    qint64 bodyLimit;
    std::optional<HttpResponse::Outcome> stopped;
    QByteArray body;

    void stop(HttpResponse::Outcome outcome)
    {
        if (stopped)
            return;
        stopped = outcome;
        body.clear();
        reply->abort();
    }

    void checkDeclaredLength()
    {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > bodyLimit)
            stop(HttpResponse::Outcome::TooLarge);
    }

    void readBody()
    {
        while (!stopped && reply->bytesAvailable() > 0) {
            if (body.size() + reply->bytesAvailable() > bodyLimit)
                return stop(HttpResponse::Outcome::TooLarge);
            body += reply->read(readAheadBytes);
        }
    }

    HttpResponse response() const
    {
        HttpResponse response;
        if (stopped) {
            response.outcome = *stopped;
            response.error = *stopped == HttpResponse::Outcome::TimedOut ? QStringLiteral("TimeoutException")
                                                                         : QStringLiteral("response too large");
            return response;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        response.error = reply->errorString();
        if (!status.isValid())
            return response;
        response.outcome = HttpResponse::Outcome::Answered;
        response.status = status.toInt();
        response.body = body;
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        return response;
    }
};
} // namespace

void HttpClient::track(QNetworkReply *reply, HttpLimits limits, QObject *context, Callback callback)
{
    reply->setReadBufferSize(readAheadBytes);
    auto exchange = std::make_shared<Exchange>(Exchange{reply, limits.bodyBytes, std::nullopt, {}});
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;

    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: no request may end before its deadline.
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, reply, [exchange] { exchange->stop(HttpResponse::Outcome::TimedOut); });
    deadline->start(limits.timeoutMs);

    // A declared length over the cap is refused before any of the body is read.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [exchange] { exchange->checkDeclaredLength(); });
    connect(reply, &QNetworkReply::readyRead, reply, [exchange] { exchange->readBody(); });
    connect(reply, &QNetworkReply::finished, reply, [exchange, guard, hasContext, callback = std::move(callback)] {
        exchange->reply->deleteLater();
        exchange->readBody();
        const HttpResponse response = exchange->response();
        if (hasContext && !guard)
            return;
        if (callback)
            callback(response);
    });
}

QList<QNetworkProxy> LanAwareProxyFactory::queryProxy(const QNetworkProxyQuery &query)
{
    if (isLocalHost(query.peerHostName()))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return systemProxyForQuery(query);
}

bool LanAwareProxyFactory::isLocalHost(const QString &host)
{
    QHostAddress address;
    if (!address.setAddress(host))
        return host == QLatin1String("localhost");
    static const QPair<QHostAddress, int> privateRanges[] = {
        {QHostAddress(QStringLiteral("10.0.0.0")), 8},
        {QHostAddress(QStringLiteral("172.16.0.0")), 12},
        {QHostAddress(QStringLiteral("192.168.0.0")), 16},
    };
    if (address.isLoopback() || address.isLinkLocal())
        return true;
    for (const auto &range : privateRanges) {
        if (address.isInSubnet(range))
            return true;
    }
    return false;
}
