#pragma once

#include "network_call/HttpClient.h"
#include "network_call/NetworkCallTimings.h"

#include <QFuture>
#include <QString>

#include <optional>

// The one transport of the cloud account API: a form POST over HTTPS with the bearer header,
// a deadline on the whole exchange and no retry. Created freely by each caller.
class NetworkApiService
{
public:
    // How a finished exchange failed: the message of the failure, and the line written to
    // standard output (empty: none).
    struct Failure
    {
        QString message;
        QString logLine;

        bool operator==(const Failure &) const = default;
    };

    // The base is the deployment's cloud API address unless a test gives its own fake's.
    explicit NetworkApiService(
        QString apiBase = defaultApiBase(), int timeoutMs = NetworkCallTimings::current().cloudRequestTimeoutMs);

    static QString defaultApiBase();

    // The address of one call: the base, "/WendroWebApi/" and the call's path.
    QString endpoint(const QString &path) const;
    int timeoutMs() const { return _timeoutMs; }

    // Completes with the body text of a 200 answer, or fails with a NetworkApiException.
    QFuture<QString> postData(const FormFields &body, const QString &url, const QString &token) const;

    // None for a 200 answer.
    static std::optional<Failure> failureOf(const HttpResponse &response);

private:
    QString _apiBase;
    int _timeoutMs;
};
