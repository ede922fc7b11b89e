#pragma once

#include <QDateTime>
#include <QString>

// The lifetime of the cloud token: valid for 30 days from the moment it was received, as the
// preference "tokenExpireTime" records.
class UserDetailsCheck
{
public:
    static constexpr qint64 tokenLifetimeSeconds = 2'592'000;

    // Expired unless "tokenExpireTime" holds a date-time strictly after now.
    static bool isTokenExpired();
    static bool isExpiredAt(const QString &storedExpiry, const QDateTime &now);

    // The local time of receivedAt plus the lifetime, in extended ISO 8601 with milliseconds
    // and no zone designator ("2026-01-31T08:15:00.250").
    static QString expiryTextFor(const QDateTime &receivedAt);
};
