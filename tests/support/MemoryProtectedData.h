#pragma once

#include "platform/ProtectedData.h"

// Protection for tests that do not exercise the keyring: a reversible scrambling that never
// leaves the plain text readable in the file.
class MemoryProtectedData : public ProtectedData
{
public:
    bool available = true;
    // What an unavailable protection says of itself.
    Status unavailableAs = Status::Unavailable;

    Status status() override { return available ? Status::Available : unavailableAs; }
    std::optional<QByteArray> protect(const QByteArray &plain) override
    {
        if (!available)
            return std::nullopt;
        return QByteArray("sealed:") + scramble(plain);
    }
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override
    {
        if (!available || !sealed.startsWith("sealed:"))
            return std::nullopt;
        return scramble(sealed.mid(7));
    }

private:
    static QByteArray scramble(QByteArray bytes)
    {
        for (char &byte : bytes)
            byte = char(byte ^ 0x5A);
        return bytes;
    }
};
