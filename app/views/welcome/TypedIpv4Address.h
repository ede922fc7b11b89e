#pragma once

#include <QString>

#include <optional>

// The rule for an IPv4 address typed into the connect-by-address form: four decimal numbers
// 0..255 of one to three digits each, separated by dots, leading zeros allowed ("010" is 10),
// nothing else in the text. What is stored and used is its canonical dotted-decimal form.
namespace TypedIpv4Address {
bool isValid(const QString &text);
// "010.1.1.001" → "10.1.1.1"; none when the text breaks the rule.
std::optional<QString> canonical(const QString &text);
} // namespace TypedIpv4Address
