#pragma once

// The libraries a start with a stored sign-in needs at once: libsecret (with GIO) to open the
// sealed session, libcurl (with its TLS) for the base station's documents. Both load on first
// use, which without this is the GUI thread's.
namespace SessionLibraries {
// Looks the sealed session's keys up on a worker thread (SecretServiceProtectedData::lookUpAhead,
// loading libsecret), then loads libcurl there; a first use meanwhile waits for that load instead
// of making its own.
void loadAhead();
} // namespace SessionLibraries
