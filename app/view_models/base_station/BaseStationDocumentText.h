#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text handling of the base station's HTTP answers, apart from any transport so it can be
// tested by tables and fuzzed.
namespace BaseStationDocumentText {
// The events document omits the comma between an array and a directly following "subPaths" key;
// this puts ", " back after every such closing bracket.
QString fixJson(const QString &text);

// The body by the answer's Content-Type: UTF-8 for application/json without a charset, the
// named charset when there is one (UTF-8, Latin-1 or ASCII; an unknown name reads as Latin-1),
// Latin-1 otherwise. None when the bytes are not valid in that charset.
std::optional<QString> decodeBody(const QByteArray &contentType, const QByteArray &body);
std::optional<QString> decodeUtf8(const QByteArray &body);

// The device-information body must end with "}" or "]" once blanks are trimmed; anything else
// (an empty body too) was cut off.
bool looksComplete(const QString &trimmedText);

// The pairing state of a Bluetooth document: "pairstate" trimmed and in lower case, "notpaired"
// when it is missing or null. None (with the reason) when the text is not a JSON object.
std::optional<QString> pairState(const QString &text, QString *error = nullptr);
} // namespace BaseStationDocumentText
