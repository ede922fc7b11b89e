#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replies of the base station's UDP channel: ASCII text of blank-separated fields. The parsers
// take the trimmed text and keep no state.
namespace BaseStationReply {
inline constexpr char failedReply[] = "<Command FAILED>";

// Each byte one character, trimmed.
QString decode(const QByteArray &datagram);
// UTF-8 with malformed sequences replaced, trimmed (the same text for ASCII).
QString decodeUtf8(const QByteArray &datagram);

// Empty, or the base station's error reply: no answer.
bool isNoAnswer(const QString &reply);
// The master query's filter: nothing that looks like an error reply, and not empty.
bool isMasterAnswer(const QString &reply);

// Per cent 0..100 to slider steps 0..30 (halves away from zero); none when not a number.
std::optional<int> stepsFromPercent(double percent);

// The level in steps from the last field; none (with a printed line) for a reply without one.
std::optional<int> getVolumeData(const QString &reply);
// The field before the last is "1".
bool isDeviceMuted(const QString &reply);
// The last field rounds to 1 (Kestiva on); none when it is not a number.
std::optional<bool> getPriorityStatus(const QString &reply);
// The last field rounds to 1, 2 or 3 (Clarune on); none when it is not a number.
std::optional<bool> getClarune(const QString &reply);
// The line-out level in steps from the second field; none without a numeric second field.
std::optional<int> getVolumeCorvelData(const QString &reply);
} // namespace BaseStationReply
