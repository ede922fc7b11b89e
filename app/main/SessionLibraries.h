#pragma once

// The libraries a start with a stored sign-in needs at once: libsecret (with GIO) to open the
// sealed session, libcurl (with its TLS) for the base station's documents. Both load on first
// use, which without this is the GUI thread's.
namespace SessionLibraries {
// Loads both on a worker thread, then connects to the keyring's service there (see
// SecretServiceProtectedData::connectAhead); a first use meanwhile waits for that load instead of
// making its own.
void loadAhead();
} // namespace SessionLibraries
