/*
 * Requests an access token from the cloud and records it. fetchUserToken() posts a password-grant
 * form and passes the answer to takeToken(), which updates the session, the stored token and its
 * expiry text. Failures are swallowed at the end of the chain, so a completed future does not tell
 * whether a token came.
 */
#include "network_call/TokenApiHandler.h"

#include "model_Class/CloudAnswerReader.h"
#include "model_Class/UserTokenInfo.h"
#include "network_call/SharedPreferencesUtilities.h"
#include "network_call/UserDetailsCheck.h"
#include "settings/AppSettings.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"

#include <QDateTime>

TokenApiHandler::TokenApiHandler(NetworkApiService api) : _api(std::move(api)) { }

QFuture<void> TokenApiHandler::fetchUserToken(
    const std::optional<QString> &userName, const std::optional<QString> &password) const
{
    const QString email = GetIpAddressFromTextfeild::getEmail();
    if (email.isEmpty() && userName.value_or(QString()).isEmpty())
        return QtFuture::makeReadyFuture();

    const FormFields fields{
        {QStringLiteral("username"), userName.value_or(email)},
        {QStringLiteral("password"), password.value_or(QString())},
        {QStringLiteral("grant_type"), QStringLiteral("password")},
        {QStringLiteral("anonymous_User"), QStringLiteral("true")},
        {QStringLiteral("pin"), QString::fromUtf8(AppSettings::tokenRequestPin)},
    };
    // No token is needed to ask for one, so an empty text is passed. The failure handler comes
    // last, so it also catches an exception thrown in takeToken().
    return _api.postData(fields, _api.endpoint(QStringLiteral("token")), QString())
        .then([](const QString &body) { takeToken(body); })
        .onFailed([] {});
}

void TokenApiHandler::takeToken(const QString &answerBody)
{
    const std::optional<UserTokenInfo> info = CloudAnswerReader::read<UserTokenInfo>(answerBody);
    // An answer without a token is no new session: the current one stays as it is.
    if (!info || info->accessToken.isEmpty())
        return;
    GetIpAddressFromTextfeild::setToken(info->accessToken);
    PreferencesStore::instance()->setString(PreferenceKeys::token, info->accessToken);
    // The expiry is worked out from the local clock on arrival, not from the answer.
    SharedPreferencesUtilities().saveDataInPreference(UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()));
}
