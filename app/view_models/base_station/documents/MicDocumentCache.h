#pragma once

#include "utilities/PreferenceKeys.h"

#include <QString>

#include <optional>

// The three microphone documents kept in the preferences store so the microphone pages have
// something to show before the base station answers. Reached through the shared
// `appPreferences` handle: while it is null nothing is read or written. In demo mode no copy is
// shown (the pages show built-in values there). A copy is one document the base station sent,
// bounded as its body is: the store keeps nothing longer.
namespace MicDocumentCache {
inline constexpr const PreferenceKeys::TextKey &micInfoKey = PreferenceKeys::cachedMicInfo;
inline constexpr const PreferenceKeys::TextKey &micOptionsKey = PreferenceKeys::cachedMicOptions;
inline constexpr const PreferenceKeys::TextKey &micEventKey = PreferenceKeys::cachedMicEvent;

std::optional<QString> read(const PreferenceKeys::TextKey &key);
// A document past the bound is not kept, and an older, smaller one does not stand in for it.
void write(const PreferenceKeys::TextKey &key, const QString &text);
} // namespace MicDocumentCache
