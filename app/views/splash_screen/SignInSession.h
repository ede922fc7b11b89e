#pragma once

#include <QString>

// The rule every sign-in path shares for the session it receives: token and user id lose every
// ":", "tokenExpireTime" becomes now plus the token's lifetime, "userId" and then "token" are
// written (in their protected form), and the signed-in flag is set. Neither value is logged.
namespace SignInSession {
enum class Expiry { Renew, Keep };

QString withoutColons(const QString &text);
void store(const QString &token, const QString &userId, Expiry expiry = Expiry::Renew);
} // namespace SignInSession
