/*
 * Judges whether the stored cloud token has run out and makes the expiry text that is judged
 * later.
 */
#include "network_call/UserDetailsCheck.h"

#include "utilities/PreferencesStore.h"

bool UserDetailsCheck::isTokenExpired()
{
    // A preference that was never stored becomes an empty text, which counts as expired.
    const QString stored = PreferencesStore::instance()->getString(PreferenceKeys::tokenExpireTime).value_or(QString());
    return isExpiredAt(stored, QDateTime::currentDateTime());
}

bool UserDetailsCheck::isExpiredAt(const QString &storedExpiry, const QDateTime &now)
{
    if (storedExpiry.isEmpty())
        return true;
    // A text without a zone reads as local time; one with a zone keeps it.
    const QDateTime expiry = QDateTime::fromString(storedExpiry, Qt::ISODateWithMs);
    return !expiry.isValid() || !(expiry > now);
}

QString UserDetailsCheck::expiryTextFor(const QDateTime &receivedAt)
{
    // Local time comes first because the text carries no zone and is read back as local.
    return receivedAt.toLocalTime().addSecs(tokenLifetimeSeconds).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}
