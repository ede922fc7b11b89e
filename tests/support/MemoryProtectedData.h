#pragma once

#include "platform/ProtectedData.h"

// Protection for tests that do not exercise the keyring: a reversible scrambling under a key
// that never leaves the plain text readable in the file. A value opens only with the key it was
// sealed with, so a test changes `key` to stand for a keyring whose key was replaced.
class MemoryProtectedData : public ProtectedData
{
public:
    bool available = true;
    // What an unavailable protection says of itself.
    Status unavailableAs = Status::Unavailable;
    QByteArray key = "key-1";
    // False: another key may be locked away, so a value that does not open may later.
    bool everyKey = true;

    Status status() override { return available ? Status::Available : unavailableAs; }
    std::optional<QByteArray> protect(const QByteArray &plain) override
    {
        if (!available)
            return std::nullopt;
        return prefix() + scramble(plain);
    }
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override
    {
        if (!available || !sealed.startsWith(prefix()))
            return std::nullopt;
        return scramble(sealed.mid(prefix().size()));
    }
    bool holdsEveryKey() override { return everyKey; }

private:
    QByteArray prefix() const { return "sealed:" + key + ":"; }
    static QByteArray scramble(QByteArray bytes)
    {
        for (char &byte : bytes)
            byte = char(byte ^ 0x5A);
        return bytes;
    }
};
