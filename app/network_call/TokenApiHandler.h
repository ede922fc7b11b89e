#pragma once

#include "network_call/NetworkApiService.h"

#include <QFuture>
#include <QString>

#include <optional>

// Asks the cloud for a fresh access token and records it with its 30-day lifetime.
class TokenApiHandler
{
public:
    explicit TokenApiHandler(NetworkApiService api = NetworkApiService());

    // Without a user name the session e-mail is used, without a password the empty text.
    // Never fails: on any failure the session token, the stored token and "tokenExpireTime"
    // keep their values. Does nothing when there is neither a user name nor a session e-mail.
    QFuture<void> fetchUserToken(const std::optional<QString> &userName = std::nullopt,
        const std::optional<QString> &password = std::nullopt) const;

private:
    static void takeToken(const QString &answerBody);

    NetworkApiService _api;
};
