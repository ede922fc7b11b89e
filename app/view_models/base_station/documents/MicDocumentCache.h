#pragma once

#include <QString>

#include <optional>

// The three microphone documents kept in the preferences store so the microphone pages have
// something to show before the base station answers. Reached through the shared
// `appPreferences` handle: while it is null nothing is read or written. In demo mode no copy is
// shown (the pages show built-in values there).
namespace MicDocumentCache {
inline constexpr const char *micInfoKey = "cachedMicInfo";
inline constexpr const char *micOptionsKey = "cachedMicOptions";
inline constexpr const char *micEventKey = "cachedMicEvent";

std::optional<QString> read(const char *key);
void write(const char *key, const QString &text);
} // namespace MicDocumentCache
