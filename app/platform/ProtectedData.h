#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Per-user protection of secrets kept in the preferences ("token", "userId").
class ProtectedData
{
public:
    enum class Status {
        Available,
        // The protection is there but locked: what it sealed cannot be opened now.
        Locked,
        // No protection is reachable on this machine.
        Unavailable,
    };

    virtual ~ProtectedData() = default;

    // Anything but Available: secrets then stay in memory only.
    virtual Status status() = 0;
    bool isAvailable() { return status() == Status::Available; }
    // Sealed with a key the protection holds at this moment (one made and kept first where it holds
    // none); nothing when none can be had now.
    virtual std::optional<QByteArray> protect(const QByteArray &plain) = 0;
    virtual std::optional<QByteArray> unprotect(const QByteArray &sealed) = 0;
    // The values that one step opens together (the preferences file as it is read), each as
    // unprotect() opens it, in their order; a protection that asks a service for its keys asks
    // once for all of them.
    virtual QList<std::optional<QByteArray>> unprotectEach(const QList<QByteArray> &sealed)
    {
        QList<std::optional<QByteArray>> plain;
        plain.reserve(sealed.size());
        for (const QByteArray &value : sealed)
            plain.append(unprotect(value));
        return plain;
    }
    // Whether, while available, every key that can have sealed a value is at hand, so that a value
    // that does not open now never will (its key is gone). False while some key is locked away.
    virtual bool holdsEveryKey() { return true; }
};
