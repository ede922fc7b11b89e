/*
 * Builds HTTP requests and hands them to the libcurl driver, each as a CurlTransfer. Both get()
 * and postForm() end in start(), which adds the authorities and the proxy, fixes the deadline, and
 * then either begins the request or queues it until libcurl is loaded; beginWaiting() empties that
 * queue. Authorities are copied into a request when it starts, so ones added later reach only
 * later requests. The proxy choice goes through LanAwareProxyFactory, which keeps local addresses
 * off the system's proxy.
 */
#include "network_call/HttpClient.h"

#include "network_call/CurlLibrary.h"
#include "network_call/CurlMultiDriver.h"
#include "network_call/CurlTransfer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>
#include <utility>

HttpClient *HttpClient::instance()
{
    static HttpClient *client = new HttpClient;
    return client;
}

HttpClient::HttpClient() : _transport(new CurlMultiDriver(this)) { }

void HttpClient::addTrustedCertificates(const QList<QSslCertificate> &certificates)
{
    // Naming authorities of one's own replaces the system's, so those are carried along.
    if (_trustedAuthorities.isEmpty()) {
        // The emptiness test limits this to the first addition; later calls just append their own.
        for (const QSslCertificate &certificate : QSslConfiguration::systemCaCertificates())
            _trustedAuthorities += certificate.toPem();
    }
    for (const QSslCertificate &certificate : certificates)
        _trustedAuthorities += certificate.toPem();
}

QByteArray HttpClient::encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Name and value are encoded apart, so separators inside them stay data: the field "a b"
        // with the value "1&2" becomes a%20b=1%262.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::get(
    const QUrl &url, const HttpHeaders &headers, HttpLimits limits, QObject *context, Callback callback)
{
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    request.limits = limits;
    start(std::move(request), context, std::move(callback));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields, const HttpHeaders &headers, HttpLimits limits,
    QObject *context, Callback callback)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = encodeForm(fields);
    request.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")}};
    // The caller's headers are appended, not merged: a Content-Type among them would stand beside
    // the one above, not replace it.
    request.headers += headers;
    request.limits = limits;
    start(std::move(request), context, std::move(callback));
}

namespace {
// How libcurl names the proxy that the system's settings give for the URL; empty for none.
void chooseProxy(HttpRequest &request)
{
    LanAwareProxyFactory factory;
    const QList<QNetworkProxy> proxies = factory.queryProxy(QNetworkProxyQuery(request.url));
    // Only the first proxy offered is used, and an empty list counts as no proxy.
    const QNetworkProxy proxy = proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    QByteArray scheme;
    switch (proxy.type()) {
    case QNetworkProxy::HttpProxy:
        scheme = "http";
        break;
    case QNetworkProxy::Socks5Proxy:
        // With socks5h the proxy resolves the host name; with plain socks5 libcurl would resolve
        // it on this machine.
        scheme = "socks5h";
        break;
    default:
        // NoProxy and the types not handled here leave request.proxy empty, which means a direct
        // connection.
        return;
    }
    QUrl address;
    address.setScheme(QString::fromLatin1(scheme));
    address.setHost(proxy.hostName());
    address.setPort(proxy.port());
    request.proxy = address.toEncoded();
    request.proxyUser = proxy.user().toUtf8();
    request.proxyPassword = proxy.password().toUtf8();
}
} // namespace

void HttpClient::start(HttpRequest request, QObject *context, Callback callback)
{
    if (request.url.scheme() == QLatin1String("https"))
        request.trustedAuthorities = _trustedAuthorities;
    chooseProxy(request);
    // A null context and a destroyed one both read as null through the guard, so hasContext tells
    // them apart: without a context the callback is delivered, with a destroyed one it is dropped.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The deadline is the whole exchange's as the caller sees it, time waited for libcurl included.
    const QDeadlineTimer deadline(qMax(1, request.limits.timeoutMs), Qt::PreciseTimer);
    auto begin
        = [this, request = std::move(request), deadline, guard, hasContext, callback = std::move(callback)]() mutable {
              // A request with a 20000 ms limit that waited 3000 ms in the queue starts with 17000
              // ms. One whose time is already spent still gets 1 ms, so the limit stays positive.
              request.limits.timeoutMs = int(qMax<qint64>(1, deadline.remainingTime()));
              _transport->start(
                  std::make_unique<CurlTransfer>(request, [guard, hasContext, callback](const HttpResponse &response) {
                      if (hasContext && !guard)
                          return;
                      if (callback)
                          callback(response);
                  }));
          };
    // While a worker loads libcurl ahead, requests begin once it is there, in the order they
    // came, and this thread goes on meanwhile instead of waiting for the load. The client lives
    // as long as the program, so the load's end may post to it.
    if (!_untilLoaded.isEmpty() || CurlLibrary::whileLoading([this] {
            // Queued, so the waiting requests begin on the client's thread and not inside the
            // loader's notification.
            QMetaObject::invokeMethod(this, &HttpClient::beginWaiting, Qt::QueuedConnection);
        })) {
        // A queue that is not empty is reason enough to wait, even if the load has just ended:
        // otherwise a new request could overtake those whose beginWaiting() is still pending. It
        // also means one notification is asked for per batch.
        _untilLoaded.append(std::move(begin));
        return;
    }
    begin();
}

void HttpClient::beginWaiting()
{
    // The member is emptied before the first request begins, so the loop runs over a list of its
    // own that nothing can append to.
    for (const std::function<void()> &begin : std::exchange(_untilLoaded, {}))
        begin();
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
    // Names are not resolved: apart from "localhost", a host name counts as remote even if it
    // stands for a private address.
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
