#pragma once

#include "platform/ProtectedData.h"

// Seals secrets with libsodium's secretbox under a random key that lives in the user's Secret
// Service collection (the desktop keyring). Without a reachable Secret Service it reports itself
// unavailable, and with a locked keyring locked; it never asks the user to unlock one (nobody may
// be there to answer) and never touches the disk.
class SecretServiceProtectedData : public ProtectedData
{
public:
    Status status() override;
    std::optional<QByteArray> protect(const QByteArray &plain) override;
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override;

private:
    Status resolveKey();

    std::optional<Status> _status;
    QByteArray _key;
};
