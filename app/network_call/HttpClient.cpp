#include "network_call/HttpClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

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
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (request.url().scheme() == QLatin1String("https") && !_trustedCertificates.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(_trustedCertificates);
        request.setSslConfiguration(configuration);
    }
}

void HttpClient::get(const QUrl &url, const HttpHeaders &headers, int timeoutMs, QObject *context, Callback callback)
{
    QNetworkRequest request(url);
    prepare(request, headers);
    track(_manager->get(request), timeoutMs, context, std::move(callback));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields, const HttpHeaders &headers, int timeoutMs,
    QObject *context, Callback callback)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    prepare(request, headers);
    track(_manager->post(request, encodeForm(fields)), timeoutMs, context, std::move(callback));
}

void HttpClient::track(QNetworkReply *reply, int timeoutMs, QObject *context, Callback callback)
{
    struct State
    {
        HttpResponse::Outcome forced = HttpResponse::Outcome::Answered;
        bool forcedSet = false;
        QByteArray body;
    };
    auto state = std::make_shared<State>();
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const qint64 limit = _bodyLimit;

    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: no request may end before its deadline.
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, reply, [reply, state] {
        state->forced = HttpResponse::Outcome::TimedOut;
        state->forcedSet = true;
        reply->abort();
    });
    deadline->start(timeoutMs);

    connect(reply, &QNetworkReply::readyRead, reply, [reply, state, limit] {
        if (state->forcedSet)
            return;
        state->body += reply->readAll();
        if (state->body.size() > limit) {
            state->forced = HttpResponse::Outcome::TooLarge;
            state->forcedSet = true;
            reply->abort();
        }
    });

    connect(reply, &QNetworkReply::finished, reply, [reply, state, guard, hasContext, callback = std::move(callback)] {
        reply->deleteLater();
        if (!state->forcedSet)
            state->body += reply->readAll();
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (state->forcedSet) {
            response.outcome = state->forced;
            response.error = state->forced == HttpResponse::Outcome::TimedOut ? QStringLiteral("TimeoutException")
                                                                              : QStringLiteral("response too large");
        } else if (status.isValid()) {
            response.outcome = HttpResponse::Outcome::Answered;
            response.status = status.toInt();
            response.body = state->body;
            response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            response.error = reply->errorString();
        } else {
            response.outcome = HttpResponse::Outcome::ConnectionFailed;
            response.error = reply->errorString();
        }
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
