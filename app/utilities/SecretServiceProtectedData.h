#pragma once

#include "platform/ProtectedData.h"

#include <QByteArray>
#include <QList>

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
    bool holdsEveryKey() override;

private:
    Status resolveKeys();

    std::optional<Status> _status;
    // Every key found, the one that seals first; a new one when there was none.
    QList<QByteArray> _keys;
    bool _someKeyLocked = false;
};
