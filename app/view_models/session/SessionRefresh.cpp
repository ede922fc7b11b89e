/*
 * Renews the cloud access token and takes the account's profile into the session. Both renewals
 * start at requestToken, which lets callers with the same cloud and credentials share one running
 * request through the process-wide TokenFlight. The answer carries no value: success is judged
 * afterwards from the token the session holds or from its expiry. renewIfExpired then starts
 * fetchProfile, whose future it does not wait for.
 */
#include "view_models/session/SessionRefresh.h"

#include "database/DatabaseHelper.h"
#include "network_call/CloudAccountApi.h"
#include "network_call/TokenApiHandler.h"
#include "network_call/UserDetailsCheck.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/UserProfileSingleton.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QPromise>

#include <memory>
#include <utility>

namespace {
constexpr char profileErrorMessage[] = "Something went Wrong. Please try again!";

// The token request out now: who asks for the same token while it runs (the home screen's start
// and its resume, room selection) gets its answer instead of sending a second request.
struct TokenFlight
{
    // The cloud and the credentials asked with, hashed: no password is kept here.
    QByteArray key;
    // A default-made future counts as finished, so the first request is sent.
    QFuture<void> answer;
    // A profile fetch follows this answer already.
    bool profileFollows = false;
};

TokenFlight &tokenFlight()
{
    static TokenFlight flight;
    return flight;
}
} // namespace

QFuture<void> SessionRefresh::requestToken(
    const std::optional<QString> &userName, const std::optional<QString> &password) const
{
    QCryptographicHash key(QCryptographicHash::Sha256);
    for (const QString &part : {_api.endpoint(QStringLiteral("token")),
             userName.value_or(GetIpAddressFromTextfeild::getEmail()), password.value_or(QString())}) {
        // The zero byte added after each part keeps the parts apart: "ab" with "c" and "a" with
        // "bc" give different keys.
        key.addData(part.toUtf8());
        key.addData(QByteArrayView("\0", 1));
    }
    TokenFlight &flight = tokenFlight();
    // A finished answer is not reused, even for the same key: a later caller wants a fresh token.
    if (!flight.answer.isFinished() && flight.key == key.result())
        return flight.answer;
    // The new record also clears profileFollows, so this token can have its own profile fetch.
    flight = TokenFlight{key.result(), TokenApiHandler(_api).fetchUserToken(userName, password), false};
    return flight.answer;
}

QFuture<bool> SessionRefresh::renewToken(
    QObject *context, const std::optional<QString> &userName, const std::optional<QString> &password) const
{
    // Read before the request goes out, since success is judged by comparing with it.
    const QString before = GetIpAddressFromTextfeild::token();
    return FutureSteps::after(requestToken(userName, password), context, [before](const QFuture<void> &) {
        const QString token = GetIpAddressFromTextfeild::token();
        return !token.isEmpty() && token != before;
    });
}

QFuture<bool> SessionRefresh::renewIfExpired(QObject *context, const ProfileUse &use) const
{
    if (!UserDetailsCheck::isTokenExpired())
        return QtFuture::makeReadyFuture(false);
    // The continuation works on a copy, as this object may be gone when the answer comes.
    const SessionRefresh self = *this;
    const QFuture<void> answer = requestToken(std::nullopt, std::nullopt);
    // One profile fetch for the one token.
    const bool fetchesProfile = !std::exchange(tokenFlight().profileFollows, true);
    // The first caller here on a shared request finds profileFollows false and fetches; the next
    // finds it true and only learns whether a token came.
    return FutureSteps::after(answer, context, [self, context, use, fetchesProfile](const QFuture<void> &) {
        // A refresh that failed leaves the session as it was: no profile fetch with the old token.
        if (UserDetailsCheck::isTokenExpired())
            return false;
        if (fetchesProfile)
            self.fetchProfile(context, use);
        return true;
    });
}

QFuture<UserProfileModel> SessionRefresh::fetchProfile(QObject *context, const ProfileUse &use) const
{
    // Shared because QPromise can only be moved, while both the success and the failure callbacks
    // hold it.
    auto promise = std::make_shared<QPromise<UserProfileModel>>();
    promise->start();
    auto fail = [promise](const std::exception &error) {
        UserProfileSingleton::instance()->setErrorMessage(QString::fromLatin1(profileErrorMessage));
        promise->setException(std::make_exception_ptr(std::runtime_error(error.what())));
        promise->finish();
    };
    FutureSteps::then(
        CloudAccountApi(_api).fetchUserProfile(), context,
        [context, use, promise, fail](const UserProfileModel &profile) {
            const QString email = profile.emailOr(GetIpAddressFromTextfeild::getEmail());
            UserProfileSingleton::instance()->setEmail(email);
            GetIpAddressFromTextfeild::setEmail(email);
            if (use.storesEmail)
                PreferencesStore::holdAppPreferences()->setString(PreferenceKeys::email, email);
            UserProfileSingleton::instance()->setAccountRole(profile.*use.role);
            // The session already has the e-mail and role when the row is written, and keeps them
            // if that write fails.
            FutureSteps::then(
                DatabaseHelper::instance()->insertUpdateProfileData(profile), context,
                [promise, profile] {
                    promise->addResult(profile);
                    promise->finish();
                },
                fail);
        },
        fail);
    return promise->future();
}
