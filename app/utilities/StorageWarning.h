#pragma once

#include <QString>

// Tells the user that settings or stored data cannot be kept: each problem as a line on standard
// output, and the message bar of its kind once per run, as soon as the window shows its pages.
// Bars held back until then come one after the other. Callable from any thread.
namespace StorageWarning {
enum class Problem {
    // A write of the preferences or of the local database failed.
    NotSaved,
    // The first start's rows could not be written; the next start tries again.
    SeedingPostponed,
    // The keyring holds the key of the saved sign-in but is locked.
    KeyringLocked,
    // No keyring can be reached.
    KeyringUnavailable,
    // The keyring is open but holds no key that opens the saved sign-in (its item was deleted,
    // or the keyring was reset): the sign-in is gone for good.
    SignInUnreadable,
    // A new sign-in cannot be sealed now, as the keyring is locked: it is kept for the run.
    NewSignInKeyringLocked,
    // A new sign-in cannot be sealed now: no keyring can be reached, or none takes a key (its
    // collection is gone). It is kept for the run.
    NewSignInNotSealed,
    // The local database is of a newer version than the program knows; it is left as it is.
    DatabaseNewer,
    // Another program holds the local database's lock; what it holds shows once the lock ends.
    DatabaseBusy,
    // The preferences file or the local database could not be read as the program's own (damaged,
    // another program's) and was kept aside under a dated name; a fresh one takes its place.
    DataSetAside,
};

inline constexpr const char *message = "Settings cannot be saved. Changes will be lost when the program closes.";
inline constexpr const char *seedingMessage
    = "The background pictures and camera presets cannot be set up now; they will be at the next start.";
inline constexpr const char *keyringLockedMessage
    = "The keyring is locked, so the saved sign-in cannot be read. Unlock the keyring and start the program again "
      "to use it; a new sign-in is kept until the program closes.";
inline constexpr const char *keyringUnavailableMessage
    = "No keyring is available, so the saved sign-in cannot be read. A new sign-in is kept until the program closes.";
inline constexpr const char *signInUnreadableMessage = "The saved sign-in could not be read; please sign in again";
inline constexpr const char *newSignInKeyringLockedMessage
    = "The keyring is locked, so the sign-in is kept only until the program closes. Unlock the keyring and sign in "
      "again to keep it.";
inline constexpr const char *newSignInNotSealedMessage
    = "The keyring cannot keep the sign-in, so it is kept only until the program closes.";
inline constexpr const char *databaseNewerMessage
    = "The local database was made by a newer version of the program and is left as it is; background pictures and "
      "camera presets may be missing in this version.";
inline constexpr const char *dataSetAsideMessage
    = "The local data could not be read and was set aside; the program starts with fresh data.";
inline constexpr const char *databaseBusyMessage
    = "The local database is in use by another program; the background pictures show once it is free.";

QString barText(Problem problem);

void report(const QString &line, Problem problem = Problem::NotSaved);
// From now on the window shows its pages; the message bars held back until then come now.
void windowShown();

void resetForTesting();
} // namespace StorageWarning
