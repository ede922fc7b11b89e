#pragma once

#include <QByteArray>

#include <optional>

// Per-user protection of secrets kept in the preferences ("token", "userId").
class ProtectedData
{
public:
    virtual ~ProtectedData() = default;

    // False when no protection is reachable on this machine; secrets then stay in memory only.
    virtual bool isAvailable() = 0;
    virtual std::optional<QByteArray> protect(const QByteArray &plain) = 0;
    virtual std::optional<QByteArray> unprotect(const QByteArray &sealed) = 0;
};
