#pragma once

#include "platform/ProtectedData.h"

// Seals secrets with libsodium's secretbox under a random key that lives in the user's Secret
// Service collection (the desktop keyring). Without a reachable Secret Service it reports itself
// unavailable and never touches the disk.
class SecretServiceProtectedData : public ProtectedData
{
public:
    bool isAvailable() override;
    std::optional<QByteArray> protect(const QByteArray &plain) override;
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override;

private:
    bool resolveKey();

    bool _resolved = false;
    QByteArray _key;
};
