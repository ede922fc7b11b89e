#pragma once

#include <functional>

class QObject;

// The libraries a start with a stored sign-in needs at once: libsecret (with GIO) to open the
// sealed session, libcurl (with its TLS) for the base station's documents. Both load on first
// use, which without this is the GUI thread's.
namespace SessionLibraries {
// Looks the sealed session's keys up on a worker thread (SecretServiceProtectedData::lookUpAhead,
// loading libsecret), then loads libcurl there; a first use meanwhile waits for that load instead
// of making its own.
void loadAhead();
// Runs `run` on `context`'s thread once the keys looked up ahead are there, so that the first
// reading of the sealed session finds them instead of blocking its thread for them; at once where
// no lookup ahead runs, and at the latest after the keyring's time to answer in.
void whenKeysLookedUp(QObject *context, std::function<void()> run);
} // namespace SessionLibraries
