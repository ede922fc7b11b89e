#include "view_models/session/SessionRefresh.h"

#include "database/DatabaseHelper.h"
#include "network_call/CloudAccountApi.h"
#include "network_call/TokenApiHandler.h"
#include "network_call/UserDetailsCheck.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/UserProfileSingleton.h"

#include <QPromise>

#include <memory>

namespace {
constexpr char profileErrorMessage[] = "Something went Wrong. Please try again!";
} // namespace

QFuture<bool> SessionRefresh::renewToken(
    QObject *context, const std::optional<QString> &userName, const std::optional<QString> &password) const
{
    const QString before = GetIpAddressFromTextfeild::token();
    return FutureSteps::after(
        TokenApiHandler(_api).fetchUserToken(userName, password), context, [before](const QFuture<void> &) {
            const QString token = GetIpAddressFromTextfeild::token();
            return !token.isEmpty() && token != before;
        });
}

QFuture<bool> SessionRefresh::renewIfExpired(QObject *context, const ProfileUse &use) const
{
    if (!UserDetailsCheck::isTokenExpired())
        return QtFuture::makeReadyFuture(false);
    const SessionRefresh self = *this;
    return FutureSteps::after(
        TokenApiHandler(_api).fetchUserToken(), context, [self, context, use](const QFuture<void> &) {
            // A refresh that failed leaves the session as it was: no profile fetch with the old
            // token.
            if (UserDetailsCheck::isTokenExpired())
                return false;
            self.fetchProfile(context, use);
            return true;
        });
}

QFuture<UserProfileModel> SessionRefresh::fetchProfile(QObject *context, const ProfileUse &use) const
{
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
                PreferencesStore::holdAppPreferences()->setString(QStringLiteral("email"), email);
            UserProfileSingleton::instance()->setAccountRole(profile.*use.role);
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
