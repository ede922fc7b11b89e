/*
 * Writes a completed sign-in to the process-wide session and to the preferences, with colons
 * removed from both values. The login flag is set last, once the token and user id are in place.
 */
#include "views/splash_screen/SignInSession.h"

#include "network_call/SharedPreferencesUtilities.h"
#include "network_call/UserDetailsCheck.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "views/splash_screen/SplashScreenController.h"

#include <QDateTime>

QString SignInSession::withoutColons(const QString &text)
{
    // Works on a copy, since remove changes the string in place: "12:34" gives "1234".
    return QString(text).remove(QLatin1Char(':'));
}

void SignInSession::store(const QString &token, const QString &userId, Expiry expiry)
{
    using Session = GetIpAddressFromTextfeild;
    Session::setToken(withoutColons(token));
    // Without Renew, this step leaves the stored expiry untouched.
    if (expiry == Expiry::Renew)
        SharedPreferencesUtilities().saveDataInPreference(
            UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()));
    Session::setUserId(withoutColons(userId));
    PreferencesStore *prefs = PreferencesStore::instance();
    prefs->setString(PreferenceKeys::userId, Session::userId());
    prefs->setString(PreferenceKeys::token, Session::token());
    SplashScreenController::setIsLogin(true);
}
