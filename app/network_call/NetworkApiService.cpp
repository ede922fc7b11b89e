/*
 * Sends form POSTs to the cloud API through HttpClient and reports each outcome as a QFuture.
 * postData() loads the deployment's extra authority, checks address and token, and then posts; the
 * answer's callback lets failureOf() judge the exchange and settles the promise with the body text
 * or a NetworkApiException. Input that fails the checks comes back as an already failed future, so
 * callers handle both kinds of failure the same way.
 */
#include "network_call/NetworkApiService.h"

#include "network_call/NetworkApiException.h"
#include "settings/AppSettings.h"
#include "utilities/AppLog.h"

#include <QPromise>
#include <QSslCertificate>
#include <QUrl>

#include <memory>

namespace {
const QString statusPrefix = QStringLiteral("Error occured while Communication with Server with StatusCode : ");
const QString timeoutMessage = QStringLiteral("Error occured while Communication with Server with TimeoutException ");

NetworkApiService::Failure otherError(const QString &text)
{
    return {statusPrefix + text, QStringLiteral("Exception ") + text};
}

// A deployment may trust one more certificate authority for the cloud API (a school's TLS
// inspection proxy, or the test build's own); loaded once, on the first cloud request.
void loadDeploymentAuthority()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before the file is read, so an empty path or an unreadable file is not tried again on
    // the next request.
    loaded = true;
    const QString path = QString::fromUtf8(AppSettings::trustedCaFile);
    if (path.isEmpty())
        return;
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
    // Not fatal: requests go on without the extra authority.
    if (authorities.isEmpty()) {
        AppLog::diagnostic(QStringLiteral("No certificate authority could be read from ") + path);
        return;
    }
    HttpClient::instance()->addTrustedCertificates(authorities);
}

// A header value with a line break would let a crafted token add headers of its own.
bool isHeaderSafe(const QString &value)
{
    // Refuses the control characters below 0x20, tab included, and 0x7f. An empty value passes,
    // which the token request relies on.
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QFuture<QString> failedFuture(const NetworkApiService::Failure &failure)
{
    AppLog::print(failure.logLine);
    QPromise<QString> promise;
    // The future shares the promise's state, so it keeps the exception after the local promise is
    // gone.
    QFuture<QString> future = promise.future();
    promise.start();
    promise.setException(std::make_exception_ptr(NetworkApiException(failure.message)));
    promise.finish();
    return future;
}
} // namespace

NetworkApiService::NetworkApiService(QString apiBase, int timeoutMs)
    : _apiBase(std::move(apiBase)), _timeoutMs(timeoutMs)
{
    // Removes every trailing slash, because endpoint() adds its own: a base ending in "//" gives
    // the same addresses as one without.
    while (_apiBase.endsWith(QLatin1Char('/')))
        _apiBase.chop(1);
}

QString NetworkApiService::defaultApiBase()
{
    return QString::fromUtf8(AppSettings::cloudApiHost);
}

QString NetworkApiService::endpoint(const QString &path) const
{
    // The path comes without a leading slash: "token" gives "/WendroWebApi/token" after the base.
    return _apiBase + QLatin1String("/WendroWebApi/") + path;
}

QFuture<QString> NetworkApiService::postData(const FormFields &body, const QString &url, const QString &token) const
{
    // Has to come before the post, since HttpClient copies the authorities into a request as it
    // starts.
    loadDeploymentAuthority();
    // Strict mode makes a malformed address invalid, where the tolerant default would try to
    // repair it.
    const QUrl target(url, QUrl::StrictMode);
    // Passwords and tokens travel in these requests: never in the clear.
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        return failedFuture(otherError(QStringLiteral("Invalid cloud API address")));
    if (!isHeaderSafe(token))
        return failedFuture(otherError(QStringLiteral("Invalid token")));

    // QPromise can only be moved, while the callback's std::function needs something copyable,
    // hence the shared pointer.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    const HttpHeaders headers{{QByteArrayLiteral("Authorization"), QByteArrayLiteral("bearer ") + token.toUtf8()}};
    // No context object is given: if one were destroyed, the callback would be dropped and the
    // promise never settled by it.
    HttpClient::instance()->postForm(target, body, headers, {_timeoutMs, HttpBodyLimit::cloudAnswer}, nullptr,
        [promise](const HttpResponse &response) {
            if (const std::optional<Failure> failure = failureOf(response)) {
                if (!failure->logLine.isEmpty())
                    AppLog::print(failure->logLine);
                promise->setException(std::make_exception_ptr(NetworkApiException(failure->message)));
            } else {
                promise->addResult(response.text());
            }
            promise->finish();
        });
    return future;
}

std::optional<NetworkApiService::Failure> NetworkApiService::failureOf(const HttpResponse &response)
{
    switch (response.outcome) {
    case HttpResponse::Outcome::Answered:
        if (response.status == 200)
            return std::nullopt;
        // Any status but 200 is a failure, 204 and redirects included; a 404 gives the prefix
        // followed by "404" and no log line.
        return Failure{statusPrefix + QString::number(response.status), {}};
    case HttpResponse::Outcome::TimedOut:
        return Failure{timeoutMessage, QStringLiteral("TimeoutException")};
    case HttpResponse::Outcome::ConnectionFailed:
        // The transport's error text takes the place of the status number.
        return Failure{statusPrefix + response.error, {}};
    case HttpResponse::Outcome::TooLarge:
        break;
    }
    // Reached for TooLarge, which unlike a connection failure also gets a log line.
    return otherError(response.error);
}
