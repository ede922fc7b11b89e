#pragma once

#include "platform/ProtectedData.h"

#include <QByteArray>
#include <QDeadlineTimer>

// Seals secrets with libsodium's secretbox under a random key that lives in the user's Secret
// Service collection (the desktop keyring). Without a reachable Secret Service it reports itself
// unavailable, and with a locked keyring locked; it never asks the user to unlock one (nobody may
// be there to answer) and never touches the disk. The keyring is asked again at every step, as it
// may change while the program runs (its items deleted, its collection locked or deleted, the
// service gone): a value is sealed only with a key the keyring holds at that moment, and where it
// holds none, a new key is stored in it first. Each call to it has a time to answer in; one that
// does not leaves the keyring unasked for a while, so that a keyring that hangs costs the program
// that time once, not at every step.
class SecretServiceProtectedData : public ProtectedData
{
public:
    Status status() override;
    std::optional<QByteArray> protect(const QByteArray &plain) override;
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override;
    QList<std::optional<QByteArray>> unprotectEach(const QList<QByteArray> &sealed) override;
    bool holdsEveryKey() override;

    // Looks the keys up on the calling thread (a worker: it may wait for the service) for the
    // first values to open, at a start that will open them at once. That opening (one value, or
    // the values of one unprotectEach()) takes this answer instead of asking again, waiting for
    // it for at most the time to answer in (past that, the keyring is taken for silent); every
    // later step asks the keyring as usual. Starts no service, makes no key.
    static void lookUpAhead();

private:
    // The key that sealed last, which seals on while the keyring still holds it (where two
    // starts each made one, the keyring holds both).
    QByteArray _sealingKey;
    // Expired unless the keyring is left alone after a call it did not answer in time.
    QDeadlineTimer _silence;
};
