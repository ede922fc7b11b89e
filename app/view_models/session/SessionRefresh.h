#pragma once

#include "model_Class/UserProfileModel.h"
#include "network_call/NetworkApiService.h"

#include <QFuture>
#include <QString>

#include <optional>

class QObject;

// The cloud side of a session that the home screen, room selection and the QR sign-in share:
// a new access token, and the account's profile taken into the session. Continuations belong to
// the caller's context object and stop with it.
class SessionRefresh
{
public:
    // What a profile fetch does besides the e-mail and the stored row.
    struct ProfileUse
    {
        // The record's numeric role that becomes the role text.
        std::optional<int> UserProfileModel::*role = &UserProfileModel::memberRole;
        // The e-mail is also written to the preference "email".
        bool storesEmail = false;
    };

    explicit SessionRefresh(NetworkApiService api = NetworkApiService()) : _api(std::move(api)) { }

    // Asks for a new token (for the session e-mail, or the given credentials) and completes with
    // whether the session holds a new one afterwards: present, and other than before. Never fails.
    // While a request for the same token is out, its answer is awaited instead of a second one.
    QFuture<bool> renewToken(QObject *context, const std::optional<QString> &userName = std::nullopt,
        const std::optional<QString> &password = std::nullopt) const;

    // When the stored token has expired: a new one, and when that arrived the profile (its
    // failure is the profile holder's error message). Completes with whether a token arrived,
    // before the profile; at once with false while the token is valid.
    QFuture<bool> renewIfExpired(QObject *context, const ProfileUse &use) const;

    // The signed-in account's profile: its e-mail (a profile without one keeps the session's)
    // into the profile holder and the session, its role, and its stored row. Completes with the
    // profile once the row is stored; any failure sets the profile holder's error message and
    // fails the future.
    QFuture<UserProfileModel> fetchProfile(QObject *context, const ProfileUse &use) const;

private:
    // One token request in flight at a time for the same cloud and credentials.
    QFuture<void> requestToken(const std::optional<QString> &userName, const std::optional<QString> &password) const;

    NetworkApiService _api;
};
